// The web edition's figures, in headless Chromium on this machine:
//   node bench/web_bench.mjs [RUNS]      (after bash tools/web.sh --build-only)
//   node bench/web_bench.mjs first-minutes [RUNS] [OTHER_SITE [OTHER_SERVER]]
//        what a family meets first (a slow first visit, a repeat visit, the
//        renderer's memory, the smallest touch target), interleaved with
//        another build of the site (say the one before a change) when given,
//        served by its own tools/serve-site.mjs.
//   node bench/web_bench.mjs touch-targets
//        the smallest touch target alone (from the desktop driver's dumps).
//   node bench/web_bench.mjs holds [RUNS]
//        how long a screen a touch opens waits for its pictures to be decoded,
//        on the real clock, at full speed and with the CPU 4 times slower.
//   node bench/web_bench.mjs memory [RUNS] [OTHER_SITE [OTHER_SERVER]]
//        the renderer's memory over a blank page: the main menu at DPR 2 and
//        3, and the most over every stop of the tour (each played from launch
//        in a page of its own) at DPR 2, with the pictures held against their
//        budget, and the five highest stops; the two builds alternating.
// first-visit bytes (gzip -9, as a compressing server sends them), the
// WebAssembly's size, start-up beside a blank page's first paint, CPU and
// memory on the main menu beside the desktop app's, and the work of each drawn
// frame on the busiest screens.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { driverBinary, driverDumps, findElement, manualTablet, openTablet, site, startBrowser } from '../tests/web/harness.mjs';
import { serve } from '../tools/serve-site.mjs';

const firstMinutesMode = process.argv[2] === 'first-minutes';
const touchTargetsMode = process.argv[2] === 'touch-targets';
const memoryMode = process.argv[2] === 'memory';
const holdsMode = process.argv[2] === 'holds';
const runs = Number(process.argv[firstMinutesMode || memoryMode || holdsMode ? 3 : 2] ?? 3);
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

// ------------------------------------------------------------------ the first minutes
// Slow mobile data as the browser's own emulation has it (562 ms latency,
// 1.47 Mbit/s down, 675 kbit/s up) and a CPU four times slower.
const SLOW_4G = { offline: false, latency: 562, downloadThroughput: 1.47e6 / 8, uploadThroughput: 675e3 / 8 };

// A site served for counting: every answer's status and body bytes.
async function countedServer(dir, serverModule) {
  const { serve: serveIt } = await import(serverModule);
  const answers = [];
  const server = await serveIt(dir, 0, { onRequest: (p, status, bytes) => answers.push({ p, status, bytes }) });
  // A server without the counting hook (an older build's): bytes at the socket.
  let sent = 0;
  server.on('connection', (socket) => {
    const write = socket.write.bind(socket);
    socket.write = (chunk, ...rest) => { sent += chunk.length ?? Buffer.byteLength(chunk); return write(chunk, ...rest); };
  });
  return { server, base: `http://127.0.0.1:${server.address().port}/`, answers, sent: () => sent };
}

