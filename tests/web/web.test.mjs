// The web edition in Debian's Chromium, as a touch tablet, with real touch
// events through the browser's input pipeline. Most pages run on the manual
// clock (seed 1) so that they can be compared with the desktop driver at the
// same moment; the lifecycle case runs on the real clock.
//   node --test tests/web/        (after bash tools/web.sh --build-only)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  centreOf, driverBinary, driverDumps, findElement, manualTablet, openArea, openTablet, pressable, root, site, startBrowser, TABLET,
} from './harness.mjs';
import { serve } from '../../tools/serve-site.mjs';
import { sealSite } from '../../tools/site-version.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { if (env) await env.close(); });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `read` until `ok` holds of its value; fails with the last value after `ms`.
async function waitFor(read, ok, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await read();
    if (ok(v)) return v;
    if (Date.now() > end) throw new Error(`timed out at ${JSON.stringify(v)}`);
    await sleep(100);
  }
}
const MENU = 'wait 6000\n';

// Plays the same steps on a page from the main menu, with real touches, and
// through the desktop driver, with the finger's down and up at the same
// points: a step is an element name (a finger on its centre), a design
// point [x, y], a number of milliseconds, or a function the page side calls
// there (to look at the page). Returns the page's and the driver's dumps at
// the end. `driver`: lines the driver reads first (the page's own options).
async function twin(t, steps, { driver = '' } = {}) {
  let script = driver + MENU;
  for (const s of steps) {
    if (typeof s === 'function') {
      await s();
    } else if (typeof s === 'number') {
      await t.step(s);
      script += `wait ${s}\n`;
    } else {
      const [x, y] = Array.isArray(s) ? s : centreOf(await t.dump(), s);
      await t.tapDesign(x, y);
      script += `down ${x} ${y}\nup ${x} ${y}\n`;
    }
  }
  return [await t.dump(), driverDumps(`${script}dump\n`)[0]];
}
const where = (d) => ({ scene: d.scene, frame: d.frame, label: d.label, sounds: d.sounds, opened: d.opened, quit: d.quit });

test('the page reaches the main menu through the preloader and the first touch', async () => {
  const t = await openTablet(env, '?nosw');
  await t.untilPhase('waiting');
  const label = await t.page.evaluate(() => [document.documentElement.lang, document.getElementById('start').getAttribute('aria-label')]);
  assert.deepEqual(label, ['id', 'Mulai'], "the start button speaks the page's language");
  // The start button can come up a moment before the app's next frame shows the full count.
  const waiting = await t.until('the full count', (d) => findElement(d.elements, 'loader_txt').text === '100%');
  assert.equal(waiting.scene_frame, 1, 'the preloader holds until the first touch');
  const d = await t.toMainMenu();
  assert.deepEqual(d.sounds, ['natural'], 'the main menu ambience plays');
  const s = await t.page.evaluate(() => window.tolvenira.sound());
  assert.equal(s.state, 'running');
  assert.ok(s.startedSources >= 1);
  const canvas = await t.page.evaluate(() => [document.getElementById('stage').width, document.getElementById('stage').height]);
  assert.deepEqual(canvas, [2560, 1600], 'the canvas is drawn at the device pixel ratio');
  assert.deepEqual(t.errors, []);
  await t.page.close();
});

test('a finger on each main-menu control goes where the desktop app goes', async () => {
  const menu = driverDumps(`${MENU}dump\n`)[0];
  const controls = [];
  const walk = (list) => { for (const e of list) { if (pressable(e)) controls.push(e.name); walk(e.children ?? []); } };
  walk(menu.elements);
  assert.ok(controls.length >= 8, `main-menu controls: ${controls}`);
  const pages = [];
  for (const name of controls) {
    pages.push((async () => {
      const t = await manualTablet(env);
      const [got, want] = await twin(t, [name, 6000]);
      await t.page.close();
      assert.deepEqual(where(got), where(want), name);
    })());
  }
  await Promise.all(pages);
});

test('the page dump is the driver dump of the same moment', async () => {
  const want = driverDumps(`${MENU}dump\n`)[0];
  const t = await manualTablet(env);
  const got = await t.dump();
  await t.page.close();
  assert.deepEqual(Object.keys(got), Object.keys(want));
  for (const key of Object.keys(want)) {
    // Where the files live differs; texts are fitted with real faces in the page.
    if (key === 'storage' || key === 'draw') continue;
    assert.deepEqual(got[key], want[key], key);
  }
  assert.deepEqual(got.draw.map((c) => c.kind === 'picture' ? c.art : c.kind), want.draw.map((c) => c.kind === 'picture' ? c.art : c.kind));
});

test('a lesson item speaks its cue through the mixer', async () => {
  const t = await manualTablet(env);
  const sound = () => t.page.evaluate(() => window.tolvenira.sound());
  let before;
  // The syllable card speaks its two syllables, the second half a second later.
  const [got, want] = await twin(t, ['btn_mulaibelajar', 5000, 'btn_belajar1', 3000, 'btn_ber1a', 500, 'btn_ber1b', 500,
    async () => { before = await sound(); }, 'mc_berbata1b', 100]);
  const after = await sound();
  await t.page.close();
  assert.deepEqual(where(got), where(want));
  assert.deepEqual(got.sounds, ['ba'], 'the first syllable speaks');
  assert.equal(after.startedSources - before.startedSources, 1, 'and the mixer was handed one playback for it');
  assert.equal(after.state, 'running');
  assert.ok(after.wasmDecodes > 0, 'cues are decoded by the WebAssembly decoder, as on Safari');
});

