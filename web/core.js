// The module player's core, compiled to WebAssembly (vistamill-core.js and
// vistamill-core.wasm), behind a small class. Shared by the player page and
// the build step that draws the gallery's pictures in Node.
'use strict';

class VistamillEngine {
  // coreFactory: the VistamillCore function of vistamill-core.js.
  static async load(coreFactory, options = {}) {
    return new VistamillEngine(await coreFactory(options));
  }

  constructor(core) {
    this.core = core;
    this.rect = core._malloc(16);
    this.openings = 0;
    this.dir = '';
  }

  // Opens a module file image (a Uint8Array). files: the data files it
  // names (pictures, value files), by file name, placed beside it.
  // Returns null, or the message saying why the file did not open.
  open(bytes, name = 'module.vmd', files = {}) {
    const c = this.core;
    // Each file opens in a folder of its own, so that no data file of an
    // earlier module is found by a later one; the folder of the module open
    // before goes once another has opened.
    const dir = `/modules/${++this.openings}/`;
    c.FS.mkdirTree(dir);
    for (const [fileName, data] of Object.entries(files)) c.FS.writeFile(dir + baseName(fileName), data);
    const path = this.string(dir + (baseName(name) || 'module.vmd'));
    const data = c._malloc(Math.max(bytes.length, 1));
    c.HEAPU8.set(bytes, data);
    const opened = c._vm_open(path, data, bytes.length);
    c._free(data);
    c._free(path);
    const problem = opened ? null : c.UTF8ToString(c._vm_open_error()).split(dir).join('');
    this.removeFolder(opened ? this.dir : dir);
    if (opened) this.dir = dir;
    return problem;
  }

  removeFolder(dir) {
    if (!dir) return;
    const fs = this.core.FS;
    for (const name of fs.readdir(dir)) if (name !== '.' && name !== '..') fs.unlink(dir + name);
    fs.rmdir(dir);
  }

  // Runs the opened module afresh from its opening with the seed.
  start(seed) {
    return this.core._vm_start(seed >>> 0) === 1;
  }

  // Up to n cycles; returns the number run (fewer once the module stops).
  cycles(n) {
    return this.core._vm_cycles(n);
  }

  running() {
    return this.core._vm_running() === 1;
  }

  setBar(n, position) {
    this.core._vm_set_bar(n, position);
  }

  bar(n) {
    return this.core._vm_bar(n);
  }

  barDescription(n) {
    return this.core.UTF8ToString(this.core._vm_bar_description(n));
  }

  barLabel(n) {
    return this.core.UTF8ToString(this.core._vm_bar_label(n));
  }

  // title, creator, description
  texts() {
    const t = (i) => this.core.UTF8ToString(this.core._vm_text(i));
    return { title: t(0), creator: t(1), description: t(2) };
  }

  width() {
    return this.core._vm_width();
  }

  height() {
    return this.core._vm_height();
  }

  // The canvas as the BMP file `vistamill-render --out FILE.bmp` writes: a
  // copy of its bytes.
  bmp() {
    const at = this.core._vm_bmp();
    return at ? this.core.HEAPU8.slice(at, at + this.core._vm_bmp_size()) : new Uint8Array(0);
  }

  // The rectangle changed since the last call, {x1, y1, x2, y2} inclusive,
  // or null.
  changed() {
    if (!this.core._vm_changed(this.rect)) return null;
    const r = this.core.HEAP32.subarray(this.rect >> 2, (this.rect >> 2) + 4);
    return { x1: r[0], y1: r[1], x2: r[2], y2: r[3] };
  }

  // Copies the rectangle of the canvas into rgba (RGBA rows top-down, the
  // canvas's width), as ImageData holds them.
  copyRgba(rgba, r) {
    const heap = this.core.HEAPU8;
    const w = this.width();
    const file = this.core._vm_bmp();
    for (let y = r.y1; y <= r.y2; ++y) {
      let from = file + this.core._vm_row_offset(y) + 3 * r.x1;
      let to = 4 * (y * w + r.x1);
      for (let x = r.x1; x <= r.x2; ++x, from += 3, to += 4) {
        rgba[to] = heap[from + 2];
        rgba[to + 1] = heap[from + 1];
        rgba[to + 2] = heap[from];
        rgba[to + 3] = 255;
      }
    }
  }

  // The messages shown since the last call (factory errors among them).
  messages() {
    const text = this.core.UTF8ToString(this.core._vm_messages());
    return text ? this.plain(text).replace(/\n$/, '').split('\n') : [];
  }

  // A message names a file by the name it was opened with, not by the
  // folder it was given here.
  plain(message) {
    return this.dir ? message.split(this.dir).join('') : message;
  }

  string(text) {
    const size = this.core.lengthBytesUTF8(text) + 1;
    const at = this.core._malloc(size);
    this.core.stringToUTF8(text, at, size);
    return at;
  }
}

function baseName(name) {
  return String(name).split(/[\\/]/).pop();
}

if (typeof module !== 'undefined') module.exports = { VistamillEngine };
