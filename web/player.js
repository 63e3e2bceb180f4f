// The player page: opens a module (dropped, chosen, or named by ?module=URL),
// runs it at the screen's rate, shows its canvas, its interactive bars as
// sliders, its title, credits and messages. window.vistamill is the page's
// interface for tests and for pages that embed the player (see README.md).
'use strict';

(() => {
  const BAR_COUNT = 16;
  const BAR_MAX = 32767;
  // Cycles run per frame until this many milliseconds have passed, so a
  // module of quick cycles draws many per frame and the page stays responsive.
  const FRAME_BUDGET_MS = 12;

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const context = canvas.getContext('2d');
  let engine = null;
  let image = null;
  let running = false;
  let cycle = 0;
  let seed = 0;
  let stopAt = null; // ?cycles=N: the run stops after N cycles
  let shownMessages = [];
  let opened = false;
  const sliders = [];

  function randomSeed() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
  }

  function showMessage(text) {
    const el = $('message');
    el.textContent = text || '';
    el.hidden = !text;
  }

  function paint() {
    const w = engine.width();
    const h = engine.height();
    if (w <= 0 || h <= 0) return;
    if (!image || image.width !== w || image.height !== h) {
      canvas.width = w;
      canvas.height = h;
      image = context.createImageData(w, h);
      engine.changed();
      engine.copyRgba(image.data, { x1: 0, y1: 0, x2: w - 1, y2: h - 1 });
      context.putImageData(image, 0, 0);
      return;
    }
    const r = engine.changed();
    if (!r) return;
    engine.copyRgba(image.data, r);
    context.putImageData(image, 0, 0, r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1);
  }

  function collectMessages() {
    for (const line of engine.messages()) {
      shownMessages.push(line);
      const li = document.createElement('li');
      li.textContent = line;
      $('errors').append(li);
    }
  }

  function showBars() {
    for (let n = 1; n <= BAR_COUNT; ++n) {
      const s = sliders[n - 1];
      if (document.activeElement !== s.input) s.input.value = engine.bar(n);
      s.value.textContent = engine.barLabel(n);
    }
  }

  function showCycle() {
    $('cycle').textContent = opened ? `Cycle ${cycle}` : '';
  }

  function show() {
    paint();
    collectMessages();
    showBars();
    showCycle();
  }

  function setRunning(on) {
    const wasRunning = running;
    running = on && opened;
    $('run').textContent = running ? 'Stop' : 'Run';
    if (running && !wasRunning) requestAnimationFrame(frame);
  }

  function frame() {
    if (!running) return;
    const t0 = performance.now();
    do {
      if (stopAt !== null && cycle >= stopAt) break;
      const n = engine.cycles(1);
      if (n === 0) break;
      cycle += n;
    } while (performance.now() - t0 < FRAME_BUDGET_MS);
    show();
    if (!engine.running() || (stopAt !== null && cycle >= stopAt)) {
      running = false;
      setRunning(false);
    } else {
      requestAnimationFrame(frame);
    }
  }

  // The module afresh from its opening with the seed, not yet running.
  function start(newSeed) {
    seed = newSeed >>> 0;
    $('seed').value = seed;
    engine.start(seed);
    cycle = 0;
    shownMessages = [];
    $('errors').replaceChildren();
    show();
  }

  function buildBars() {
    const list = $('bars');
    for (let n = 1; n <= BAR_COUNT; ++n) {
      const li = document.createElement('li');
      const label = document.createElement('label');
      const value = document.createElement('span');
      const input = document.createElement('input');
      input.type = 'range';
      input.min = 0;
      input.max = BAR_MAX;
      input.step = 1;
      input.id = `bar${n}`;
      label.htmlFor = input.id;
      value.className = 'value';
      input.addEventListener('input', () => {
        if (engine) engine.setBar(n, Number(input.value));
      });
      li.append(label, value, input);
      list.append(li);
      sliders.push({ label, value, input });
    }
  }

  function describe() {
    const t = engine.texts();
    $('title').textContent = t.title || 'Untitled module';
    document.title = `${t.title || 'Untitled module'} – Vistamill Player`;
    $('credits').textContent = t.creator ? `by ${t.creator}` : '';
    $('description').textContent = t.description;
    for (let n = 1; n <= BAR_COUNT; ++n) sliders[n - 1].label.textContent = engine.barDescription(n) || `Control ${n}`;
  }

  // Opens a module file image; files: the data files it names, by name.
  function openBytes(bytes, name, files) {
    const problem = engine.open(bytes, name, files || {});
    if (problem) {
      showMessage(problem);
      return { ok: false, message: problem };
    }
    setRunning(false);
    stopAt = null;
    opened = true;
    showMessage('');
    $('drop-hint').hidden = true;
    $('run').disabled = false;
    $('restart').disabled = false;
    describe();
    start(seed);
    return { ok: true, message: '' };
  }

  // A module and its data files from the user: the first .vmd is the module.
  async function openFiles(fileList) {
    const all = Array.from(fileList);
    if (all.length === 0) return;
    const module = all.find((f) => /\.vmd$/i.test(f.name)) || all[0];
    const files = {};
    for (const f of all) if (f !== module) files[f.name] = new Uint8Array(await f.arrayBuffer());
    if (openBytes(new Uint8Array(await module.arrayBuffer()), module.name, files).ok) setRunning(true);
  }

  // A module served beside the page, and the data files its folder's
  // files.json lists (a JSON array of file names), when it has one.
  async function openUrl(url) {
    const address = new URL(url, document.baseURI);
    let response;
    try {
      response = await fetch(address);
    } catch (e) {
      throw new Error(`Cannot load the module "${url}": ${e.message}`);
    }
    if (!response.ok) throw new Error(`Cannot load the module "${url}": the server answered ${response.status} ${response.statusText}`);
    const bytes = new Uint8Array(await response.arrayBuffer());
    const files = {};
    const list = await fetch(new URL('files.json', address)).catch(() => null);
    if (list && list.ok) {
      for (const name of await list.json().catch(() => [])) {
        const file = await fetch(new URL(encodeURIComponent(name), address)).catch(() => null);
        if (file && file.ok) files[name] = new Uint8Array(await file.arrayBuffer());
      }
    }
    return openBytes(bytes, decodeURIComponent(address.pathname.split('/').pop()), files);
  }

  function parseWhole(text, max, what) {
    if (!/^\d+$/.test(text) || Number(text) > max) throw new Error(`${what} must be a whole number from 0 to ${max}, not "${text}"`);
    return Number(text);
  }

  function wireControls() {
    $('run').addEventListener('click', () => {
      stopAt = null;
      setRunning(!running);
    });
    $('restart').addEventListener('click', () => {
      setRunning(false);
      stopAt = null;
      start(seed);
      setRunning(true);
    });
    $('seed').addEventListener('change', () => {
      const value = $('seed').value.trim();
      if (!/^\d+$/.test(value) || Number(value) > 0xffffffff) {
        showMessage(`The seed must be a whole number from 0 to 4294967295, not "${value}"`);
        return;
      }
      showMessage('');
      if (!opened) {
        seed = Number(value);
        return;
      }
      const wasRunning = running;
      setRunning(false);
      start(Number(value));
      setRunning(wasRunning);
    });
    $('file').addEventListener('change', (e) => openFiles(e.target.files));
    const stage = $('stage');
    stage.addEventListener('dragover', (e) => {
      e.preventDefault();
      stage.classList.add('dragging');
    });
    stage.addEventListener('dragleave', () => stage.classList.remove('dragging'));
    stage.addEventListener('drop', (e) => {
      e.preventDefault();
      stage.classList.remove('dragging');
      openFiles(e.dataTransfer.files);
    });
    // A tap or click on the canvas runs or stops the module.
    canvas.addEventListener('click', () => {
      if (!opened) return;
      stopAt = null;
      setRunning(!running);
    });
    document.addEventListener('keydown', (e) => {
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      const typing = e.target.closest && e.target.closest('input, button, textarea, select, a');
      if (e.key === ' ' && !typing) {
        e.preventDefault();
        $('run').click();
      } else if ((e.key === 'r' || e.key === 'R') && !(e.target.closest && e.target.closest('input[type=number]'))) {
        if (opened) $('restart').click();
      }
    });
  }

  let resolveReady;
  const ready = new Promise((resolve) => {
    resolveReady = resolve;
  });

  window.vistamill = {
    // Resolves once the core is loaded (and a ?module=URL opened).
    ready,
    // Opens a module file image (a Uint8Array); name: its file name; files:
    // the pictures and value files it names, {name: Uint8Array}. Returns
    // {ok, message}; the message is also shown on the page.
    open: (bytes, name = 'module.vmd', files = {}) => openBytes(bytes, name, files),
    // Runs exactly `cycles` cycles from the module's opening with the seed,
    // synchronously, and shows the canvas; returns the number of cycles run
    // (fewer when the module stops by itself).
    run(cycles, runSeed) {
      if (!opened) return 0;
      setRunning(false);
      start(runSeed);
      cycle = engine.cycles(cycles);
      show();
      return cycle;
    },
    // The canvas as the BMP file `vistamill-render --out FILE.bmp` writes:
    // header, then rows bottom-up, B G R per pixel, each row padded to four bytes.
    pixels: () => (opened ? engine.bmp() : new Uint8Array(0)),
    // Interactive bar n (1 to 16) at position (0 to 32767), now and at every
    // later start, as `vistamill-render --interactive N=POS` sets it.
    setBar(n, position) {
      if (!opened) return;
      engine.setBar(n, position);
      showBars();
    },
    bar: (n) => (opened ? engine.bar(n) : 0),
    // The messages the module showed since its last start, factory errors
    // among them, one string each.
    errors: () => {
      if (opened) collectMessages();
      return shownMessages.slice();
    },
    // The message the page shows (why a file did not open), or ''.
    message: () => $('message').textContent,
    play: () => setRunning(true),
    stop: () => setRunning(false),
    // The cycles run since the last start, and whether the page runs more.
    cycle: () => cycle,
    running: () => running,
  };

  async function main() {
    buildBars();
    wireControls();
    const params = new URLSearchParams(location.search);
    try {
      engine = await VistamillEngine.load(VistamillCore);
      seed = params.has('seed') ? parseWhole(params.get('seed'), 0xffffffff, 'The seed') : randomSeed();
      $('seed').value = seed;
      const cycles = params.has('cycles') ? parseWhole(params.get('cycles'), 0x7fffffff, 'The number of cycles') : null;
      if (params.has('module')) {
        const result = await openUrl(params.get('module'));
        // With ?cycles=N the run stops after N cycles, on the picture
        // `vistamill-render --cycles N --seed S` writes.
        if (result.ok) {
          stopAt = cycles;
          setRunning(true);
        }
      }
    } catch (e) {
      showMessage(e.message);
    }
    resolveReady();
  }

  main();
})();