test('a quiz level played to its result saves a better score that survives a reload', async () => {
  const t = await manualTablet(env, { query: '&testads' });
  // Three right answers, then the countdown runs out.
  const play = ['btn_bermain', 5000, 'btn_bermain1', 3000, 'btn_benar', 2500, 'btn_benar', 2500, 'btn_benar', 2500, 70000];
  const [result, want] = await twin(t, play, { driver: 'ads supported yes\n' });
  assert.deepEqual(where(result), where(want), 'the result screen');
  assert.equal(result.interstitial_shown, true);
  // A finger closes the test interstitial, then leaves the result.
  await t.tapDesign(724, 68);
  await t.step(500);
  assert.equal((await t.dump()).interstitial_shown, false);
  await t.tapElement('btn_kembalilatihanhasil1');
  await t.step(3000);
  const saved = (await t.dump()).files;
  const desktop = driverDumps(`${MENU}press btn_bermain\nwait 5000\npress btn_bermain1\nwait 3000\n`
    + 'click btn_benar\nwait 2500\nclick btn_benar\nwait 2500\nclick btn_benar\nwait 2500\nwait 70000\n'
    + 'ads ready no\nrelease btn_kembalilatihanhasil1\nwait 3000\ndump\n')[0];
  assert.deepEqual(saved, desktop.files, 'the same best as the desktop saves');
  assert.ok(Number(saved['levelsatu.txt']) > 0, `a better score: ${saved['levelsatu.txt']}`);
  await t.page.reload({ waitUntil: 'load' });
  await t.start();
  await t.step(6000);
  const again = await t.dump();
  assert.equal(again.files['levelsatu.txt'], saved['levelsatu.txt'], 'the best survives a reload');
  assert.equal(again.label, 'awal');
  await t.page.close();
});

test('a default page shows no advertisement and loads no stand-in', async () => {
  const t = await manualTablet(env);
  const testAdDrawn = (d) => d.draw.some((c) => c.kind === 'picture' && c.art.startsWith('testad'));
  let menu;
  const [result, want] = await twin(t, ['btn_bermain', 5000, async () => { menu = await t.dump(); },
    'btn_bermain1', 3000, 'btn_benar', 2500, 70000]);
  assert.equal(menu.scene, 'menu bermain');
  assert.equal(menu.banner_shown, false, 'no banner on the game menu');
  assert.ok(!testAdDrawn(menu));
  assert.deepEqual(where(result), where(want), 'the level plays on to its result, as on the desktop');
  assert.equal(result.interstitial_shown, false, 'no interstitial after the result');
  assert.ok(!testAdDrawn(result));
  for (const c of result.ads) {
    assert.ok(['get_instance', 'initialise', 'is_supported', 'is_interstitial_ready'].includes(c.call), c.call);
    if (c.call === 'is_supported') assert.equal(c.answer, false, 'the device reported unsupported');
  }
  const loaded = await t.page.evaluate(() => window.tolvenira.drawStats().testAdArt);
  assert.equal(loaded, 0, "the stand-in's pictures are not in the page");
  await t.page.close();
});

test('a hidden page pauses a running countdown and nothing jumps when it returns', async () => {
  const t = await manualTablet(env);
  await t.tapElement('btn_bermain');
  await t.step(5000);
  await t.tapElement('btn_bermain1');
  await t.step(3000);
  const countdown = (d) => Number(findElement(d.elements, 'timer_txt')?.text ?? NaN);
  await t.page.evaluate(() => window.tolvenira.clock('real'));
  await sleep(1500);
  // The app's clock and its screen at each change of visibility, taken by the
  // page right after the app's own handler, whatever the machine's load.
  await t.page.evaluate(() => {
    window.visibilityMoments = [];
    document.addEventListener('visibilitychange', () => window.visibilityMoments.push({
      state: document.visibilityState, appMs: window.tolvenira.appMs(), wallMs: performance.now(), dump: window.tolvenira.dump(),
    }));
  });
  const other = await t.page.browserContext().newPage();
  await other.bringToFront();
  assert.equal(await t.page.evaluate(() => document.visibilityState), 'hidden');
  await sleep(3000);
  await t.page.bringToFront();
  await other.close();
  assert.equal(await t.page.evaluate(() => document.visibilityState), 'visible');
  const moments = await t.untilPage('the page shown again', () => window.visibilityMoments,
    (m) => m.length >= 2 && m[m.length - 1].state === 'visible');
  assert.deepEqual(moments.map((m) => m.state), ['hidden', 'visible']);
  const [hidden, shown] = moments;
  assert.equal(shown.appMs - hidden.appMs, 0, "the app's clock held while hidden");
  const count = countdown(JSON.parse(hidden.dump));
  assert.ok(count > 0, `a countdown running: ${count}`);
  assert.equal(countdown(JSON.parse(shown.dump)), count, 'the countdown held');
  // Back in view, app time moves no faster than the wall clock: no jump for the time away.
  const later = await t.page.evaluate(async () => {
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));  // the app has run a frame
    return { appMs: window.tolvenira.appMs(), wallMs: performance.now() };
  });
  assert.ok(later.appMs - shown.appMs <= later.wallMs - shown.wallMs + 50,
    `${later.appMs - shown.appMs} ms of app time in ${later.wallMs - shown.wallMs} ms shown`);
  await t.until('the countdown running again once shown', (d) => countdown(d) < count);
  await t.page.close();
});

