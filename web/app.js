// The page's glue around the app in WebAssembly: it loads the bundle with a
// real byte count for the preloader, supplies the platform (sound, storage,
// links, the log, the wake lock), feeds pointer and back input in design
// units, holds the app's clock while the page is hidden, and draws the
// display list on animation frames when it changed.
import { FACES, Rasteriser } from './draw.js';
import { ink, lineWidth, lineMetrics, forgetMetrics } from './measure.js';
import { Sound } from './audio.js';
import { FileStore, Microphone, ShareFolder } from './voice.js';

const params = new URLSearchParams(location.search);
const manualClock = params.has('manualclock');           // tests step the clock by hand
const testAds = params.has('testads');                   // the stand-in's test advertisements
const testMicrophone = params.has('testmic');            // tests: the driver's microphone, on the app's clock
const seed = params.has('seed') ? Number(params.get('seed')) : Math.floor(Math.random() * 2 ** 31);
// Tests: bytes of whole clips the sound keeps (else the module's budget).
const soundBudget = params.has('soundbudget') ? Number(params.get('soundbudget')) : undefined;

const canvas = document.getElementById('stage');
const startButton = document.getElementById('start');
const marks = { navigationStart: 0 };
const logLines = [];
let M = null, sound = null, raster = null, list = [], quitting = false, initialMemory = 0;
let appStarted = false;
let phase = 'loading';  // then 'waiting' for the first touch, 'playing', 'quit'

function mark(name) {
  if (name in marks) return;
  marks[name] = performance.now();
  if (appStarted) marks[`${name}AppMs`] = M._tv_app_ms();
}

// localStorage holds text; a score file's bytes are kept one to a character
// (0-255), so what the app wrote reads back byte for byte, NUL and control
// bytes included. A value with characters past 255 (text not written by the
// app) reads as its UTF-8. Storage that cannot be reached reads as absent.
let lastText = { key: null, value: null, bytes: null };
function storageBytes(key) {
  let v = null;
  try { v = window.localStorage.getItem(key); } catch (e) { return null; }
  if (v === null) return null;
  if (lastText.key === key && lastText.value === v) return lastText.bytes;
  let bytes;
  if (/^[\x00-\xff]*$/.test(v)) {
    bytes = new Uint8Array(v.length);
    for (let i = 0; i < v.length; i++) bytes[i] = v.charCodeAt(i);
  } else {
    bytes = new TextEncoder().encode(v);
  }
  lastText = { key, value: v, bytes };
  return bytes;
}
function storageSet(key, bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 8192) text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
  try { window.localStorage.setItem(key, text); return true; } catch (e) { return false; }
}
// One stored value, read by the app in bounded pieces: its size first (-1 none,
// -2 there but unreadable), then up to `n` bytes from `at` (null: unreadable).
function valueSize(file, key) {
  if (file) return files.valueSize(key);
  const b = storageBytes(key);
  return b ? b.length : -1;
}
function valuePiece(file, key, at, n) {
  if (file) return files.piece(key, at, n);
  const b = storageBytes(key);
  return b ? b.subarray(at, at + n) : null;
}
function storageRemove(key) {
  try { window.localStorage.removeItem(key); return true; } catch (e) { return false; }
}

// The screen stays on while the app wants it (from its start until it quits).
// The browser lets the lock go when the page is hidden; it is asked again
// when the page is shown.
let wakeLock = null, wakeLockAsked = false, wantAwake = false;
async function keepAwake(on) {
  wantAwake = on;
  if (!navigator.wakeLock) return;
  try {
    if (on && !wakeLock && !wakeLockAsked && document.visibilityState === 'visible') {
      wakeLockAsked = true;
      const lock = await navigator.wakeLock.request('screen');
      wakeLockAsked = false;
      lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
      wakeLock = lock;
      if (!wantAwake) await keepAwake(false);  // the app let go while the browser answered
    } else if (!on && wakeLock) {
      const lock = wakeLock;
      wakeLock = null;
      await lock.release();
    }
  } catch (e) {
    wakeLockAsked = false;  // the screen may sleep; nothing else changes
  }
}