// The first frame that is not the page's plain cream (the preloader, or a
// black canvas) nor the browser's white before the page paints, and the first
// mostly black one, in ms from navigation, from the browser's own screenshots.
async function firstFrames(page, trace) {
  const events = trace.traceEvents;
  const nav = events.find((e) => e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame);
  const shots = events.filter((e) => e.name === 'Screenshot').sort((a, b) => a.ts - b.ts);
  if (!nav || !shots.length) return { nonCream: NaN, black: NaN };
  const kinds = await page.evaluate(async (frames) => Promise.all(frames.map(async (b64) => {
    const img = new Image();
    img.src = `data:image/jpeg;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    [c.width, c.height] = [img.width, img.height];
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const px = ctx.getImageData(0, 0, c.width, c.height).data;
    let cream = 0, white = 0, black = 0;
    const near = (i, r, g, b) => Math.abs(px[i] - r) < 12 && Math.abs(px[i + 1] - g) < 12 && Math.abs(px[i + 2] - b) < 12;
    for (let i = 0; i < px.length; i += 4) {
      if (near(i, 0xfd, 0xf1, 0xd6)) cream++;
      else if (near(i, 0xff, 0xff, 0xff)) white++;
      else if (px[i] < 48 && px[i + 1] < 48 && px[i + 2] < 48) black++;
    }
    const n = px.length / 4;
    return black / n > 0.5 ? 'black' : cream / n > 0.97 || white / n > 0.97 ? 'plain' : 'drawn';
  })), shots.map((s) => s.args.snapshot));
  const at = (kind) => {
    const i = kinds.findIndex((k) => kind.includes(k));
    return i < 0 ? NaN : (shots[i].ts - nav.ts) / 1000;
  };
  return { nonCream: at(['black', 'drawn']), black: at(['black']) };
}

async function slowFirstVisit(env, site) {
  const ctx = await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.emulate({ viewport: { width: 1280, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
    userAgent: (await env.browser.userAgent()).replace('Headless', '') });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const sentBefore = site.sent();
  await page.tracing.start({ screenshots: true, categories: ['disabled-by-default-devtools.screenshot', 'blink.user_timing', 'loading'] });
  await page.goto(site.base, { waitUntil: 'load', timeout: 180000 });
  await page.waitForFunction(() => window.tolvenira && window.tolvenira.phase() === 'waiting', { timeout: 180000, polling: 100 });
  const marks = await page.evaluate(() => window.tolvenira.marks());
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
  // The worker in charge: everything the first visit makes the server send.
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r && r.active && r.active.state === 'activated';
  }, { timeout: 180000, polling: 200 });
  const bytes = site.sent() - sentBefore;
  const { nonCream, black } = await firstFrames(page, trace);
  // The next visit, from the worker's cache, on the same slow CPU.
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.tolvenira && window.tolvenira.phase() === 'waiting', { timeout: 60000, polling: 50 });
  const next = await page.evaluate(() => window.tolvenira.marks());
  await ctx.close();
  return { start: marks.loaded, bytes, nonCream, black, again: next.loaded, next };
}

// Repeat visits at 4x slower CPU, many of them, alternating between the
// builds: each build's page is installed once (its worker in charge), then
// reloaded in turn; the start button's time from navigation, from the worker's
// cache, unthrottled network (what a repeat visit costs the page itself).
async function repeatVisits(env, sites, visits) {
  const pages = [];
  for (const [name, s] of sites) {
    const ctx = await env.browser.createBrowserContext();
    const page = await ctx.newPage();
    await page.emulate({ viewport: { width: 1280, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
      userAgent: (await env.browser.userAgent()).replace('Headless', '') });
    const cdp = await page.createCDPSession();
    await page.goto(s.base, { waitUntil: 'load' });
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r && r.active && r.active.state === 'activated';
    }, { timeout: 180000, polling: 200 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    pages.push({ name, ctx, page, times: [] });
  }
  for (let i = 0; i < visits; ++i) {
    for (const p of i % 2 ? [...pages].reverse() : pages) {
      await p.page.reload({ waitUntil: 'load' });
      await p.page.waitForFunction(() => window.tolvenira && window.tolvenira.phase() === 'waiting', { timeout: 60000, polling: 20 });
      p.times.push((await p.page.evaluate(() => window.tolvenira.marks())).loaded);
    }
  }
  for (const p of pages) {
    console.log(`${p.name}, ${visits} repeat visits at 4x slower CPU (alternating): start button median ${ms(median(p.times))}, ${range(p.times)}`);
    await p.ctx.close();
  }
  if (pages.length === 2) console.log(`repeat visit, this build over the other (medians): ${(median(pages[0].times) / median(pages[1].times)).toFixed(2)}`);
}

// The renderer's resident memory (the largest renderer's), and a blank page's
// in the same browser, at a tablet's size at `dpr`.
const tabletAt = (dpr) => ({ width: 1280, height: 800, deviceScaleFactor: dpr, isMobile: true, hasTouch: true, isLandscape: true });
const rendererRss = async (env) => Math.max(...(await cpuOver(env, 0.2)).renderers.map(rssKiB)) / 1024;
async function blankPageRss(env, viewport, blankBase) {
  const ctx = await env.browser.createBrowserContext();
  const blank = await ctx.newPage();
  await blank.setViewport(viewport);
  await blank.goto(`${blankBase}blank.html`);
  const rss = await rendererRss(env);
  await ctx.close();
  return rss;
}

// The renderer's resident memory on the main menu at `dpr`, beside a blank page's.
async function menuMemory(env, base, dpr, blankBase) {
  const viewport = tabletAt(dpr);
  const blankRss = await blankPageRss(env, viewport, blankBase);
  const t = await openTablet({ ...env, base }, '?nosw', { viewport });
  await t.toMainMenu();
  await t.page.waitForFunction(() => window.tolvenira.drawStats().picturesPending === 0, { timeout: 60000, polling: 100 });
  const menu = await rendererRss(env);
  const d = await t.page.evaluate(() => window.tolvenira.drawStats());
  await t.page.close();
  return { blank: blankRss, menu, art: { bytes: d.artBytes, budget: d.artBudget, ahead: d.artAhead } };
}

// The renderer's memory over a blank page on every stop of the tour at `dpr`,
// each stop played from launch in a page of its own: the most, where, and the
// pictures held (the module's count, or the page's own in an older build)
// against their budget.
async function tourMemory(env, base, dpr, blankBase) {
  const viewport = tabletAt(dpr);
  const blankRss = await blankPageRss(env, viewport, blankBase);
  let stops = null, most = { over: 0 }, art = { bytes: 0 };
  const each = [];
  for (let i = 0; ; ++i) {
    const t = await openTablet({ ...env, base }, '?nosw&manualclock&seed=1', { viewport });
    await t.start();
    stops ??= await t.page.evaluate(() => window.tolvenira.tourStops());
    const [name, script] = stops[i];
    await t.page.evaluate((text) => window.tolvenira.script(text), script);
    await t.page.waitForFunction(() => window.tolvenira.drawStats().picturesPending === 0, { timeout: 60000, polling: 100 });
    await t.step(0);
    const rss = await rendererRss(env);
    const d = await t.page.evaluate(() => window.tolvenira.drawStats());
    await t.page.close();
    if (rss - blankRss > most.over) most = { over: rss - blankRss, rss, name };
    const held = d.artPeak ?? d.artBytes;
    each.push({ name, over: rss - blankRss, held });
    if (held > art.bytes) art = { bytes: held, budget: d.artBudget, ahead: d.artAhead, where: name };
    if (i + 1 === stops.length) break;
  }
  const highest = each.sort((a, b) => b.over - a.over).slice(0, 5);
  return { blank: blankRss, most, art, stops: stops.length, highest };
}

async function memory(env, blankBase) {
  const sites = [['this build', { base: env.base }]];
  const other = process.argv[4];
  if (other) sites.push(['the other build', await countedServer(other, process.argv[5] ? path.resolve(process.argv[5]) : '../tools/serve-site.mjs')]);
  const mb = (b) => `${(b / 1048576).toFixed(1)} MiB`;
  // An older build's page counts its budget alone, without the allowance ahead.
  const budget = (a) => `${mb(a.budget)}${a.ahead ? ` (+ ${mb(a.ahead)} ahead)` : ''}`;
  for (let i = 0; i < runs; ++i) {
    for (const [name, s] of (i % 2 ? [...sites].reverse() : sites)) {
      for (const dpr of [2, 3]) {
        const m = await menuMemory(env, s.base, dpr, blankBase);
        console.log(`${name}, main menu at DPR ${dpr}: renderer RSS ${m.menu.toFixed(0)} MB, a blank page's ${m.blank.toFixed(0)} MB (${(m.menu - m.blank).toFixed(0)} MB over it); `
          + `pictures held ${mb(m.art.bytes)}, budget ${budget(m.art)}`);
      }
      const tour = await tourMemory(env, s.base, 2, blankBase);
      console.log(`${name}, every tour stop (${tour.stops}) at DPR 2: the most ${tour.most.over.toFixed(0)} MB over a blank page (${tour.most.rss.toFixed(0)} MB, ${tour.most.name}); `
        + `pictures held at most ${mb(tour.art.bytes)} (${tour.art.where}), budget ${budget(tour.art)}`);
      console.log(`${name}, the highest tour stops at DPR 2 over a blank page: `
        + tour.highest.map((h) => `${h.name} ${h.over.toFixed(0)} MB (pictures ${mb(h.held)})`).join(', '));
    }
  }
  for (const [, s] of sites) if (s.server) s.server.close();
}