test('after the first visit the app starts and plays with the network off', async () => {
  const t = await openTablet(env, '?manualclock&seed=1');
  await t.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
    }
  });
  const caches = await t.page.evaluate(async () => (await caches.keys()));
  assert.equal(caches.length, 1);
  assert.match(caches[0], /^tolvenira-[0-9a-f]{16}$/);
  await t.page.setOfflineMode(true);
  await t.page.reload({ waitUntil: 'load' });
  await t.start();
  await t.step(6000);
  const d = await t.dump();
  assert.equal(d.label, 'awal');
  assert.deepEqual(d.sounds, ['natural']);
  const made = (await t.page.evaluate(() => window.tolvenira.drawStats())).rastersMade;
  await t.tapElement('btn_bermain');
  await t.step(5000);
  assert.equal((await t.dump()).scene, 'menu bermain');
  // Its pictures come from the stored bundle: decoded, drawn, none lacking.
  await t.page.waitForFunction(() => window.tolvenira.drawStats().picturesPending === 0, { timeout: 20000 });
  await t.step(40);
  const s = await t.page.evaluate(() => window.tolvenira.drawStats());
  assert.ok(s.rastersMade > made, `the game menu's pictures drawn offline: ${made} -> ${s.rastersMade}`);
  assert.equal(s.missedFrames, 0);
  await t.page.close();
});

test('a new build\'s service worker replaces the old cache, and the new site plays offline', async () => {
  // The site served from a copy of its own, so that a second build can be put
  // in its place on the same address (the workers and caches are per address).
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenira-site-'));
  fs.cpSync(site, dir, { recursive: true });
  const server = await serve(dir, 0);
  const here = { ...env, base: `http://127.0.0.1:${server.address().port}/` };
  const versionOf = () => fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/VERSION = '([0-9a-f]+)'/)[1];
  const state = (t) => t.page.evaluate(async () => ({
    caches: (await caches.keys()).sort(),
    controller: navigator.serviceWorker.controller && navigator.serviceWorker.controller.state,
    page: document.querySelector('meta[name="build"]') ? 'next' : 'first',
  }));
  try {
    const t = await openTablet(here, '?manualclock&seed=1');
    const first = versionOf();
    let s = await waitFor(() => state(t), (x) => x.controller === 'activated');
    assert.deepEqual(s.caches, [`tolvenira-${first}`]);
    // The next build: one file changed, and so the version.
    const page = path.join(dir, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</head>', '<meta name="build" content="next">\n</head>'));
    sealSite(dir, path.join(root, 'web', 'sw.js'));
    const next = versionOf();
    assert.notEqual(next, first);
    // A visit finds the new worker: it caches the new site, takes over the page and drops the old cache.
    await t.page.reload({ waitUntil: 'load' });
    s = await waitFor(() => state(t), (x) => x.caches.length === 1 && x.caches[0] === `tolvenira-${next}`);
    // The new worker becomes the active one, none left waiting or installing
    // (it drops the old cache a moment before it has finished taking over).
    await waitFor(() => t.page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return { active: r.active && r.active.state, waiting: !!r.waiting, installing: !!r.installing };
    }), (w) => w.active === 'activated' && !w.waiting && !w.installing);
    // The visit after that is the new site, from the new cache, with the network off.
    await t.page.setOfflineMode(true);
    await t.page.reload({ waitUntil: 'load' });
    s = await state(t);
    assert.equal(s.page, 'next', 'the new build\'s page is served from its cache');
    assert.deepEqual(s.caches, [`tolvenira-${next}`]);
    await t.start();
    await t.step(6000);
    assert.equal((await t.dump()).label, 'awal', 'the new build plays offline');
    await t.page.close();
  } finally {
    await new Promise((r) => server.close(r));
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// What the page asks of the browser for the screen and the window, recorded:
// the screen wake lock (which a browser takes back from a hidden page) and
// window.close (which would close the test's tab).
function recordPlatformCalls() {
  const calls = (window.platformCalls = []);
  window.close = () => calls.push('close');
  let held = null;
  class Lock extends EventTarget {
    constructor() { super(); this.type = 'screen'; this.released = false; }
    async release() { this.end('release'); }
    end(how) {
      if (this.released) return;
      this.released = true;
      calls.push(how);
      this.dispatchEvent(new Event('release'));
    }
  }
  const wakeLock = { request: async (type) => { calls.push(`request ${type}`); held = new Lock(); return held; } };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => wakeLock });
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden' && held) held.end('lost'); });
}
const platformCalls = (t) => t.page.evaluate(() => [...window.platformCalls]);

test('the screen stays awake while the app runs, asked again after the page was hidden', async () => {
  const t = await manualTablet(env, { before: (page) => page.evaluateOnNewDocument(recordPlatformCalls) });
  assert.deepEqual(await platformCalls(t), ['request screen'], 'asked for once the app starts');
  // A countdown running when the page is hidden and shown again.
  await t.tapElement('btn_bermain');
  await t.step(5000);
  await t.tapElement('btn_bermain1');
  await t.step(3000);
  const other = await t.page.browserContext().newPage();
  await other.bringToFront();
  await waitFor(() => platformCalls(t), (c) => c.length === 2);
  await t.page.bringToFront();
  await other.close();
  assert.deepEqual(await waitFor(() => platformCalls(t), (c) => c.length === 3),
    ['request screen', 'lost', 'request screen'], 'the lock the hidden page lost is asked for again');
  await t.page.close();
});

