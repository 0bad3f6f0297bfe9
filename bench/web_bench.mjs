// The web edition's figures, in headless Chromium on this machine:
//   node bench/web_bench.mjs [RUNS]      (after bash tools/web.sh --build-only)
// first-visit bytes (gzip -9, as a compressing server sends them), the
// WebAssembly's size, start-up beside a blank page's first paint, CPU and
// memory on the main menu beside the desktop app's, and the work of each drawn
// frame on the busiest screens.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { driverBinary, findElement, manualTablet, openTablet, site, startBrowser } from '../tests/web/harness.mjs';
import { serve } from '../tools/serve-site.mjs';

const runs = Number(process.argv[2] ?? 3);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const ms = (v) => `${v.toFixed(0)} ms`;
const range = (xs, f = ms) => (xs.length ? `${f(Math.min(...xs))}–${f(Math.max(...xs))}` : 'n/a');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// ------------------------------------------------------------------ sizes
function sizes() {
  let raw = 0, gz = 0;
  const walk = (dir) => {
    for (const f of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, f.name);
      if (f.isDirectory()) walk(p);
      else {
        const b = fs.readFileSync(p);
        raw += b.length;
        gz += zlib.gzipSync(b, { level: 9 }).length;
      }
    }
  };
  walk(site);
  const wasm = fs.readFileSync(path.join(site, 'tolvenira.wasm'));
  console.log(`site: ${(raw / 1e6).toFixed(2)} MB, first visit ${(gz / 1e6).toFixed(2)} MB compressed (gzip -9)`);
  console.log(`WebAssembly: ${(wasm.length / 1024).toFixed(0)} KiB, ${(zlib.gzipSync(wasm, { level: 9 }).length / 1024).toFixed(0)} KiB compressed`);
}

// ------------------------------------------------------------------ CPU of processes
async function processCpu(env) {
  const cdp = await env.browser.target().createCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  return processInfo;
}
function rssKiB(pid) {
  try {
    const m = fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/);
    return m ? Number(m[1]) : 0;
  } catch (e) { return 0; }
}
async function cpuOver(env, seconds) {
  const a = await processCpu(env);
  await sleep(seconds * 1000);
  const b = await processCpu(env);
  const per = (type) => {
    let sum = 0;
    for (const p of b) if (!type || p.type === type) sum += p.cpuTime - (a.find((q) => q.id === p.id)?.cpuTime ?? 0);
    return sum / seconds;
  };
  return { renderer: per('renderer'), all: per(null), renderers: b.filter((p) => p.type === 'renderer').map((p) => p.id) };
}

// ------------------------------------------------------------------ start-up
// The page's marks (web/app.js), in ms from navigation: `firstFrame` the
// preloader's first drawing (it waits for its face and pictures, so it is the
// preloader whole), `loaded` the start button offered (every byte of the
// bundle read, the faces ready, the sound's graph made, the preloader on
// screen), `started` the touch on it, `menu` the first drawing of the main
// menu. The opening is what the app plays between the touch and the main
// menu: 5320 ms of the app's own time (`menuAppMs - startedAppMs`, the app's
// clock read at the touch itself and at the menu's frame). Start-up beyond
// the opening is everything else the child waits for: the loading before the
// touch, plus whatever wall time the touch-to-menu took beyond the opening's
// app time (frames that stalled past the clock's catch-up, the menu's own
// drawing). The wait for the child's touch itself is not counted.
const beyondOpening = (m) => m.loaded + (m.menu - m.started - (m.menuAppMs - m.startedAppMs));

async function visit(t) {
  await t.start();
  await t.page.waitForFunction(() => 'menu' in window.tolvenira.marks(), { timeout: 30000, polling: 50 });
  return t.page.evaluate(() => window.tolvenira.marks());
}

