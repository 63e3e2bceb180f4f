// Cycles per second of every gallery module in the browser (the WebAssembly
// core in Debian's Chromium) against the native renderer on one core, run
// pairwise on the same machine:
//   taskset -c 2 node bench/web/cycle_rate.js SITE_DIR VISTAMILL_RENDER GALLERY_DIR [FIRST_CYCLES]
// Each side times the same number of cycles (enough for the native run to
// take a while; the better of two runs) from the module's opening less a run of no
// cycles, so opening the file and starting the process are left out.
'use strict';

const { execFileSync } = require('child_process');
const path = require('path');
const fs = require('fs');
const { serve, launch } = require('../../tests/web/browser.js');

const SEED = 1;
const MIN_SECONDS = 0.4;
const MAX_CYCLES = 100000;
const OUT = path.join(require('os').tmpdir(), `vistamill-cycle-rate-${process.pid}.bmp`);

function nativeSeconds(render, module, cycles) {
  const t0 = process.hrtime.bigint();
  execFileSync(render, [module, '--cycles', String(cycles), '--seed', String(SEED), '--out', OUT], { stdio: 'ignore' });
  return Number(process.hrtime.bigint() - t0) / 1e9;
}

async function main() {
  const [siteDir, render, galleryDir, cyclesArg] = process.argv.slice(2);
  const firstCycles = Number(cyclesArg || 100);
  const modules = fs.readdirSync(galleryDir).filter((n) => n.endsWith('.vmd')).sort();
  const server = await serve(path.resolve(siteDir));
  const { browser, close } = await launch();
  const page = await browser.newPage();
  await page.goto(`${server.url}player.html`);
  await page.evaluate(() => window.vistamill.ready);
  const ratios = [];
  console.log('module            cycles  native c/s  browser c/s  browser/native');
  for (const name of modules) {
    const module = path.join(path.resolve(galleryDir), name);
    // Enough cycles for the native run to take MIN_SECONDS, the better of two.
    let cycles = firstCycles;
    const timeNative = () =>
      Math.min(...[0, 1].map(() => nativeSeconds(render, module, cycles) - nativeSeconds(render, module, 0)));
    let native = timeNative();
    while (native < MIN_SECONDS && cycles < MAX_CYCLES) {
      cycles *= 4;
      native = timeNative();
    }
    const web = await page.evaluate(
      async (n, c, seed) => {
        const get = async (url) => new Uint8Array(await (await fetch(url)).arrayBuffer());
        const files = {};
        for (const f of await (await fetch('gallery/files.json')).json()) files[f] = await get(`gallery/${f}`);
        window.vistamill.open(await get(`gallery/${n}`), n, files);
        let t0 = performance.now();
        window.vistamill.run(0, seed);
        const start = performance.now() - t0;
        let best = Infinity;
        let ran = 0;
        for (let k = 0; k < 2; ++k) {
          t0 = performance.now();
          ran = window.vistamill.run(c, seed);
          best = Math.min(best, performance.now() - t0 - start);
        }
        return { seconds: best / 1000, ran };
      },
      name,
      cycles,
      SEED,
    );
    // A module that stops by itself ran fewer cycles, on both sides.
    const nativeRate = web.ran / Math.max(native, 1e-6);
    const webRate = web.ran / Math.max(web.seconds, 1e-6);
    ratios.push(webRate / nativeRate);
    console.log(`${name.padEnd(18)}${String(cycles).padStart(6)}${nativeRate.toFixed(0).padStart(11)}${webRate.toFixed(0).padStart(13)}${(webRate / nativeRate).toFixed(2).padStart(16)}`);
  }
  ratios.sort((a, b) => a - b);
  const geo = Math.exp(ratios.reduce((s, r) => s + Math.log(r), 0) / ratios.length);
  console.log(`browser/native: geometric mean ${geo.toFixed(2)}, median ${ratios[ratios.length >> 1].toFixed(2)}, lowest ${ratios[0].toFixed(2)}`);
  await close();
  server.stop();
  fs.rmSync(OUT, { force: true });
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