test('quitting stops the sound, tries to close the window, lets the screen sleep and offers to play again', async () => {
  const t = await manualTablet(env, { before: (page) => page.evaluateOnNewDocument(recordPlatformCalls) });
  // The output runs (it starts on the browser's own time after the first touch).
  await waitFor(() => t.page.evaluate(() => window.tolvenira.sound()), (x) => x.state === 'running');
  await t.tapElement('btn_keluar');
  await t.step(500);
  assert.equal((await t.dump()).label, 'iklansendiri', 'the exit screen');
  await t.tapElement('btn_keluar1');
  await t.untilPhase('quit');
  const d = await t.dump();
  assert.equal(d.quit, true);
  assert.deepEqual(await platformCalls(t), ['request screen', 'release', 'close']);
  // The output holds: suspended by the browser a moment after the app asked.
  const s = await waitFor(() => t.page.evaluate(() => window.tolvenira.sound()), (x) => x.state === 'suspended');
  assert.equal(s.playing, 0, 'no sound plays');
  const again = await t.page.$('#start');
  assert.equal(await again.evaluate((b) => !b.hidden && b.getAttribute('aria-label')), 'Main lagi', 'the page is marked Indonesian');
  // A finger on it plays again from the start.
  const box = await again.boundingBox();
  const reloaded = t.page.waitForNavigation({ waitUntil: 'load' });
  await t.tapCss(box.x + box.width / 2, box.y + box.height / 2);
  await reloaded;
  await t.start();
  await t.step(6000);
  assert.equal((await t.dump()).label, 'awal', 'the main menu again');
  assert.deepEqual(t.errors, []);
  await t.page.close();
});

// The quit button and the page's "play again" button share the foot of the
// stage: the app closes as the finger lifts, so the one touch that closes it
// has ended before "play again" is there to be touched.
test('one touch on the quit button closes the app and never presses play again', async () => {
  const t = await manualTablet(env);
  await t.tapElement('btn_keluar');
  await t.step(500);
  assert.equal((await t.dump()).label, 'iklansendiri', 'the exit screen');
  let navigations = 0;
  t.page.on('framenavigated', (f) => { if (f === t.page.mainFrame()) navigations += 1; });
  await t.page.evaluate(() => { window.sameDocument = true; });
  const [x, y] = await t.cssPoint(...centreOf(await t.dump(), 'btn_keluar1'));
  const again = await t.page.$('#start');
  const box = await again.boundingBox() ?? { x: 0, y: 0, width: 0, height: 0 };
  await t.touch('touchStart', [[x, y]]);
  assert.equal(await t.phase(), 'playing', 'the finger is down: the app has not closed');
  assert.equal(await again.evaluate((b) => b.hidden), true, 'no play-again button under the finger');
  await t.touch('touchEnd', []);
  await t.untilPhase('quit');
  assert.equal((await t.dump()).quit, true);
  const shown = await again.boundingBox();
  assert.ok(shown && x >= shown.x && x <= shown.x + shown.width && y >= shown.y && y <= shown.y + shown.height,
    `the play-again button ${JSON.stringify(shown ?? box)} is where the finger lifted (${x}, ${y})`);
  assert.equal(navigations, 0, 'the lift did not play again');
  assert.equal(await t.page.evaluate(() => window.sameDocument), true);
  // A touch of its own on it plays again.
  const reloaded = t.page.waitForNavigation({ waitUntil: 'load' });
  await t.tapCss(x, y);
  await reloaded;
  await t.untilPhase('waiting');
  assert.deepEqual(t.errors, []);
  await t.page.close();
});

test('storage that refuses leaves the app usable with one log line', async () => {
  const cases = [
    ['full', () => { localStorage.clear(); Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); }; }],
    ['disabled', () => { Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } }); }],
  ];
  for (const [name, fault] of cases) {
    const t = await manualTablet(env, { before: (page) => page.evaluateOnNewDocument(fault) });
    const d = await t.dump();
    const lines = d.log.filter((l) => l.startsWith('cannot write'));
    assert.equal(lines.length, 1, `${name}: ${JSON.stringify(d.log)}`);
    await t.tapElement('btn_bermain');
    await t.step(5000);
    assert.equal((await t.dump()).scene, 'menu bermain', name);
    assert.deepEqual(t.errors, [], name);
    await t.page.close();
  }
});

test('Escape and the back gesture reach the app, which swallows them', async () => {
  const t = await manualTablet(env);
  const url = t.page.url();
  // The history's answer (popstate) comes on the page's own time.
  const backs = (n) => t.untilPage(`back number ${n}`, () => window.tolvenira.backs(), (b) => b.received >= n, 10000);
  await t.page.keyboard.press('Escape');
  await t.page.evaluate(() => history.back());
  assert.deepEqual(await backs(2), { received: 2, swallowed: 2 });
  const d = await t.dump();
  assert.equal(d.quit, false);
  assert.equal(d.label, 'awal');
  assert.equal(t.page.url(), url, 'the page stays');
  await t.page.evaluate(() => history.back());
  assert.equal((await backs(3)).swallowed, 3, 'the guard entry is put back each time');
  await t.page.close();
});