async function startup(env, blankBase) {
  const blank = [], first = [], loaded = [], beyond = [], menuWall = [], again = [];
  for (let i = 0; i < runs; ++i) {
    // A blank page's first paint, then the app's first visit, interleaved.
    const ctx = await env.browser.createBrowserContext();
    const bp = await ctx.newPage();
    await bp.goto(`${blankBase}blank.html`, { waitUntil: 'load' });
    await sleep(200);
    blank.push(await bp.evaluate(() => performance.getEntriesByType('paint').find((e) => e.name === 'first-paint')?.startTime ?? NaN));
    await ctx.close();
    const t = await openTablet(env, '');
    const m = await visit(t);
    first.push(m.firstFrame);
    loaded.push(m.loaded);
    beyond.push(beyondOpening(m));
    menuWall.push(m.menu - m.started);
    // The next visit, from the service worker's cache.
    await t.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
    });
    await t.page.reload({ waitUntil: 'load' });
    again.push(beyondOpening(await visit(t)));
    await t.page.close();
  }
  console.log(`blank page, first paint: ${range(blank)}`);
  console.log(`navigation to the preloader drawn (its first frame, whole): ${range(first)}`);
  console.log(`navigation to everything loaded (the start button offered): ${range(loaded)}`);
  console.log(`the touch to the main menu: ${range(menuWall)} (the opening is 5320 ms of app time)`);
  console.log(`start-up beyond the opening (loading, plus wall time past the opening's app time): ${range(beyond)}, median ${ms(median(beyond))}`);
  console.log(`the same on the next visit (the site from the service worker's cache): ${range(again)}, median ${ms(median(again))}`);
}

// ------------------------------------------------------------------ the main menu
async function mainMenu(env, viewport) {
  const t = await openTablet(env, '?nosw', viewport ? { viewport } : {});
  await t.toMainMenu();
  // Loading's idle work (the pictures and cues no screen asked for yet) done first.
  await t.page.waitForFunction(() => window.tolvenira.drawStats().picturesPending === 0 && window.tolvenira.sound().decoded === window.tolvenira.sound().cues, { timeout: 30000, polling: 100 });
  await sleep(1500);
  await t.page.evaluate(() => window.tolvenira.takeFrameWork());
  const cpu = await cpuOver(env, 5);
  const work = await t.page.evaluate(() => window.tolvenira.takeFrameWork());
  const rss = cpu.renderers.map(rssKiB).reduce((a, b) => Math.max(a, b), 0);
  await t.cdp.send('Performance.enable');
  const metrics = Object.fromEntries((await t.cdp.send('Performance.getMetrics').catch(() => ({ metrics: [] }))).metrics.map((x) => [x.name, x.value]));
  const mem = await t.page.evaluate(() => window.tolvenira.memory());
  const draw = await t.page.evaluate(() => window.tolvenira.drawStats());
  await t.page.close();
  const sorted = [...work].sort((a, b) => a - b);
  const size = viewport ? `${viewport.width}x${viewport.height} at DPR ${viewport.deviceScaleFactor}` : '1280x800 at DPR 2';
  console.log(`main menu (${size}): CPU ${(cpu.renderer * 1000).toFixed(0)} ms/s in the renderer, ${(cpu.all * 1000).toFixed(0)} ms/s all of Chromium; ${(work.length / 5).toFixed(1)} frames drawn per second, work per drawn frame median ${median(sorted).toFixed(2)} ms, max ${sorted.at(-1).toFixed(2)} ms`);
  console.log(`main menu memory: renderer RSS ${(rss / 1024).toFixed(0)} MB, JS heap ${((metrics.JSHeapUsedSize ?? 0) / 1e6).toFixed(1)} MB, WebAssembly memory ${(mem.wasmBytes / 1048576).toFixed(0)} MiB, pictures held ${(draw.artBytes / 1048576).toFixed(1)} MiB`);
}

// The desktop app on the same main menu: process CPU per second and peak memory.
async function desktopMenu() {
  if (!fs.existsSync(driverBinary)) return;
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1400x900x24', driverBinary, '--size', '1000x600'],
    { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  const findApp = (pid) => {
    for (const c of fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean)) {
      if (fs.readlinkSync(`/proc/${c}/exe`) === fs.realpathSync(driverBinary)) return Number(c);
      const deeper = findApp(Number(c));
      if (deeper) return deeper;
    }
    return 0;
  };
  try {
    await sleep(7500);
    const pid = findApp(child.pid);
    if (!pid) throw new Error('the desktop app did not start');
    const ticks = () => { const f = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' '); return Number(f[11]) + Number(f[12]); };
    const hz = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
    const a = ticks();
    await sleep(5000);
    const cpu = (ticks() - a) / hz / 5;
    const peak = Number(fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmHWM:\s+(\d+)/)[1]);
    console.log(`desktop app, main menu (1000x600, Xvfb, software GL): CPU ${(cpu * 1000).toFixed(0)} ms/s, peak memory ${(peak / 1024).toFixed(0)} MB`);
  } finally {
    child.kill('SIGTERM');
  }
}