// The smallest control a child touches, in CSS px, on an 800 x 360 phone whose
// browser bar takes 56 px (a stage 304 px high) and in full screen, over every
// screen of the tour (the page fits the stage by the same letterbox rule): the
// short side of where a finger finds it (its grown hit area, on the stage;
// TouchTargets in tests/ holds the screens a child sees to it whole), and the
// smallest drawn: the least over every screen, then the screens a child
// sees and the grown-ups' area with its progress page each on their own
// (TouchTargets holds them all to a whole target, so no grown box claims
// more than a finger reaches).
async function smallestTarget() {
  // The tour's stops as the page has them (the driver's own table).
  const t = await openTablet(env, '?nosw&manualclock&seed=1');
  await t.start();
  const stops = await t.page.evaluate(() => window.tolvenira.tourStops());
  await t.page.close();
  const none = () => ({ side: Infinity, where: '' });
  const least = { all: { hit: none(), drawn: none() }, child: { hit: none(), drawn: none() }, grownUps: { hit: none(), drawn: none() } };
  const keep = (kept, side, where) => { if (side < kept.side) [kept.side, kept.where] = [side, where]; };
  for (const [name, steps] of stops) {
    if (!steps) continue;
    const d = driverDumps(`${steps}\ndump\n`).at(-1);
    const kept = [least.all, least[['ruang orang tua', 'kemajuan'].includes(d.scene) ? 'grownUps' : 'child']];
    const walk = (list) => {
      for (const e of list) {
        if (e.visible && e.events?.some((k) => ['press', 'release', 'click', 'touch', 'tap'].includes(k)) && e.width > 0 && e.height > 0) {
          // A balloon floating in from the edge is measured whole, as drawn.
          const h = e.hit ?? e, drawn = Math.min(e.width, e.height);
          const side = e.runtime ? drawn
            : Math.min(Math.min(h.x + h.width, 800) - Math.max(h.x, 0), Math.min(h.y + h.height, 480) - Math.max(h.y, 0));
          for (const k of kept) {
            keep(k.hit, side, `${e.name}, drawn ${e.width}x${e.height}, on ${name}`);
            keep(k.drawn, drawn, `${e.name} on ${name}`);
          }
        }
        walk(e.children ?? []);
      }
    };
    walk(d.elements);
  }
  const css = (units, w, h) => (units * Math.min(w / 800, h / 480)).toFixed(1);
  for (const [who, { hit, drawn }] of [['over every screen', least.all], ['a child touches', least.child], ['in the grown-ups\' area', least.grownUps]]) {
    console.log(`smallest touch target ${who}: ${hit.side} design units (${hit.where}): ${css(hit.side, 800, 304)} CSS px on an 800x360 phone `
      + `under a 56 px bar, ${css(hit.side, 800, 360)} px in full screen; the smallest drawn ${drawn.side} units (${drawn.where}), ${css(drawn.side, 800, 304)} CSS px`);
  }
}