// The app asked to close: a browser tab stays the child's to close, so the
// sound stops, the screen holds (and may sleep), and the start button offers
// to play again.
function quit() {
  quitting = true;
  phase = 'quit';
  if (sound) {
    sound.stopAll();
    sound.pause();
  }
  keepAwake(false);
  try { window.close(); } catch (e) { /* not a window the page opened */ }
  startButton.textContent = '\u21bb';
  startButton.setAttribute('aria-label', appText('web.play_again'));
  touchedSinceQuit = false;
  startButton.hidden = false;
}

// Browsers grant a new tab only to the end of a touch (or a click), so a link
// that a control opens as the finger goes down opens when it lifts.
let pointerHeld = false;
const linksWaiting = [];
function openLink(url) {
  if (pointerHeld) linksWaiting.push(url);
  else window.open(url, '_blank', 'noopener,noreferrer');
}
function openWaitingLinks() {
  for (const url of linksWaiting.splice(0)) window.open(url, '_blank', 'noopener,noreferrer');
  if (installWaiting) install();
}

// Installing: the browser's own prompt, kept from its beforeinstallprompt
// until the grown-ups' area asks for it (at the lift of that touch, as for a link).
let installPrompt = null, installWaiting = false;
window.addEventListener('beforeinstallprompt', (e) => {
  e.preventDefault();
  installPrompt = e;
});
window.addEventListener('appinstalled', () => { installPrompt = null; });
const runsInstalled = () => (navigator.standalone === true || window.matchMedia('(display-mode: standalone)').matches
  || (window.matchMedia('(display-mode: fullscreen)').matches && !document.fullscreenElement));
// 1: the browser's prompt is there, 2: the app runs installed, 0: neither.
const installState = () => (installPrompt ? 1 : runsInstalled() ? 2 : 0);
function install() {
  installWaiting = pointerHeld;
  if (installWaiting || !installPrompt) return;
  const prompt = installPrompt;
  installPrompt = null;  // a prompt is shown once
  prompt.prompt().catch(() => { /* the browser would not show it now */ });
}

// The app's log lines (to the console as well); the page's own (the
// microphone, the storage) join the app's log, so its dump has them too;
// those from before the app started wait for it.
const log = (line) => { logLines.push(line); console.log(line); };
const pageLinesWaiting = [];
const pageLog = (line) => {
  if (appStarted) M.ccall('tv_log', null, ['string'], [line]);
  else pageLinesWaiting.push(line);
};
const files = new FileStore(pageLog, (key, removal, reason) => {
  if (appStarted) M.ccall('tv_storage_refused', null, ['string', 'number', 'string'], [key, removal ? 1 : 0, reason]);
});
const share = new ShareFolder(pageLog, () => { if (M) M._tv_pack_chosen(); });
let microphone = null;

const platform = {
  play: (id, cue) => sound && sound.play(id, cue),
  stop: (id) => sound && sound.stop(id),
  stopAll: () => sound && sound.stopAll(),
  setVolume: (v) => sound && sound.setVolume(v),
  pauseOutput: (paused) => sound && (paused ? sound.pause() : sound.resume()),
  storageSet, storageRemove, valueSize, valuePiece,
  fileSet: (key, bytes) => files.set(key, bytes),
  fileRemove: (key) => files.remove(key),
  addClip: (name, samples, rate) => !!sound && sound.addClip(name, samples, rate),
  removeClip: (name) => sound && sound.removeClip(name),
  micStart: () => microphone.start(),
  micStop: () => microphone.stop(),
  micCapturing: () => microphone.on,
  micRate: () => microphone.rate(),
  micTake: () => microphone.take(),
  shareSave: (name, bytes) => share.save(name, bytes),
  shareTake: () => share.take(),
  openLink,
  installState, install,
  wantPart,
  log,
  keepAwake, quit,
  lineWidth, ink, lineMetrics,
};

