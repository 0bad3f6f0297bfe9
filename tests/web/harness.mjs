// The browser tests' fixture: Debian's Chromium driven by puppeteer-core, the
// built site served on loopback, and the page loaded as a touch tablet
// (landscape 1280 x 800 at device pixel ratio 2, touch events). Touches go
// through the browser's own input pipeline (CDP Input.dispatchTouchEvent).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../../tools/serve-site.mjs';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const site = process.env.TOLVENIRA_SITE ?? path.join(root, 'build-web/site');
export const TABLET = { width: 1280, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

// Chromium from TOLVENIRA_CHROMIUM, else the first of the usual names on PATH.
export function findChromium() {
  if (process.env.TOLVENIRA_CHROMIUM) return process.env.TOLVENIRA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v "$0"', name], { encoding: 'utf8' }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no Chromium on PATH (apt-get install chromium, or set TOLVENIRA_CHROMIUM)');
}

// `extraArgs`: more of Chromium's switches (the fake microphone).
export async function startBrowser(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenira-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--autoplay-policy=user-gesture-required', ...extraArgs];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, defaultViewport: null, protocolTimeout: 120000 });
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, server, base,
    async close() {
      await browser.close();
      await new Promise((r) => server.close(r));
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the app as a tablet, in a browser context of its own (its own
// storage and caches); `query` is added to the address. The browser says its
// language is `language` (Indonesian unless told), so the first start is in it.
export async function openTablet(env, query = '', { viewport = TABLET, before, language = 'id-ID' } = {}) {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  page.once('close', () => context.close().catch(() => {}));
  await page.emulate({ viewport, userAgent: (await env.browser.userAgent()).replace('Headless', '') });
  const errors = [], consoleErrors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  await page.evaluateOnNewDocument((tag) => {
    Object.defineProperty(navigator, 'language', { get: () => tag });
    Object.defineProperty(navigator, 'languages', { get: () => [tag] });
  }, language);
  if (before) await before(page);
  await page.goto(`${env.base}${query}`, { waitUntil: 'load' });
  const cdp = await page.createCDPSession();
  return new Tablet(page, cdp, errors, consoleErrors);
}

export class Tablet {
  constructor(page, cdp, errors, consoleErrors = []) {
    this.page = page;
    this.cdp = cdp;
    this.errors = errors;
    this.consoleErrors = consoleErrors;  // the console's error lines
  }

  async dump() { return JSON.parse(await this.page.evaluate(() => window.tolvenira.dump())); }
  async phase() { return this.page.evaluate(() => window.tolvenira && window.tolvenira.phase()); }

  // Waits until `fn(dump)` holds; fails after `ms` with the last dump's scene and label.
  async until(what, fn, ms = 20000) {
    const end = Date.now() + ms;
    let d = null;
    for (;;) {
      d = await this.dump();
      if (fn(d)) return d;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; at ${d.scene} / ${d.label ?? d.current_label} frame ${d.frame}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // Waits until `ok` holds for what `fn` returns in the page; fails after `ms` with the last value.
  async untilPage(what, fn, ok, ms = 20000) {
    const end = Date.now() + ms;
    for (;;) {
      const v = await this.page.evaluate(fn);
      if (ok(v)) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last ${JSON.stringify(v)}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // A minute: the main-menu test loads a page per control at once.
  async untilPhase(want, ms = 60000) {
    const end = Date.now() + ms;
    while ((await this.phase()) !== want) {
      if (Date.now() > end) throw new Error(`page never reached ${want}: ${this.errors.join('; ')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // CSS pixels of a design point, through the page's own letterbox.
  async cssPoint(x, y) {
    return this.page.evaluate((dx, dy) => {
      const c = document.getElementById('stage');
      const r = c.getBoundingClientRect();
      const b = window.tolvenira.letterbox(), ratio = c.width / Math.max(1, r.width);
      return [r.left + (b.offX + dx * b.scale) / ratio, r.top + (b.offY + dy * b.scale) / ratio];
    }, x, y);
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y, id]) => ({ x, y, id: id ?? 0 })) });
  }

  // A finger down and up at a page point (CSS pixels).
  async tapCss(x, y, holdMs = 60) {
    await this.touch('touchStart', [[x, y]]);
    await new Promise((r) => setTimeout(r, holdMs));
    await this.touch('touchEnd', []);
  }

  async tapDesign(x, y) { const [cx, cy] = await this.cssPoint(x, y); await this.tapCss(cx, cy); }

  // A finger on the centre of a named element of the dump.
  async tapElement(name, dump) {
    const d = dump ?? await this.dump();
    const e = findElement(d.elements, name);
    if (!e) throw new Error(`no element ${name} on ${d.scene} / ${d.label ?? d.current_label}`);
    await this.tapDesign(e.x + e.width / 2, e.y + e.height / 2);
  }

  // Taps the start button once loading is done: the child's first touch.
  // Then waits for the bundle's later parts too (a test's script or dump
  // expects every screen to play at once), unless `streaming`.
  async start({ streaming = false } = {}) {
    await this.untilPhase('waiting');
    const box = await (await this.page.$('#start')).boundingBox();
    await this.tapCss(box.x + box.width / 2, box.y + box.height / 2);
    await this.untilPhase('playing');
    // (A build from before the bundle came in parts has its whole bundle by now.)
    if (!streaming) await this.untilPage('every part of the bundle', () => !window.tolvenira.partsArrived || 'allParts' in window.tolvenira.marks(), (v) => v, 60000);
  }

  async toMainMenu() {
    await this.start();
    return this.until('the main menu', (d) => d.label === 'awal' && pressable(findElement(d.elements, 'btn_mulaibelajar')), 30000);
  }
}

export function findElement(list, name) {
  for (const e of list) {
    if (e.name === name) return e;
    if (e.children) {
      const c = findElement(e.children, name);
      if (c) return c;
    }
  }
  return null;
}

export function pressable(e) { return !!e && e.visible && e.events.includes('press'); }

// ------------------------------------------------------------------ the desktop driver beside the page

export const driverBinary = process.env.TOLVENIRA_BINARY ?? path.join(root, 'build/tolvenira');

// Runs the native headless driver on `script` (seed 1, as the pages below)
// and returns every dump it printed.
export function driverDumps(script) {
  const out = execFileSync(driverBinary, ['--headless', '--seed', '1'], { input: script, encoding: 'utf8', maxBuffer: 64 << 20 });
  return out.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

// The manual clock: the page's app time moves only when a test steps it, so a
// page and the driver can be compared at the same moment.
Tablet.prototype.step = async function step(ms) {
  await this.page.evaluate((n) => window.tolvenira.step(n), ms);
};

// Opens a page on the manual clock with seed 1, touches the start button and
// steps through the opening to the main menu (6 s, as the driver's `wait 6000`).
export async function manualTablet(env, options = {}) {
  const t = await openTablet(env, `?nosw&manualclock&seed=1${options.query ?? ''}`, options);
  await t.start();
  await t.step(6000);
  const d = await t.dump();
  if (d.label !== 'awal') throw new Error(`not at the main menu after the opening: ${d.scene} / ${d.label}`);
  return t;
}

// ------------------------------------------------------------------ on the manual clock

export async function stepUntil(t, what, fn) {
  for (let i = 0; i < 100; ++i) {
    const d = await t.dump();
    if (fn(d)) return d;
    await t.step(100);
  }
  const d = await t.dump();
  throw new Error(`never reached ${what}: at ${d.scene} / ${d.label}`);
}

export async function press(t, name, ms = 100) {
  await t.tapElement(name);
  await t.step(ms);
}

// From the main menu to the grown-ups' overview: a finger held on the about
// screen's plaque for three seconds.
export async function openArea(t) {
  await press(t, 'btn_tentang', 1000);
  if ((await t.dump()).scene !== 'tentang pembuat') throw new Error('the about screen did not open');
  const d = await t.dump();
  const e = findElement(d.elements, 'btn_papantentang');
  const [x, y] = await t.cssPoint(e.x + e.width / 2, e.y + e.height / 2);
  await t.touch('touchStart', [[x, y]]);
  await t.step(3100);
  await t.touch('touchEnd', []);
  await t.step(100);
  if ((await t.dump()).label !== 'ringkasan') throw new Error('the grown-ups\' area did not open');
}

// The centre of a named element in a dump, for a finger or the driver's down/up.
export function centreOf(dump, name) {
  const e = findElement(dump.elements, name);
  if (!e) throw new Error(`no element ${name} on ${dump.scene} / ${dump.label ?? dump.current_label}`);
  return [e.x + e.width / 2, e.y + e.height / 2];
}
