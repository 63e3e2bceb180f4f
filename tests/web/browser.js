// Serves a folder on the loopback address with Python's http.server and
// starts Debian's Chromium headless under puppeteer-core, for the browser
// test and the speed benchmark.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.VISTAMILL_CHROMIUM || '/usr/bin/chromium';

// Resolves to {url, stop} once the server says which port it took.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, '0'], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let seen = '';
    server.stdout.on('data', (data) => {
      seen += data;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
    server.stderr.resume(); // the request log
    server.on('exit', (code) => reject(new Error(`http.server ended (status ${code}) before serving: ${seen}`)));
  });
}

// A browser with a profile of its own, removed by close().
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vistamill-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start its sandbox as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, ignoreDefaultArgs: true, args, pipe: true });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { serve, launch, CHROMIUM };