function utf8(ptr) { return ptr ? M.UTF8ToString(ptr) : null; }

// Reads a fetched file, reporting each piece's bytes as it arrives.
async function readCounted(path, response, count) {
  const r = await response;
  if (!r.ok) throw new Error(`${path}: ${r.status}`);
  if (!r.body || !r.body.getReader) {
    const whole = await r.arrayBuffer();
    count(whole.byteLength);
    return whole;
  }
  const reader = r.body.getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    size += value.length;
    count(value.length);
  }
  const all = new Uint8Array(size);
  let at = 0;
  for (const p of parts) {
    all.set(p, at);
    at += p.length;
  }
  return all.buffer;
}

// The bundle, in parts (src/content/BundleParts.cpp; bundle.json lists them in
// the order they come). The first part holds what the preloader, the opening
// and the main menu need: its downloads start with the page (the page's hints
// ask for them before any script runs), its bytes are counted for the
// preloader, and the start button waits for it alone (takePart: its faces and
// sounds as they arrive, its pictures once the app runs). The later parts
// stream behind it one at a time, in the table's order, except that a part a
// screen waits for (the app asks: wantPart) comes next.
const downloads = { total: 1, arrived: 0 };
const facesLoaded = new Set();
let picturesArrived = false;
function countBytes(bytes) {
  downloads.arrived += bytes;
  if (appStarted) M._tv_content(downloads.total, Math.min(downloads.arrived, downloads.total - 1));
}

function fontArrived() {
  forgetMetrics();
  if (!appStarted) return;  // the app measures with the faces there are when it starts
  M._tv_fonts_changed();  // fitted afresh, and drawn whole
}

// One part's files, fetched at once; `count` hears each piece's bytes.
function fetchPart(b, part, count) {
  const files = [...b.packs, ...b.fonts].filter((f) => f.part === part.name);
  const fetched = new Map(files.map((f) => {
    const response = fetch(f.path);
    response.catch(() => { /* its read reports it */ });
    return [f, response];
  }));
  return { files, read: (f) => readCounted(f.path, fetched.get(f), count) };
}

// A part's files into the page and the app: its pictures, its faces (the
// preloader's first), its sounds, each as its bytes arrive; then the app hears
// that the part is there. The faces and sounds need no app, so the first
// part's are read while the module still compiles (off the page's thread);
// the pictures go to the rasteriser once the app runs (`appRunning`).
async function takePart(b, part, { files, read }, appRunning) {
  const pictures = Promise.all(files.filter((x) => x.kind === 'art')
    .map(async (p) => JSON.parse(new TextDecoder().decode(await read(p)))));
  const faces = files.filter((f) => f.family);
  const facesRead = (async () => {
    for (const f of [...faces.filter((x) => x.family === FACES[0]), ...faces.filter((x) => x.family !== FACES[0])]) {
      const bytes = await read(f);
      handFaceFile(FACES.indexOf(f.family), bytes);
      const face = new FontFace(f.family, bytes);
      await face.load();
      document.fonts.add(face);
      facesLoaded.add(f.family);
      fontArrived();
    }
  })();
  const soundsRead = Promise.all(files.filter((x) => x.kind === 'sounds')
    .map(async (p) => sound.addPack(await read(p), b.sounds.filter((s) => s.part === part.name))));
  const all = Promise.all([pictures, facesRead, soundsRead]);
  all.catch(() => { /* a failed download is answered by the awaits below */ });
  await appRunning;
  for (const pack of await pictures) raster.art.setSources(pack, part.name);
  if (part === b.parts[0]) picturesArrived = true;
  await all;
  partsArrived.push(part.name);
  M.ccall('tv_part_arrived', null, ['string'], [part.name]);
  if (part !== b.parts[0]) {  // the first part's idle work starts with the start button
    sound.decodeInIdleTime();
  }
}