// A grown-up at the check over the screen: reads the numbers it asks for and
// touches them in order, each with a real finger.
const NUMBER_WORDS = ['satu', 'dua', 'tiga', 'empat', 'lima', 'enam', 'tujuh', 'delapan', 'sembilan'];
const named = (text, word) => text.search(new RegExp(`\\b${word}\\b`));
async function passGrownUpCheck(t) {
  const ask = findElement((await t.dump()).elements, 'txt_cekminta');
  assert.ok(ask, 'the grown-ups\' check is shown');
  const digits = NUMBER_WORDS.map((w, i) => [named(ask.text, w), i + 1]).filter(([at]) => at >= 0)
    .sort((a, b) => a[0] - b[0]).map(([, d]) => d);
  assert.equal(digits.length, 3, ask.text);
  for (const d of digits) await t.tapElement(`btn_angka${d}`);
}

// Every link out, from the main menu: the driver lines and page taps that reach
// its screen, and the control.
const LINKS_OUT = [
  ['the heart', [], 'btn_facebook', 'https://www.facebook.com/tolvenira.learning'],
  ['the four squares', [], 'btn_aplikasilain', 'https://play.google.com/store/apps/developer?id=Tolvenira+Learning'],
  ['the exit card', [['btn_keluar', 200]], 'btn_iklan1', 'https://play.google.com/store/apps/details?id=org.tolvenira.hijaiyah'],
  ['an other app', [['btn_tentang', 1000], ['btn_aplikasi', 200]], 'btn_3apps', 'https://play.google.com/store/apps/details?id=org.tolvenira.tajwid'],
];

test('a child\'s tap on every link out stays in the app; a grown-up\'s check opens the link', async () => {
  await Promise.all(LINKS_OUT.map(async ([name, path, control, url]) => {
    const t = await manualTablet(env);
    const tabs = [];
    t.page.browserContext().on('targetcreated', (target) => tabs.push(target));
    for (const [el, ms] of path) {
      await t.tapElement(el);
      await t.step(ms);
    }
    const screen = (await t.dump()).frame;
    // The child's tap, then a number the check does not ask for.
    await t.tapElement(control);
    await t.step(500);
    let d = await t.dump();
    assert.ok(findElement(d.elements, 'mc_cekortu'), `${name}: the check is shown`);
    const ask = findElement(d.elements, 'txt_cekminta').text;
    const wrong = NUMBER_WORDS.findIndex((w) => named(ask, w) < 0) + 1;
    await t.tapElement(`btn_angka${wrong}`);
    await t.step(500);
    d = await t.dump();
    assert.equal(findElement(d.elements, 'mc_cekortu'), null, `${name}: a wrong number closes the check`);
    assert.deepEqual(d.opened, [], `${name}: nothing opened`);
    assert.equal(d.frame, screen, `${name}: the app stays where it was`);
    // The grown-up asks again and passes: the tab opens from the last touch.
    const opened = new Promise((resolve) => t.page.browserContext().once('targetcreated', resolve));
    await t.tapElement(control);
    await passGrownUpCheck(t);
    const target = await opened;
    d = await t.dump();
    assert.deepEqual(d.opened, [url], name);
    assert.equal(tabs.length, 1, `${name}: one tab, only after the check`);
    const tab = await target.page();
    if (tab) await tab.close();
    await t.page.close();
  }));
});

test('a link opens in a new tab without access to the app window', async () => {
  const t = await manualTablet(env);
  const opened = new Promise((resolve) => t.page.browserContext().once('targetcreated', resolve));
  await t.tapElement('btn_facebook');
  await passGrownUpCheck(t);
  const target = await opened;
  const d = await t.dump();
  assert.deepEqual(d.opened, ['https://www.facebook.com/tolvenira.learning']);
  const cdp = await env.browser.target().createCDPSession();
  const { targetInfo } = await cdp.send('Target.getTargetInfo', { targetId: target._targetId });
  assert.equal(targetInfo.type, 'page');
  assert.equal(targetInfo.canAccessOpener, false, 'the new tab cannot reach the app window');
  await cdp.detach();
  const tab = await target.page();
  if (tab) await tab.close();
  await t.page.close();
});

test('the pictures of a screen coming up are made ahead, so that its first drawing makes none', async () => {
  // At the design size, where every picture of the next screens fits the budget.
  const t = await openTablet(env, '?nosw&manualclock&seed=1', { viewport: { width: 800, height: 480, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true } });
  await t.start();
  // Through the opening a fifth of a second at a time, the page left to make
  // what comes up between the steps; each step draws its moment at once.
  const stepDrawing = () => t.page.evaluate(() => {
    const before = window.tolvenira.drawStats().rastersMade;
    window.tolvenira.step(200);
    return { made: window.tolvenira.drawStats().rastersMade - before, label: JSON.parse(window.tolvenira.dump()).label };
  });
  const settled = () => waitFor(() => t.page.evaluate(() => window.tolvenira.drawStats()), (s) => s.comingUp === 0 && s.preparing === 0);
  let step = null, ahead = 0;
  for (let ms = 0; ms < 6000 && step?.label !== 'awal'; ms += 200) {
    const before = (await t.page.evaluate(() => window.tolvenira.drawStats())).rastersMade;
    step = await stepDrawing();
    ahead += (await settled()).rastersMade - before - step.made;
  }
  assert.equal(step.label, 'awal');
  assert.equal(step.made, 0, 'the main menu is drawn from rasters made ahead');
  assert.ok(ahead >= 10, `rasters made ahead through the opening: ${ahead}`);
  assert.deepEqual(t.errors, []);
  await t.page.close();
});