async function firstMinutes(env, blankBase) {
  const sites = [['this build', await countedServer(site, '../tools/serve-site.mjs')]];
  const other = process.argv[4];
  if (other) sites.push(['the other build', await countedServer(other, process.argv[5] ? path.resolve(process.argv[5]) : '../tools/serve-site.mjs')]);
  // First, in a browser that has not yet played the slow visits (after them the
  // same pages start about twice as slowly here).
  await repeatVisits(env, sites, 10);
  const figures = new Map(sites.map(([name]) => [name, []]));
  for (let i = 0; i < runs; ++i) {
    for (const [name, s] of (i % 2 ? [...sites].reverse() : sites)) figures.get(name).push(await slowFirstVisit(env, s));
  }
  for (const [name, list] of figures) {
    const f = (key) => list.map((x) => x[key]);
    const black = f('black').filter((x) => !Number.isNaN(x));
    console.log(`${name}, first visit on slow 4G, CPU 4x slower: start button at ${range(f('start'))}; first non-cream frame at ${range(f('nonCream'))} `
      + `(${black.length ? `black at ${range(black)}` : 'never black'}); `
      + `${range(f('bytes'), (b) => `${(b / 1e6).toFixed(2)} MB`)} from the server (worker's downloads included); the next visit's start button at ${range(f('again'))}`);
    // Where the next visit's time goes: the page's marks, in ms from navigation (medians).
    const steps = ['module', 'appStart', 'firstPart', 'soundReady', 'firstFrame', 'loaded'].filter((k) => list.length && list.every((x) => k in x.next));
    if (steps.length) console.log(`${name}, the next visit's marks (medians): ${steps.map((k) => `${k} ${ms(median(list.map((x) => x.next[k])))}`).join(', ')}`);
  }
  for (const dpr of [2, 3]) {
    for (const [name, s] of sites) {
      const m = await menuMemory(env, s.base, dpr, blankBase);
      console.log(`${name}, main menu at DPR ${dpr}: renderer RSS ${m.menu.toFixed(0)} MB, a blank page's ${m.blank.toFixed(0)} MB (${(m.menu - m.blank).toFixed(0)} MB over it)`);
    }
  }
  await smallestTarget();
  for (const [, s] of sites) s.server.close();
}

const blankDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenira-blank-'));
fs.writeFileSync(path.join(blankDir, 'blank.html'), '<!doctype html><title>blank</title><div style="width:10px;height:10px;background:#fdf1d6"></div>');
const blankServer = await serve(blankDir, 0);
const env = await startBrowser();
const blankBase = `http://127.0.0.1:${blankServer.address().port}/`;
try {
  if (firstMinutesMode) await firstMinutes(env, blankBase);
  else if (touchTargetsMode) await smallestTarget();
  else if (memoryMode) await memory(env, blankBase);
  else if (holdsMode) await holds(env);
  else await everyFigure();
} finally {
  await env.close();
  blankServer.close();
  fs.rmSync(blankDir, { recursive: true, force: true });
}

// A touch on each of the main menu's ways on, in a page of its own, on the
// real clock: the drawings that waited for a picture in the 6 s after it, and
// how long they waited (the screen's first drawing came that much later).
async function holds(env) {
  const ways = [['btn_tentang', 'about'], ['btn_mulaibelajar', 'lessons (after the transition)'],
    ['btn_bermain', 'games (after the transition)'], ['btn_safari', 'safari (after the transition)'], ['btn_facebook', 'the grown-ups\' check']];
  for (const rate of [1, 4]) {
    const waits = [];
    for (let i = 0; i < runs; ++i) {
      for (const [control, what] of ways) {
        const t = await openTablet(env, '?nosw');
        await t.toMainMenu();
        await sleep(1000);
        await t.cdp.send('Emulation.setCPUThrottlingRate', { rate });
        const before = await t.page.evaluate(() => window.tolvenira.drawStats().heldDrawings);
        await t.tapElement(control);
        await sleep(6000 * Math.min(rate, 2));
        const d = await t.page.evaluate(() => window.tolvenira.drawStats());
        const mine = d.heldDrawings > before ? d.heldMs.slice(before - d.heldDrawings) : [];
        waits.push(...mine);
        console.log(`CPU ${rate}x, ${what}: ${d.heldDrawings - before} drawings waited ${mine.map((w) => ms(w)).join(', ') || '-'}; ${d.missedFrames} drawn lacking`);
        await t.page.close();
      }
    }
    console.log(`CPU ${rate}x: ${waits.length} waits, median ${waits.length ? ms(median(waits)) : 'n/a'}, longest ${waits.length ? ms(Math.max(...waits)) : 'n/a'}`);
  }
}

async function everyFigure() {
  sizes();
  await startup(env, blankBase);
  await mainMenu(env);
  // The desktop's window size, for a like-for-like figure.
  await mainMenu(env, { width: 1000, height: 600, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true });
  await desktopMenu();
  await busy(env);
}