const partsArrived = [];
const partsWanted = [];  // the later parts the app asked for, first first
function wantPart(name) {
  if (!partsWanted.includes(name)) partsWanted.push(name);
}

// A part that did not come (the connection dropped, the server failed) is
// asked for again: a little later each time, at most every 10 s, and at once
// when the browser is online again. A screen waiting for it waits on.
function pauseBeforeAgain(attempt) {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, Math.min(10000, 1000 * 2 ** attempt));
    window.addEventListener('online', () => { clearTimeout(timer); resolve(); }, { once: true });
  });
}

// The later parts, one after another: the first the app waits for, else the next in the table.
async function streamParts(b) {
  const left = b.parts.slice(1);
  while (left.length) {
    const asked = partsWanted.map((n) => left.findIndex((p) => p.name === n)).find((i) => i >= 0);
    const [part] = left.splice(asked ?? 0, 1);
    for (let attempt = 0; ; ++attempt) {
      let arrived = 0;
      const fetched = fetchPart(b, part, (n) => {
        arrived += n;
        M.ccall('tv_part_progress', null, ['string', 'number'], [part.name, Math.min(1, arrived / Math.max(1, part.bytes))]);
      });
      try {
        await takePart(b, part, fetched, null);
        break;
      } catch (e) {
        console.warn(`the bundle's part ${part.name} did not come (${e}); asked again`);
        await pauseBeforeAgain(attempt);
      }
    }
  }
}

function fetchBundle(appRunning) {
  const list = fetch('bundle.json').then((r) => r.json());
  list.then((b) => { downloads.total = b.parts[0].bytes; });
  const cues = list.then((b) => fetch(b.cues)).then((r) => r.text());
  const start = list.then(async (b) => {
    await takePart(b, b.parts[0], fetchPart(b, b.parts[0], countBytes), appRunning);
    return b;
  });
  return { list, cues, start };
}

// What the preloader waits for: every byte of the first part, its faces
// ready, and the sound's graph.
async function finishLoading(bundle, soundReady) {
  await Promise.all([bundle.start.then(() => mark('firstPart')), soundReady.then(() => mark('soundReady'))]);
  M._tv_content(downloads.total, downloads.total);
}

// The start button where the module places it (canvas pixels of the last fit), in CSS pixels.
function placeStartButton() {
  const r = window.devicePixelRatio || 1, b = JSON.parse(M.UTF8ToString(M._tv_start_button()));
  const size = b.size / r;
  Object.assign(startButton.style, {
    left: `${b.x / r}px`, top: `${b.y / r}px`,
    width: `${size}px`, height: `${size}px`, fontSize: `${size / 2}px`, paddingLeft: `${size / 12}px`,
  });
}

function resize() {
  const ratio = window.devicePixelRatio || 1;
  raster.fit(window.innerWidth, window.innerHeight, ratio);  // a new size is drawn whole
  placeStartButton();
}

function takeList() {
  const p = M._tv_take_list();
  if (!p) return;
  list = JSON.parse(M.UTF8ToString(p));
  // Each picture's raster size, from the module's picture rules.
  const sizes = JSON.parse(M.UTF8ToString(M._tv_rasters()));
  let i = 0;
  for (const c of list) if (c.kind === 'picture') c.raster = sizes[i++];
  // Each text's size and line metrics in canvas pixels, from the module's text rules.
  const texts = JSON.parse(M.UTF8ToString(M._tv_text_pixels()));
  i = 0;
  for (const c of list) if (c.kind === 'text') c.pixels = texts[i++];
}

// The list where it changed since the last drawing (the app keeps count).
function drawList() {
  const b = raster.box;
  raster.draw(list, JSON.parse(M.UTF8ToString(M._tv_take_changed(b.scale, b.offX, b.offY))));
}