// Every stop of the tour drawn by the browser and by the desktop's offscreen
// renderer (librsvg and SDL_ttf) at the design size: the page plays the same
// driver commands from launch (its own table of stops) and its canvas is read
// as drawn, pixel for pixel beside the desktop's shot.
const AGREE = { mean: 2, far: 0.01 };  // mean difference per channel (of 255); share of pixels off by more than 64
test('every tour screen drawn by the browser matches the desktop tour', async (tc) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenira-tour-'));
  try {
    execFileSync(driverBinary, ['--tour', dir], { stdio: 'ignore' });
    const shots = fs.readdirSync(dir).filter((f) => f.endsWith('.png')).sort();
    const viewport = { width: 800, height: 480, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };
    let stops = null;
    const worst = [], grown = [];
    for (let i = 0; ; ++i) {
      // The driver's microphone, so that a recording hears what the desktop's hears.
      const t = await openTablet(env, '?nosw&manualclock&seed=1&testmic', { viewport });
      await t.start();
      stops ??= await t.page.evaluate(() => window.tolvenira.tourStops());
      if (i === 0) assert.equal(shots.length, stops.length, 'one desktop shot for each of the page\'s stops');
      const [name, script] = stops[i];
      assert.equal(await t.page.evaluate((s) => window.tolvenira.script(s), script), '', `${name}: the page plays its commands`);
      // Every picture decoded, and what arrived drawn.
      await t.page.waitForFunction(() => window.tolvenira.drawStats().picturesPending === 0, { timeout: 20000 });
      await t.step(0);
      const diff = await compare(t.page, null, fs.readFileSync(path.join(dir, shots[i])));
      // Every screen fits the module's first memory (it may grow, but no screen should need it).
      const mem = await t.page.evaluate(() => window.tolvenira.memory());
      if (mem.wasmBytes > mem.initialBytes) grown.push(`${name}: ${mem.wasmBytes} bytes, heap top ${mem.heapTop}`);
      await t.page.close();
      const line = `${name}: mean difference ${diff.mean.toFixed(2)} per channel, ${(diff.far * 100).toFixed(2)} % of pixels off by more than 64`;
      tc.diagnostic(line);
      if (!(diff.mean < AGREE.mean && diff.far < AGREE.far)) worst.push(line);
      if (i + 1 === stops.length) break;
    }
    assert.deepEqual(worst, [], 'screens where the browser and the desktop disagree');
    assert.deepEqual(grown, [], 'screens that grew the module\'s memory past its first size');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// Every stop of the tour played as a child meets it, frame by frame at the
// app's 25 frames a second: no drawing after the start button may lack a
// picture still being decoded, and none the timeline brings (not a touch) may
// wait for one. Between frames the page looks ahead as it does in idle
// animation frames (a fast device's), and the test waits for that to settle,
// so what is measured is whether the pictures were asked for in time (the
// next two seconds, the screen a transition ends on, the pictures of the
// scene's parts), not the machine's speed. A screen a move opens (a touch's,
// at once or after its sound) may wait for its pictures: its first drawing
// comes a frame or two later. Where the screen plays on, nothing may wait.
// The longest stops (a whole game, a whole drive) are left to the comparison above.
test('no tour screen is drawn with a picture still being decoded, nor waits for one as it plays', async (tc) => {
  const stops = await (async () => {
    const t = await openTablet(env, '?nosw&manualclock&seed=1');
    await t.untilPhase('waiting');
    const s = await t.page.evaluate(() => window.tolvenira.tourStops());
    await t.page.close();
    return s;
  })();
  const waited = (script) => [...script.matchAll(/^wait (\d+)/gm)].reduce((n, m) => n + Number(m[1]), 0);
  const lacking = [];
  let played = 0;
  for (const [name, script] of stops) {
    if (!script || waited(script) > 20000) continue;
    const t = await openTablet(env, '?nosw&manualclock&seed=1&testmic');
    await t.start();
    const missed = await t.page.evaluate(async (text) => {
      const tv = window.tolvenira;
      const before = tv.drawStats().missedFrames;
      const held = [];
      const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
      const settled = async () => {
        const looked = tv.drawStats().lookAheads;
        for (;;) {
          await frame();
          const s = tv.drawStats();
          if (s.lookAheads > looked && s.comingUp === 0 && s.preparing === 0 && s.picturesAwaited === 0) return;
        }
      };
      const tick = async (line) => {
        await settled();
        const h = tv.drawStats().heldDrawings, from = tv.rootFrame();
        tv.step(40);
        const to = tv.rootFrame();
        if (tv.drawStats().heldDrawings > h && (to === from || to === from + 1)) held.push(`${line}: ${tv.drawStats().heldArt.join(' ')}`);
      };
      for (const line of text.split('\n').filter(Boolean)) {
        const until = line.match(/^until (?:"([^"]*)"|(\S+))(?: (?:"([^"]*)"|(\S+)))?$/);
        if (line.startsWith('wait ')) {
          for (let ms = 0; ms < Number(line.slice(5)); ms += 40) await tick(line);
        } else if (until) {
          const [scene, label] = [until[1] ?? until[2], until[3] ?? until[4]];
          for (let ms = 0; ms < 30000; ms += 40) {
            const d = JSON.parse(tv.dump());
            if (d.scene === scene && (!label || d.current_label === label)) break;
            await tick(line);
          }
        } else {
          await settled();
          const why = tv.script(line);
          if (why) return `"${line}": ${why}`;
        }
      }
      const after = tv.drawStats();
      if (after.missedFrames !== before) return `${after.missedFrames - before} drawn lacking (${after.missedArt.join(' ')})`;
      return held.length ? `${held.length} held in play (${held.slice(0, 3).join('; ')})` : 0;
    }, script);
    await t.page.close();
    played++;
    tc.diagnostic(`${name}: ${missed} drawings lacking a picture or waiting for one`);
    if (missed !== 0) lacking.push(`${name}: ${missed}`);
  }
  assert.ok(played >= 20, `stops played: ${played}`);
  assert.deepEqual(lacking, [], 'stops drawn with a picture missing');
});

// Mean absolute difference per channel (0-255) and the share of pixels whose
// largest channel difference exceeds 64, computed in the page; a null first
// picture is the page's own canvas.
async function compare(page, a, b) {
  return page.evaluate(async (pa, pb) => {
    const canvasPixels = () => {
      const c = document.getElementById('stage');
      return c.getContext('2d').getImageData(0, 0, 800, 480).data;
    };
    const load = async (b64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = 800;
      c.height = 480;
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0, 800, 480);
      return ctx.getImageData(0, 0, 800, 480).data;
    };
    const [x, y] = [pa === null ? canvasPixels() : await load(pa), await load(pb)];
    let sum = 0, far = 0;
    for (let i = 0; i < x.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(x[i + k] - y[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) far++;
    }
    return { mean: sum / (800 * 480 * 3), far: far / (800 * 480) };
  }, a === null ? null : a.toString('base64'), b.toString('base64'));
}

// ------------------------------------------------------------------ the first minutes on a phone

const PHONE_LANDSCAPE = { width: 800, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const PHONE_UPRIGHT = { width: 360, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false };
const turnHint = (t) => t.page.evaluate(() => {
  const hint = document.getElementById('turn');
  const r = hint.getBoundingClientRect();
  const top = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
  return { shown: getComputedStyle(hint).display !== 'none', covers: r.width >= innerWidth && r.height >= innerHeight,
    onTop: hint.contains(top), away: window.tolvenira.away() };
});
// Lets `n` of the page's own animation frames go by (the page's time, not the test's).
const pageFrames = (t, n) => t.page.evaluate((k) => new Promise((resolve) => {
  const next = () => (--k <= 0 ? resolve() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), n);

test('a phone held upright shows the bee turning a phone, and the app goes on where it was once turned', async () => {
  const t = await openTablet(env, '?nosw&seed=1', { viewport: PHONE_LANDSCAPE });
  await t.toMainMenu();
  await t.tapElement('btn_bermain');
  const menu = await t.until('the game menu', (d) => d.scene === 'menu bermain' && d.frame === (d.frame | 0) && !d.playing, 30000);
  assert.deepEqual(await turnHint(t), { shown: false, covers: false, onTop: false, away: false }, 'held sideways: the stage');
  await t.page.setViewport(PHONE_UPRIGHT);
  const upright = await t.untilPage('the hint', () => window.tolvenira.away(), (a) => a === true);
  assert.equal(upright, true);
  assert.deepEqual(await turnHint(t), { shown: true, covers: true, onTop: true, away: true }, 'upright: the hint over everything');
  const held = await t.page.evaluate(() => window.tolvenira.appMs());
  await pageFrames(t, 30);
  assert.equal(await t.page.evaluate(() => window.tolvenira.appMs()), held, "the app's clock holds behind the hint");
  // A child's touch on the hint reaches nothing under it.
  await t.tapCss(180, 400);
  await t.page.setViewport(PHONE_LANDSCAPE);
  await t.untilPage('the stage again', () => window.tolvenira.away(), (a) => a === false);
  const back = await t.dump();
  assert.equal(back.scene, menu.scene);
  assert.equal(back.frame, menu.frame, 'the same screen as before the turn');
  assert.equal((await turnHint(t)).shown, false);
  await t.untilPage('the clock running again', () => window.tolvenira.appMs(), (ms) => ms > held);
  assert.deepEqual(t.errors, []);
  await t.page.close();
});

// What the page asks of the browser on the first touch, recorded; `grant`
// says whether the browser gives the whole screen and the lock.
function recordWholeScreen(grant) {
  const calls = (window.wholeScreenCalls = []);
  Element.prototype.requestFullscreen = function requestFullscreen(options) {
    calls.push(`fullscreen ${options && options.navigationUI}`);
    return grant ? Promise.resolve() : Promise.reject(new TypeError('not allowed'));
  };
  const orientation = { lock: (o) => { calls.push(`lock ${o}`); return grant ? Promise.resolve() : Promise.reject(new Error('no')); } };
  Object.defineProperty(Screen.prototype, 'orientation', { configurable: true, get: () => orientation });
}

test('the first touch on a phone asks for the whole screen and landscape, and plays on where the browser says no', async () => {
  for (const grant of [true, false]) {
    const t = await openTablet(env, '?nosw&manualclock&seed=1',
      { viewport: PHONE_LANDSCAPE, before: (page) => page.evaluateOnNewDocument(recordWholeScreen, grant) });
    await t.start();
    const calls = await t.untilPage('the requests', () => window.wholeScreenCalls, (c) => c.length >= (grant ? 2 : 1));
    assert.deepEqual(calls, grant ? ['fullscreen hide', 'lock landscape'] : ['fullscreen hide'], `granted: ${grant}`);
    await t.step(6000);
    assert.equal((await t.dump()).label, 'awal', 'the app plays on');
    assert.deepEqual(t.errors, []);
    await t.page.close();
  }
});

test('from the navigation to the preloader no frame is black', async () => {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: TABLET, userAgent: (await env.browser.userAgent()).replace('Headless', '') });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.tracing.start({ screenshots: true, categories: ['disabled-by-default-devtools.screenshot'] });
  await page.goto(`${env.base}?nosw`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.tolvenira && window.tolvenira.phase() === 'waiting', { timeout: 60000 });
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
  const shots = trace.traceEvents.filter((e) => e.name === 'Screenshot').map((e) => e.args.snapshot);
  assert.ok(shots.length >= 2, `frames captured: ${shots.length}`);
  // The share of near-black pixels in each frame, measured in a page.
  const dark = await page.evaluate(async (frames) => Promise.all(frames.map(async (b64) => {
    const img = new Image();
    img.src = `data:image/jpeg;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const px = ctx.getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < px.length; i += 4) if (px[i] < 48 && px[i + 1] < 48 && px[i + 2] < 48) n++;
    return n / (px.length / 4);
  })), shots);
  assert.ok(Math.max(...dark) < 0.05, `near-black share per frame: ${dark.map((d) => d.toFixed(2)).join(' ')}`);
  await context.close();
});

test('the project\'s server sends the compressed copies with validators, and a repeat costs a 304', async () => {
  const get = (p, headers = {}) => new Promise((resolve, reject) => {
    http.get(`${env.base}${p}`, { headers }, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
  const raw = fs.readFileSync(path.join(site, 'tolvenira.wasm'));
  for (const [accept, encoding, decode] of [['br', 'br', zlib.brotliDecompressSync], ['gzip, deflate', 'gzip', zlib.gunzipSync], ['identity', undefined, (b) => b]]) {
    const r = await get('tolvenira.wasm', { 'accept-encoding': accept });
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], encoding, accept);
    assert.equal(r.headers['content-type'], 'application/wasm');
    assert.match(r.headers.vary, /Accept-Encoding/);
    assert.ok(decode(r.body).equals(raw), `${accept}: the module's own bytes`);
    if (encoding) assert.ok(r.body.length < raw.length * 0.5, `${accept}: ${r.body.length} of ${raw.length} bytes`);
    const again = await get('tolvenira.wasm', { 'accept-encoding': accept, 'if-none-match': r.headers.etag });
    assert.equal(again.status, 304, accept);
    assert.equal(again.body.length, 0);
  }
  const page = await get('', { 'accept-encoding': 'br' });
  const since = await get('', { 'accept-encoding': 'br', 'if-modified-since': page.headers['last-modified'] });
  assert.equal(since.status, 304);
});

test('the service worker keeps what the first visit fetched instead of fetching it again', async () => {
  const downloads = new Map();
  const server = await serve(site, 0, { onRequest: (p, status) => { if (status === 200) downloads.set(p, (downloads.get(p) ?? 0) + 1); } });
  const here = { ...env, base: `http://127.0.0.1:${server.address().port}/` };
  try {
    const t = await openTablet(here, '?manualclock&seed=1');
    await t.untilPage('the worker in charge', async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r && r.active && r.active.state;
    }, (s) => s === 'activated', 60000);
    const cached = await t.page.evaluate(async () => {
      const names = await caches.keys();
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : -1;
    });
    const list = JSON.parse(fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/FILES = (\[.*\]);/)[1]);
    assert.equal(cached, list.length, 'every file of the site is kept');
    const twice = [...downloads].filter(([, n]) => n > 1);
    assert.deepEqual(twice, [], 'no file came whole over the network twice');
    // The later parts of the bundle stream in after the start button, before
    // the worker registers: each came once, for the page, with no touch asked.
    const bundle = JSON.parse(fs.readFileSync(path.join(site, 'bundle.json'), 'utf8'));
    const came = [...downloads.keys()].map((p) => p.replace(/^\//, ''));
    for (const f of bundle.parts.flatMap((p) => p.files)) assert.ok(came.includes(f), `${f} never came`);
    const marks = await t.page.evaluate(() => window.tolvenira.marks());
    assert.ok(marks.loaded < marks.allParts, 'the start button came before the later parts');
    await t.page.close();
  } finally {
    await new Promise((r) => server.close(r));
  }
});

test('the grown-ups\' install button shows the browser\'s own prompt from the touch, and says how where there is none', async () => {
  const t = await manualTablet(env);
  await openArea(t);
  const message = async () => findElement((await t.dump()).elements, 'txt_pesanortu').text;
  // A browser without an install prompt (or that has not offered one yet).
  await t.tapElement('btn_pasang');
  assert.match(await message(), /menu browser/, 'how to install through the browser\'s menu');
  // The browser offers to install: the page keeps its prompt for the button.
  await t.page.evaluate(() => {
    window.installCalls = [];
    const offer = new Event('beforeinstallprompt', { cancelable: true });
    offer.prompt = () => { window.installCalls.push(navigator.userActivation.isActive ? 'prompt from a touch' : 'prompt'); return Promise.resolve(); };
    window.dispatchEvent(offer);
    window.installCalls.push(offer.defaultPrevented ? 'kept' : 'left to the browser');
  });
  await t.tapElement('btn_pasang');
  assert.deepEqual(await t.page.evaluate(() => window.installCalls), ['kept', 'prompt from a touch']);
  assert.match(await message(), /Instal/);
  // A prompt is shown once; the next touch says how instead.
  await t.tapElement('btn_pasang');
  assert.deepEqual(await t.page.evaluate(() => window.installCalls), ['kept', 'prompt from a touch']);
  assert.match(await message(), /menu browser/);
  assert.deepEqual(t.errors, []);
  await t.page.close();
});
