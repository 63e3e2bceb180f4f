// Build step of the web player: copies the gallery's modules and data files
// into the site, draws each module's picture with the WebAssembly core and
// writes gallery.html, a page of plain links into the player.
//   node make_gallery.js CORE_JS CORE_WASM GALLERY_DIR SITE_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { VistamillEngine } = require('./core.js');

// The pictures are the canvas after this many cycles with this seed, as the
// desktop's gallery draws them.
const PICTURE_CYCLES = 120;
const PICTURE_SEED = 1;
// A canvas larger than this is shrunk by a whole factor for its picture.
const PICTURE_SIDE = 320;

const CRC_TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An RGB picture (rows top-down) as a PNG file.
function png(width, height, rgb) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // truecolour
  const raw = Buffer.alloc((3 * width + 1) * height);
  for (let y = 0; y < height; ++y) rgb.copy(raw, y * (3 * width + 1) + 1, 3 * width * y, 3 * width * (y + 1));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// The engine's canvas, shrunk by a whole factor (box average) to fit PICTURE_SIDE.
function picture(engine) {
  const w = engine.width();
  const h = engine.height();
  const rgba = new Uint8ClampedArray(4 * w * h);
  engine.copyRgba(rgba, { x1: 0, y1: 0, x2: w - 1, y2: h - 1 });
  const f = Math.max(1, Math.ceil(Math.max(w, h) / PICTURE_SIDE));
  const pw = Math.floor(w / f);
  const ph = Math.floor(h / f);
  const rgb = Buffer.alloc(3 * pw * ph);
  for (let y = 0; y < ph; ++y) {
    for (let x = 0; x < pw; ++x) {
      for (let c = 0; c < 3; ++c) {
        let sum = 0;
        for (let dy = 0; dy < f; ++dy) for (let dx = 0; dx < f; ++dx) sum += rgba[4 * ((y * f + dy) * w + x * f + dx) + c];
        rgb[3 * (y * pw + x) + c] = Math.round(sum / (f * f));
      }
    }
  }
  return png(pw, ph, rgb);
}

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
}

async function main() {
  const [coreJs, coreWasm, galleryDir, siteDir] = process.argv.slice(2);
  const VistamillCore = require(path.resolve(coreJs));
  const engine = await VistamillEngine.load(VistamillCore, { wasmBinary: fs.readFileSync(coreWasm) });
  const outDir = path.join(siteDir, 'gallery');
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.mkdirSync(outDir, { recursive: true });

  const names = fs.readdirSync(galleryDir).sort();
  const modules = names.filter((n) => /\.vmd$/i.test(n));
  const dataNames = names.filter((n) => !/\.vmd$/i.test(n) && fs.statSync(path.join(galleryDir, n)).isFile());
  const files = {};
  for (const n of dataNames) {
    files[n] = fs.readFileSync(path.join(galleryDir, n));
    fs.copyFileSync(path.join(galleryDir, n), path.join(outDir, n));
  }
  fs.writeFileSync(path.join(outDir, 'files.json'), `${JSON.stringify(dataNames)}\n`);

  const entries = [];
  for (const name of modules) {
    const bytes = fs.readFileSync(path.join(galleryDir, name));
    fs.writeFileSync(path.join(outDir, name), bytes);
    const problem = engine.open(bytes, name, files);
    if (problem) throw new Error(problem);
    const texts = engine.texts();
    engine.start(PICTURE_SEED);
    engine.cycles(PICTURE_CYCLES);
    const stem = name.replace(/\.vmd$/i, '');
    fs.writeFileSync(path.join(outDir, `${stem}.png`), picture(engine));
    entries.push(
      `<figure><a href="player.html?module=gallery/${encodeURIComponent(name)}">` +
        `<img src="gallery/${encodeURIComponent(stem)}.png" alt="" width="160" height="120">` +
        `<figcaption><strong>${escapeHtml(texts.title || stem)}</strong>` +
        `<span>${escapeHtml(texts.description)}</span></figcaption></a></figure>`,
    );
  }

  const page = `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Vistamill Gallery</title>
<link rel="stylesheet" href="style.css">
</head>
<body class="gallery">
<header>
  <h1>Vistamill Gallery</h1>
  <p>${modules.length} example modules. Choose one to run it in the player.</p>
  <nav><a href="player.html">Player</a></nav>
</header>
<main>
${entries.join('\n')}
</main>
</body>
</html>
`;
  fs.writeFileSync(path.join(siteDir, 'gallery.html'), page);
}

main().catch((e) => {
  console.error(`make_gallery: ${e.message}`);
  process.exit(1);
});