// The preloader appears whole: the very first drawing waits for its face and
// pictures (a second at most, on a slow network), so that no frame is spent
// on a stage without them.
let drewFirstFrame;
const firstFrameDrawn = new Promise((resolve) => { drewFirstFrame = resolve; });
function firstDrawingReady() {
  if ('firstFrame' in marks) return true;
  const ready = picturesArrived && raster.ready(list) && facesLoaded.has(FACES[0]);
  return ready || performance.now() - marks.appStart > 1000;
}

// The work of each animation frame that drew (the app's turn and the drawing), for the benchmark.
const frameWork = [];
function frame() {
  const t0 = performance.now();
  let drew = false;
  if (!quitting && document.visibilityState === 'visible') {
    M._tv_time(performance.now());
    showLanguage();
    takeList();
    if ((raster.resized || M._tv_change_pending()) && firstDrawingReady() && picturesDecoded()) {
      drawList();
      drew = true;
      mark('firstFrame');
      drewFirstFrame();
      if (!('menu' in marks) && M._tv_menu_shown()) mark('menu');
    }
  }
  if (drew) {
    frameWork.push(performance.now() - t0);
    if (frameWork.length > 4096) frameWork.splice(0, 2048);
  } else if (phase !== 'loading' && !quitting) {
    makeReadyAhead();
  }
  if (t0 - forgotAt > 1000) {
    forgotAt = t0;
    raster.art.forgetIdle(t0, new Set(list.filter((c) => c.kind === 'picture').map((c) => c.art)));
  }
  requestAnimationFrame(frame);
}
let forgotAt = 0;

// A screen is shown once its pictures are decoded: a drawing that would lack
// one waits for them (a screen a touch opened shows a frame or two later;
// those the timeline brings were asked for ahead), HOLD_LIMIT_MS at most,
// then it is drawn and what is missing follows as it comes.
const HOLD_LIMIT_MS = 1500;
let heldSince = null;
// Drawings that waited for a picture, how long each waited (ms, the last 64), and the last one's pictures.
const holds = { drawings: 0, waits: [], art: [] };
function picturesDecoded() {
  const lack = raster.lacking(list);
  if (!lack.length) {
    if (heldSince !== null) {
      holds.waits.push(performance.now() - heldSince);
      if (holds.waits.length > 64) holds.waits.shift();
    }
    heldSince = null;
    return true;
  }
  const now = performance.now();
  if (heldSince === null) {
    heldSince = now;
    holds.drawings++;
    holds.art = lack.slice(0, 8);
  }
  return now - heldSince > HOLD_LIMIT_MS;
}

// The pictures of the next two seconds of the timeline are rasterised ahead
// by the browser on its own threads, asked for in animation frames that drew
// nothing (the app draws at 25 frames a second): a screen coming up (the
// opening while the start button waits, the main menu after the opening, the
// next stretch of a drive, the screen a transition ends on) is drawn from
// rasters already made, and the pictures of its bundle parts are decoded in
// idle time (a screen's own that its code adds). Not while loading: the
// preloader comes first.
let lookAheads = 0;
function makeReadyAhead() {
  lookAheads++;
  const coming = M._tv_upcoming(50);
  if (coming) {
    raster.expect(JSON.parse(M.UTF8ToString(coming)));
    raster.art.keepParts(JSON.parse(M.UTF8ToString(M._tv_parts_ahead())));
  }
  raster.warmNext();
}

// ------------------------------------------------------------------ input

// The event's point in canvas pixels; the module maps it through its letterbox.
function canvasPoint(e) {
  const r = canvas.getBoundingClientRect();
  const ratio = canvas.width / Math.max(1, r.width);
  return [(e.clientX - r.left) * ratio, (e.clientY - r.top) * ratio];
}

