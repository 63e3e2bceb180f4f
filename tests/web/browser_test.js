// The web player in a real browser, against the native renderer:
//   node browser_test.js SITE_DIR VISTAMILL_RENDER GALLERY_DIR
// - every gallery module, for each seed and cycle count of the table, gives
//   in the page the bytes `vistamill-render --cycles N --seed S --out F.bmp`
//   writes, both through window.vistamill.run and through the gallery's link
//   with ?seed=S&cycles=N;
// - a slider moves the picture, as --interactive N=POS does;
// - a file that is no module gets the renderer's message on the page.
'use strict';

const { execFileSync, spawnSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch } = require('./browser.js');

if (process.argv.length !== 5) {
  console.error('usage: node browser_test.js SITE_DIR VISTAMILL_RENDER GALLERY_DIR');
  process.exit(2);
}
const [siteDir, render, galleryDir] = process.argv.slice(2).map((p) => path.resolve(p));

// Seeds at both ends of the 32-bit range and between, and cycle counts from
// the module's opening to a few dozen cycles.
const CASES = [
  { seed: 0, cycles: 0 },
  { seed: 1, cycles: 25 },
  { seed: 31337, cycles: 7 },
  { seed: 4294967295, cycles: 40 },
];
const LINK_CASE = { seed: 2027, cycles: 15 };
const SLIDER = { position: 31000, seed: 5, cycles: 30 };
// Modules that change small rectangles, the whole canvas, a picture tiled
// about, and lines in symmetry, played for a few frames. (The page shows what
// a cycle presents, as the desktop window does: a module whose drawing writes
// outside the area it presents leaves those pixels for a later repaint.)
const SHOWN_MODULES = ['aurora.vmd', 'clouds.vmd', 'leaves.vmd', 'kaleidoscope.vmd'];
const SHOWN_CYCLES = 40;

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vistamill-web-test-'));
const failures = [];
let checks = 0;

function check(ok, what) {
  ++checks;
  if (!ok) {
    failures.push(what);
    console.error(`FAIL: ${what}`);
  }
}

function sha256(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

// The renderer's BMP of a module, cached by its arguments.
const rendered = new Map();
function nativeHash(module, seed, cycles, extra = []) {
  const key = [module, seed, cycles, ...extra].join(' ');
  if (!rendered.has(key)) {
    const out = path.join(work, `native-${rendered.size}.bmp`);
    execFileSync(render, [path.join(galleryDir, module), '--cycles', String(cycles), '--seed', String(seed), ...extra, '--out', out], {
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    rendered.set(key, sha256(fs.readFileSync(out)));
  }
  return rendered.get(key);
}

// In the page: opens a gallery module by its bytes with the data files of
// its folder, then runs each case and hashes the canvas.
async function pageHashes(page, module, cases, bars = []) {
  return page.evaluate(
    async (name, runs, barPositions) => {
      const get = async (url) => new Uint8Array(await (await fetch(url)).arrayBuffer());
      const files = {};
      for (const f of await (await fetch('gallery/files.json')).json()) files[f] = await get(`gallery/${f}`);
      const opened = window.vistamill.open(await get(`gallery/${name}`), name, files);
      if (!opened.ok) return { error: opened.message };
      for (const [n, pos] of barPositions) window.vistamill.setBar(n, pos);
      const hex = async (bytes) =>
        Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (b) => b.toString(16).padStart(2, '0')).join('');
      const hashes = [];
      for (const c of runs) {
        window.vistamill.run(c.cycles, c.seed);
        hashes.push(await hex(window.vistamill.pixels()));
      }
      return { hashes };
    },
    module,
    cases,
    bars,
  );
}

async function canvasHashOfLink(page, href) {
  await page.goto(href);
  await page.evaluate(() => window.vistamill.ready);
  await page.waitForFunction(() => !window.vistamill.running(), { polling: 50 });
  return page.evaluate(async () => {
    const d = await crypto.subtle.digest('SHA-256', window.vistamill.pixels());
    return {
      hash: Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, '0')).join(''),
      cycle: window.vistamill.cycle(),
      message: window.vistamill.message(),
      title: document.getElementById('title').textContent,
    };
  });
}