// ------------------------------------------------------------------ the busiest screens
async function busy(env) {
  const screens = [
    ['the fathah drive', ['btn_safari', 5000, 'btn_safarifathah', 8000]],
    ['the balloons', ['btn_balon', 500, 'btn_gelembung', 2500]],
    ['the word game while dragging', ['btn_bermain', 5000, 'btn_bermain5', 500, 'btn_lat6mulai', 400], 'drag'],
    ['writing letters', ['btn_mulaibelajar', 5000, 'btn_tulishuruf', 200, 'btn_tulisjim', 200], 'trace'],
  ];
  for (const [name, steps, drag] of screens) {
    const t = await manualTablet(env);
    for (const s of steps) {
      if (typeof s === 'number') await t.step(s);
      else await t.tapElement(s);
    }
    await t.page.evaluate(() => window.tolvenira.clock('real'));
    await sleep(500);
    await t.page.evaluate(() => window.tolvenira.takeFrameWork());
    const cpuRun = cpuOver(env, 3);
    if (drag === 'trace') {
      // A finger following the strokes of one letter after another for the three seconds, the ink trail behind it.
      const end = Date.now() + 2900;
      while (Date.now() < end) {
        const d = await t.dump();
        if (!d.trace || d.trace.done) { await sleep(50); continue; }
        for (const s of d.trace.strokes.slice(d.trace.current)) {
          const pts = [s.points[0]];
          for (let i = 1; i < s.points.length; ++i) {
            const [ax, ay] = s.points[i - 1], [bx, by] = s.points[i];
            const n = Math.max(1, Math.ceil(Math.hypot(bx - ax, by - ay) / 4));
            for (let k = 1; k <= n; ++k) pts.push([ax + (bx - ax) * k / n, ay + (by - ay) * k / n]);
          }
          await t.touch('touchStart', [await t.cssPoint(...pts[0])]);
          for (const p of pts.slice(1)) {
            await t.touch('touchMove', [await t.cssPoint(...p)]);
            await sleep(8);
          }
          await t.touch('touchEnd', []);
        }
      }
    } else if (drag) {
      // A finger dragging the first tile around in circles for the three seconds.
      const d = await t.dump();
      const tile = d.elements.find((e) => e.visible && e.events.includes('press') && /huruf|tile|kotak/.test(e.name)) ??
        d.elements.find((e) => e.visible && e.events.includes('press'));
      const [x0, y0] = await t.cssPoint(tile.x + tile.width / 2, tile.y + tile.height / 2);
      await t.touch('touchStart', [[x0, y0]]);
      const end = Date.now() + 2900;
      for (let k = 0; Date.now() < end; ++k) {
        await t.touch('touchMove', [[x0 + 120 * Math.cos(k / 8), y0 + 60 * Math.sin(k / 8)]]);
        await sleep(8);
      }
      await t.touch('touchEnd', []);
    }
    const cpu = await cpuRun;
    const work = await t.page.evaluate(() => window.tolvenira.takeFrameWork());
    await t.page.close();
    const sorted = [...work].sort((a, b) => a - b);
    const p95 = sorted[Math.floor(sorted.length * 0.95)] ?? 0;
    console.log(`${name}: ${(work.length / 3).toFixed(0)} frames drawn per second, work per drawn frame median ${median(sorted)?.toFixed(2)} ms, p95 ${p95.toFixed(2)} ms, max ${(sorted.at(-1) ?? 0).toFixed(2)} ms; renderer CPU ${(cpu.renderer * 1000 / 60).toFixed(2)} ms per 60 Hz frame (${(cpu.all * 1000 / 60).toFixed(2)} all of Chromium)`);
  }
}

const blankDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenira-blank-'));
fs.writeFileSync(path.join(blankDir, 'blank.html'), '<!doctype html><title>blank</title><div style="width:10px;height:10px;background:#fdf1d6"></div>');
const blankServer = await serve(blankDir, 0);
const env = await startBrowser();
try {
  sizes();
  await startup(env, `http://127.0.0.1:${blankServer.address().port}/`);
  await mainMenu(env);
  // The desktop's window size, for a like-for-like figure.
  await mainMenu(env, { width: 1000, height: 600, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true });
  await desktopMenu();
  await busy(env);
} finally {
  await env.close();
  blankServer.close();
  fs.rmSync(blankDir, { recursive: true, force: true });
}