const PHASES = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
function onPointer(e) {
  e.preventDefault();
  if (quitting) return;
  const phase = PHASES[e.type];
  if (phase === 0) {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* already gone */ }
  }
  const [x, y] = canvasPoint(e);
  if (phase === 0) pointerHeld = true;
  const hand = M._tv_pointer(performance.now(), phase, e.pointerId, e.pointerType === 'mouse' ? 1 : 0, x, y);
  canvas.style.cursor = hand ? 'pointer' : 'default';
  if (phase >= 2) {
    pointerHeld = false;
    if (phase === 2) openWaitingLinks(); else { linksWaiting.length = 0; installWaiting = false; }
  }
  takeList();
}

const backs = { received: 0, swallowed: 0 };
function back() {
  backs.received++;
  if (M._tv_back(performance.now())) backs.swallowed++;
  takeList();
}

function installInput() {
  for (const type of Object.keys(PHASES)) canvas.addEventListener(type, onPointer, { passive: false });
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'contextmenu', 'selectstart', 'dblclick']) {
    document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  }
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
      e.preventDefault();
      if (!e.repeat) back();
    }
  });
  // The browser's back gesture: a guard entry in the history is taken back,
  // reaches the app as its back key, and is put again.
  history.pushState({ tolvenira: 'guard' }, '');
  window.addEventListener('popstate', () => {
    if (quitting) return;
    back();
    history.pushState({ tolvenira: 'guard' }, '');
  });
  window.addEventListener('resize', resize);
}

// ------------------------------------------------------------------ lifecycle

// The app is away while the page is hidden, or while a phone is held upright
// (the bee's hint to turn it covers the stage): it holds its clock and sound,
// and goes on from the same moment once the page is shown and the phone turned.
const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
let away = false;
function onVisibility() {
  const now = performance.now();
  const nowAway = document.visibilityState === 'hidden' || upright.matches;
  if (nowAway === away) return;
  away = nowAway;
  if (away) {
    M._tv_hide(now);
  } else {
    M._tv_show(now);
    if (wantAwake) keepAwake(true);
    M._tv_repaint_all();
  }
}

// On a touch screen the first touch asks for the whole screen and, once it
// has it, for landscape; a browser that allows neither keeps its own frame.
const coarsePointer = window.matchMedia('(pointer: coarse)');
function askWholeScreen() {
  const page = document.documentElement;
  if (!coarsePointer.matches || document.fullscreenElement || !page.requestFullscreen) return;
  try {
    page.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => { /* not here: the page plays in the browser's frame */ });
  } catch (e) { /* an older browser that throws instead */ }
}

// ------------------------------------------------------------------ start

// The page speaks the app's language: its lang, and the start button's name.
const appText = (key) => M.ccall('tv_text', 'string', ['string'], [key]);
let pageLanguage = '';
function showLanguage() {
  const code = M.UTF8ToString(M._tv_language());
  if (code === pageLanguage) return;
  pageLanguage = document.documentElement.lang = code;
  startButton.setAttribute('aria-label', appText(quitting ? 'web.play_again' : 'web.play'));
  document.getElementById('turn')?.setAttribute('aria-label', appText('web.turn'));
}

// "Play again" answers only a touch that went down on it after the app closed
// (or the keyboard): not a finger that was on the glass before it appeared,
// nor a browser's late click at the place where the closing touch lifted.
let touchedSinceQuit = false;

function offerStart() {
  phase = 'waiting';
  startButton.hidden = false;
  const start = (e) => {
    if (e) e.preventDefault();
    if (startButton.hidden) return;
    if (phase === 'quit') {
      const keyboard = e && e.type === 'click' && e.detail === 0;
      if (touchedSinceQuit || keyboard) location.reload();  // play again
      return;
    }
    startButton.hidden = true;
    phase = 'playing';
    askWholeScreen();
    sound.unlock();
    M._tv_time(performance.now());  // the app's time of the touch itself, for the mark
    M._tv_sound_started();
    mark('started');
  };
  const touched = () => { touchedSinceQuit = true; };
  startButton.addEventListener('pointerdown', touched);
  startButton.addEventListener('touchstart', touched);
  // pointerup and touchend count as the user's gesture on every browser.
  startButton.addEventListener('pointerup', start);
  startButton.addEventListener('touchend', start);
  startButton.addEventListener('click', start);
}