async function main() {
  const modules = fs.readdirSync(galleryDir).filter((n) => n.endsWith('.vmd')).sort();
  check(modules.length > 0, `${galleryDir} holds no modules`);
  const server = await serve(siteDir);
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    // Generous, for a loaded machine: no check depends on how fast it is.
    page.setDefaultTimeout(180000);
    page.on('pageerror', (e) => check(false, `script error on the page: ${e.message}`));

    // Exact canvases through the page interface.
    await page.goto(`${server.url}player.html`);
    await page.evaluate(() => window.vistamill.ready);
    for (const module of modules) {
      const got = await pageHashes(page, module, CASES);
      check(!got.error, `${module} does not open in the page: ${got.error}`);
      if (got.error) continue;
      CASES.forEach((c, i) =>
        check(got.hashes[i] === nativeHash(module, c.seed, c.cycles), `${module} --seed ${c.seed} --cycles ${c.cycles}: the page's canvas differs from the renderer's`),
      );
    }

    // The gallery links every module; each link opens it in the player, and
    // with ?seed=S&cycles=N shows the renderer's picture.
    await page.goto(`${server.url}gallery.html`);
    const links = await page.$$eval('main a', (as) => as.map((a) => a.href));
    const linked = links.map((href) => decodeURIComponent(new URL(href).searchParams.get('module') || '').replace(/^gallery\//, '')).sort();
    check(JSON.stringify(linked) === JSON.stringify(modules), `the gallery links ${linked.join(', ')} rather than ${modules.join(', ')}`);
    const pictures = await page.$$eval('main img', (imgs) => imgs.filter((i) => !(i.complete && i.naturalWidth > 0)).map((i) => i.src));
    check(pictures.length === 0, `gallery pictures that did not load: ${pictures.join(', ')}`);
    for (const href of links) {
      const module = linked[links.indexOf(href)];
      const shown = await canvasHashOfLink(page, `${href}&seed=${LINK_CASE.seed}&cycles=${LINK_CASE.cycles}`);
      check(shown.message === '', `${href}: the page says "${shown.message}"`);
      check(shown.title !== 'Vistamill Player' && shown.title !== '', `${href}: the page shows no title`);
      check(shown.cycle === LINK_CASE.cycles, `${href}: the run stopped at cycle ${shown.cycle}`);
      check(shown.hash === nativeHash(module, LINK_CASE.seed, LINK_CASE.cycles), `${href}: the picture differs from the renderer's`);
    }

    // Played at the screen's rate, the canvas the page shows is the canvas
    // of the core, repainted rectangle by rectangle as it changes.
    for (const module of SHOWN_MODULES.filter((m) => modules.includes(m))) {
      await pageHashes(page, module, []);
      const differing = await page.evaluate(async (cycles) => {
        window.vistamill.play();
        while (window.vistamill.cycle() < cycles && window.vistamill.running()) await new Promise(requestAnimationFrame);
        window.vistamill.stop();
        const bmp = window.vistamill.pixels();
        const view = new DataView(bmp.buffer);
        const w = view.getInt32(18, true);
        const h = view.getInt32(22, true);
        const stride = Math.floor((3 * w + 3) / 4) * 4;
        const at = view.getUint32(10, true);
        const canvas = document.getElementById('canvas');
        const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        if (canvas.width !== w || canvas.height !== h) return `the canvas is ${canvas.width} x ${canvas.height}, the module's ${w} x ${h}`;
        let count = 0;
        for (let y = 0; y < h; ++y)
          for (let x = 0; x < w; ++x) {
            const p = at + (h - 1 - y) * stride + 3 * x;
            const q = 4 * (y * w + x);
            if (shown[q] !== bmp[p + 2] || shown[q + 1] !== bmp[p + 1] || shown[q + 2] !== bmp[p] || shown[q + 3] !== 255) ++count;
          }
        return count ? `${count} pixels differ` : '';
      }, SHOWN_CYCLES);
      check(differing === '', `${module} played: the page shows another picture than its canvas: ${differing}`);
    }

    // A slider moves the picture: the first module that names its bars, its
    // bar 1 moved with the page's own slider.
    await page.goto(`${server.url}player.html`);
    await page.evaluate(() => window.vistamill.ready);
    let barModule = null;
    for (const module of modules) {
      await pageHashes(page, module, []);
      if ((await page.$eval('label[for=bar1]', (l) => l.textContent)) !== 'Control 1') {
        barModule = module;
        break;
      }
    }
    check(barModule !== null, 'no gallery module names an interactive bar');
    if (barModule) {
      const plain = await pageHashes(page, barModule, [SLIDER]);
      await page.$eval('#bar1', (input, pos) => {
        input.value = pos;
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }, SLIDER.position);
      const movedHash = await page.evaluate(async (c) => {
        window.vistamill.run(c.cycles, c.seed);
        const d = await crypto.subtle.digest('SHA-256', window.vistamill.pixels());
        return Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, '0')).join('');
      }, SLIDER);
      check(plain.hashes[0] !== movedHash, `${barModule}: moving bar 1 to ${SLIDER.position} leaves the picture as it was`);
      check(
        movedHash === nativeHash(barModule, SLIDER.seed, SLIDER.cycles, ['--interactive', `1=${SLIDER.position}`]),
        `${barModule}: with bar 1 at ${SLIDER.position} the picture differs from the renderer's --interactive 1=${SLIDER.position}`,
      );
    }

    // Files that are no module: chosen in the page's file field, they get
    // the message the renderer gives.
    const bad = [
      { name: 'notes.vmd', bytes: Buffer.from('These are my notes, not a module.\n') },
      { name: 'empty.vmd', bytes: Buffer.alloc(0) },
    ];
    for (const b of bad) {
      const file = path.join(work, b.name);
      fs.writeFileSync(file, b.bytes);
      const r = spawnSync(render, [b.name, '--out', 'x.bmp'], { cwd: work, encoding: 'utf8' });
      const expected = r.stderr.trim().replace(/^vistamill-render: /, '');
      check(r.status !== 0 && expected !== '', `the renderer opens ${b.name}`);
      await page.goto(`${server.url}player.html`);
      await page.evaluate(() => window.vistamill.ready);
      await (await page.$('#file')).uploadFile(file);
      await page.waitForFunction(() => !document.getElementById('message').hidden, { polling: 50, timeout: 10000 });
      const shown = await page.$eval('#message', (m) => m.textContent);
      check(shown === expected, `${b.name}: the page says "${shown}" rather than "${expected}"`);
    }
    // A module address that is not there.
    await page.goto(`${server.url}player.html?module=gallery/no-such-module.vmd`);
    await page.evaluate(() => window.vistamill.ready);
    const missing = await page.evaluate(() => window.vistamill.message());
    check(/no-such-module\.vmd.*404/.test(missing), `a missing module's address gets "${missing}"`);
  } finally {
    await close();
    server.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (failures.length) {
    console.error(`${failures.length} of ${checks} checks failed`);
    process.exit(1);
  }
  console.log(`web player: all ${checks} checks passed (${modules.length} modules)`);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