// A face's file into the module, which keeps its line metrics and not its
// bytes; a face read before the app runs waits for it (the app's first fits
// take the metrics of every face there is then).
const facesWaiting = [];
function handFaceFile(face, bytes) {
  if (appStarted) faceIntoModule(face, bytes); else facesWaiting.push([face, bytes]);
}
function faceIntoModule(face, bytes) {
  const data = new Uint8Array(bytes);
  const p = M._malloc(data.length || 1);
  M.HEAPU8.set(data, p);
  if (!M._tv_face_file(face, p, data.length)) pageLog(`the face ${FACES[face]} has no line metrics: the browser's are used`);
  M._free(p);
}

// A file of the packed bundle into the module, by its bundle-relative name.
function handBundleFile(name, bytes) {
  const p = M._malloc(bytes.length || 1);
  M.HEAPU8.set(bytes, p);
  M.ccall('tv_bundle_file', null, ['string', 'number', 'number'], [name, p, bytes.length]);
  M._free(p);
}

async function main() {
  // The module first (it compiles as it arrives), then the bundle's
  // downloads, the recordings and the sound beside it.
  const module = window.createTolvenira({ tvPlatform: platform, print: (s) => console.log(s), printErr: (s) => console.warn(s) });
  sound = new Sound(null, { budget: soundBudget });
  let appRuns;
  const bundle = fetchBundle(new Promise((resolve) => { appRuns = resolve; }));
  const filesRead = files.open();
  // In a task of its own, so that the module's compiling starts first.
  const soundReady = new Promise((resolve) => setTimeout(resolve)).then(() => sound.init());
  M = await module;
  initialMemory = M.HEAPU8.length;
  mark('module');
  handBundleFile('cues.tsv', new TextEncoder().encode(await bundle.cues));
  sound.attach(M);
  microphone = new Microphone(sound, pageLog);
  await filesRead;  // the recordings are in use from the first frame
  M._tv_start(seed, manualClock ? 1 : 0, testAds ? 1 : 0, testMicrophone ? 1 : 0);
  facesWaiting.splice(0).forEach(([face, bytes]) => faceIntoModule(face, bytes));
  showLanguage();
  // The canvas is fitted by the module's rules, which need the app.
  raster = new Rasteriser(canvas, {
    fit: (w, h) => JSON.parse(M.UTF8ToString(M._tv_fit(w, h))),
    begin: () => JSON.parse(M.UTF8ToString(M._tv_pictures_begin())),
    end: (made) => JSON.parse(M.ccall('tv_pictures_end', 'string', ['string'], [made.join('\n')])),
    ahead: (id, frames) => M.ccall('tv_picture_ahead', 'number', ['string', 'number'], [id, frames]) === 1,
    forget: (id) => M.ccall('tv_picture_forget', null, ['string'], [id]),
    barColour: JSON.parse(M.UTF8ToString(M._tv_house())).letterbox,
  });
  raster.onArrived = (key) => M.ccall('tv_repaint_art', null, ['string'], [key]);
  if (testAds) raster.art.setSources(JSON.parse(M.UTF8ToString(M._tv_test_ad_art())));
  resize();
  mark('appStart');
  appStarted = true;
  pageLinesWaiting.splice(0).forEach(pageLog);
  appRuns();
  M._tv_content(downloads.total, Math.min(downloads.arrived, downloads.total - 1));
  installInput();
  document.addEventListener('visibilitychange', onVisibility);
  upright.addEventListener('change', onVisibility);
  if (upright.matches) onVisibility();  // a phone upright from the start: the app waits behind the hint
  requestAnimationFrame(frame);
  await finishLoading(bundle, soundReady);
  await firstFrameDrawn;  // the start button goes on the preloader
  offerStart();
  sound.decodeInIdleTime();
  mark('loaded');
  await streamParts(await bundle.list);
  mark('allParts');
  // The service worker keeps the site for offline play; it registers once the
  // page has every file, so it takes each from the browser's cache instead of
  // fetching it again beside the page.
  if ('serviceWorker' in navigator && !params.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(() => { /* plays online only */ });
  }
}

// The rasters held, as the module counts them: bytes now and at most, the budget and the allowance ahead.
function pictureStats() {
  const p = JSON.parse(M.UTF8ToString(M._tv_picture_stats()));
  return { artBytes: p.bytes, artPeak: p.peak, artBudget: p.budget, artAhead: p.ahead, artAheadHeld: p.aheadHeld, artHeld: raster.art.rasters.size, artOvershoots: p.overshoots };
}

// What tests and the curious can ask of the page.
window.tolvenira = {
  dump: () => M.UTF8ToString(M._tv_dump()),
  sound: () => sound.stats(),
  marks: () => ({ ...marks }),
  drawStats: () => ({ frames: raster.frames, lastMs: raster.lastMs, maxMs: raster.maxMs, ...pictureStats(),
    picturesPending: raster.art.pending(), picturesAwaited: raster.art.awaited(), pixels: raster.pixels,
    missedFrames: raster.art.missedFrames, missedArt: [...raster.art.lackedKeys].slice(-8), heldDrawings: holds.drawings, heldArt: holds.art, heldMs: [...holds.waits], lookAheads,
    picturesDecoded: raster.art.images.size,
    rastersMade: raster.art.made, comingUp: raster.coming ? raster.coming.length : 0, preparing: raster.art.preparing.size,
    testAdArt: [...raster.art.sources.keys()].filter((k) => k.startsWith('testad')).length }),
  appMs: () => M._tv_app_ms(),
  rootFrame: () => M._tv_root_frame(),
  // Where the stage lies in the canvas (canvas pixels), as the module placed it.
  letterbox: () => ({ ...raster.box }),
  backs: () => ({ ...backs }),
  // Milliseconds of work in each drawn animation frame since the last call.
  takeFrameWork: () => frameWork.splice(0),
  // 'manual' (tests step it) or 'real'.
  clock: (mode) => M._tv_manual_clock(mode === 'manual' ? 1 : 0, performance.now()),
  tourStops: () => JSON.parse(M.UTF8ToString(M._tv_tour_stops())),
  // Driver commands, as the desktop's `--headless` reads them, then the drawing of where they led.
  script: (text) => {
    // `ads supported yes` may bring the stand-in's advertisements: their pictures with it.
    if (!testAds && !raster.art.sources.has('testad_card')) {
      raster.art.setSources(JSON.parse(M.UTF8ToString(M._tv_test_ad_art())));
    }
    const why = M.ccall('tv_script', 'string', ['string'], [text]);
    takeList();
    if (picturesDecoded()) drawList();
    return why;
  },
  step: (ms) => {
    M._tv_step(ms);
    takeList();
    if ((raster.resized || M._tv_change_pending()) && picturesDecoded()) drawList();
  },
  phase: () => phase,
  // The bundle's parts the page has read whole, in the order they came.
  partsArrived: () => [...partsArrived],
  // The next random draw, as the driver's `random R` (0 <= R < 1).
  random: (r) => M._tv_queue_random(r),
  away: () => away,
  log: () => [...logLines],
  // The module's memory now and as it started, and the top of its heap.
  memory: () => ({ wasmBytes: M.HEAPU8.length, initialBytes: initialMemory, heapTop: M._tv_heap_top() }),
  // The recordings' files (names and sizes) once every write has reached the database.
  files: async () => { await files.settled(); return [...files.files].map(([k, v]) => [k, v.length]); },
  packsSaved: () => [...share.saved],
  lastPack: () => (share.last ? [...share.last] : []),
};

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  document.body.dataset.failed = String(e);
});
