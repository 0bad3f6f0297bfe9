// The web edition's sound figures, in headless Chromium, for one build or two
// side by side (their runs interleaved in one browser, so that the machine's
// load falls on both alike):
//   node bench/web_sound_bench.mjs [RUNS] [SITE [SITE]]    (default: build-web/site)
// - touch to sound: a finger on a syllable card in a silent lesson to the
//   first non-zero sample reaching the output. A probe worklet, put by the
//   benchmark in front of the page's audio output, finds that sample's frame;
//   the context's output timestamp turns it into the page's time, output
//   latency included (the closest the browser reports to the speaker).
//   The last build is timed again with the page's audio worklets hidden from
//   it (the probe keeps its own), so that its mixer runs on the page's thread.
// - memory: the renderer process on the main menu at DPR 2 and 3 once every
//   cue and picture the page loads in idle time is in, beside a blank page's
//   renderer.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { centreOf, manualTablet, openTablet, site as defaultSite, startBrowser, Tablet } from '../tests/web/harness.mjs';

// Builds from before the page told its letterbox: the design centred and fitted, as they drew it.
const pageLetterbox = Tablet.prototype.cssPoint;
Tablet.prototype.cssPoint = async function cssPoint(x, y) {
  if (await this.page.evaluate(() => typeof window.tolvenira.letterbox === 'function')) return pageLetterbox.call(this, x, y);
  return this.page.evaluate((dx, dy) => {
    const r = document.getElementById('stage').getBoundingClientRect();
    const scale = Math.min(r.width / 800, r.height / 480);
    return [r.left + (r.width - 800 * scale) / 2 + dx * scale, r.top + (r.height - 480 * scale) / 2 + dy * scale];
  }, x, y);
};
import { serve } from '../tools/serve-site.mjs';

const runs = Number(process.argv[2] ?? 5);
const sites = process.argv.slice(3).length ? process.argv.slice(3) : [defaultSite];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs, digits = 1) => `median ${median(xs).toFixed(digits)}, ${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)}`;

// Runs in the page before its own scripts: every connection to an audio
// context's output goes through a tap that a probe worklet listens to.
function installProbe(hideWorklets) {
  const Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  const workletOf = Object.getOwnPropertyDescriptor(BaseAudioContext.prototype, 'audioWorklet').get;
  const WorkletNode = window.AudioWorkletNode;
  const probeCode = `registerProcessor('bench-probe', class extends AudioWorkletProcessor {
    constructor() { super(); this.armed = false; this.last = -1;
      this.port.onmessage = (e) => { if (e.data === 'arm') this.armed = true; else this.port.postMessage({ last: this.last, now: currentFrame }); }; }
    process(inputs) {
      const chans = inputs[0] || [];
      if (!chans.length) return true;
      for (let i = 0; i < chans[0].length; ++i) {
        let loud = false;
        for (const c of chans) if (c[i] !== 0) { loud = true; break; }
        if (!loud) continue;
        this.last = currentFrame + i;
        if (this.armed) { this.armed = false; this.port.postMessage({ onset: currentFrame + i }); }
      }
      return true;
    }
  });`;
  const connect = AudioNode.prototype.connect;
  window.__probe = { onset: null, answers: [] };
  class Probed extends Base {
    constructor(options) {
      super(options);
      const tap = this.createGain();
      connect.call(tap, this.destination);
      this.__tap = tap;
      const url = URL.createObjectURL(new Blob([probeCode], { type: 'text/javascript' }));
      workletOf.call(this).addModule(url).then(() => {
        const node = new WorkletNode(this, 'bench-probe', { numberOfOutputs: 0 });
        node.port.onmessage = (e) => {
          if ('onset' in e.data) {
            const ts = this.getOutputTimestamp();
            window.__probe.onset = ts.performanceTime + (e.data.onset / this.sampleRate - ts.contextTime) * 1000;
          } else {
            window.__probe.answers.push(e.data);
          }
        };
        connect.call(tap, node);
        window.__probe.node = node;
        window.__probe.ctx = this;
      });
    }
  }
  AudioNode.prototype.connect = function probedConnect(dest, ...rest) {
    if (dest instanceof AudioDestinationNode && dest.context.__tap && this !== dest.context.__tap) {
      return connect.call(this, dest.context.__tap, ...rest);
    }
    return connect.call(this, dest, ...rest);
  };
  window.AudioContext = Probed;
  window.webkitAudioContext = Probed;
  if (hideWorklets) {
    delete BaseAudioContext.prototype.audioWorklet;
    delete window.AudioWorkletNode;
  }
  // The finger's last down and up, in the page's time.
  window.__fingers = [];
  for (const type of ['pointerdown', 'pointerup']) {
    window.addEventListener(type, (e) => window.__fingers.push([type, e.timeStamp]), { capture: true });
  }
}

// Frames of the probe's silence so far (the output's frame now minus the last non-zero one).
async function silentMs(t) {
  return t.page.evaluate(async () => {
    const p = window.__probe;
    if (!p.node) return 0;
    const n = p.answers.length;
    p.node.port.postMessage('ask');
    while (p.answers.length === n) await new Promise((r) => setTimeout(r, 5));
    const a = p.answers.at(-1);
    return ((a.now - a.last) / p.ctx.sampleRate) * 1000;
  });
}

// `touches` fingers on the card in one page: the first plays a cue not yet
// whole, the rest a cue held whole. Each waits for the silence after the last.
async function touchToSound(env, touches, hideWorklets = false) {
  const t = await manualTablet(env, { before: (page) => page.evaluateOnNewDocument(installProbe, hideWorklets) });
  for (const s of ['btn_mulaibelajar', 5000, 'btn_belajar1', 3000, 'btn_ber1a', 500, 'btn_ber1b', 500]) {
    if (typeof s === 'number') await t.step(s);
    else await t.tapElement(s);
  }
  const [x, y] = centreOf(await t.dump(), 'mc_berbata1b');
  const got = [];
  for (let i = 0; i < touches; ++i) {
    for (const end = Date.now() + 20000; (await silentMs(t)) < 400;) {
      if (Date.now() > end) throw new Error('the lesson never fell silent');
      await sleep(50);
    }
    await t.step(1000);  // the app's clock past the last cue, so that the card speaks again
    await t.page.evaluate(() => { window.__probe.onset = null; window.__fingers = []; window.__probe.node.port.postMessage('arm'); });
    await t.tapDesign(x, y);
    const r = await t.untilPage('the syllable heard', () => ({ onset: window.__probe.onset, fingers: window.__fingers }), (v) => v.onset !== null);
    // From the finger's last event before the sound (the card speaks as it lifts).
    const before = r.fingers.filter(([, at]) => at <= r.onset).at(-1) ?? r.fingers[0];
    got.push({ ms: r.onset - before[1], on: before[0] });
  }
  const mixer = (await t.page.evaluate(() => window.tolvenira.sound())).mixer ?? 'none';
  await t.page.close();
  return got.map((g) => ({ ...g, mixer }));
}

function rssKiB(pid) {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]);
  } catch (e) { return 0; }
}
async function rendererMiB(env) {
  const cdp = await env.browser.target().createCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  return processInfo.filter((p) => p.type === 'renderer').map((p) => rssKiB(p.id)).reduce((a, b) => Math.max(a, b), 0) / 1024;
}

const tablet = (dpr) => ({ width: 1280, height: 800, deviceScaleFactor: dpr, isMobile: true, hasTouch: true, isLandscape: true });

async function menuMemory(env, dpr) {
  const t = await openTablet(env, '?nosw', { viewport: tablet(dpr) });
  await t.toMainMenu();
  await t.page.waitForFunction(() => window.tolvenira.drawStats().picturesPending === 0 && window.tolvenira.sound().decoded === window.tolvenira.sound().cues, { timeout: 60000, polling: 100 });
  await sleep(1500);
  const rss = await rendererMiB(env);
  const s = await t.page.evaluate(() => window.tolvenira.sound());
  await t.page.close();
  return { rss, sound: s };
}

async function blankMemory(env, base, dpr) {
  const ctx = await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.emulate({ viewport: tablet(dpr), userAgent: await env.browser.userAgent() });
  await page.goto(`${base}blank.html`, { waitUntil: 'load' });
  await sleep(1500);
  const rss = await rendererMiB(env);
  await ctx.close();
  return rss;
}

const blankDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenira-blank-'));
fs.writeFileSync(path.join(blankDir, 'blank.html'), '<!doctype html><title>blank</title><div style="width:10px;height:10px;background:#fdf1d6"></div>');
const blankServer = await serve(blankDir, 0);
const blankBase = `http://127.0.0.1:${blankServer.address().port}/`;
const env = await startBrowser();
const servers = [];
try {
  const builds = [];
  for (const dir of sites) {
    const server = await serve(dir, 0);
    servers.push(server);
    builds.push({ dir, env: { ...env, base: `http://127.0.0.1:${server.address().port}/` }, touch: [], fallback: [], on: new Set(), mixers: new Set(), over: { 2: [], 3: [] }, rss: { 2: [], 3: [] }, sound: null });
  }
  const last = builds.at(-1);
  for (let i = 0; i < runs; ++i) {
    for (const b of builds) {
      for (const r of await touchToSound(b.env, 6)) {
        b.touch.push(r.ms);
        b.on.add(r.on);
        b.mixers.add(r.mixer);
      }
      for (const dpr of [2, 3]) {
        const blank = await blankMemory(env, blankBase, dpr);
        const m = await menuMemory(b.env, dpr);
        b.rss[dpr].push(m.rss);
        b.over[dpr].push(m.rss - blank);
        b.sound = m.sound;
      }
    }
    for (const r of await touchToSound(last.env, 6, true)) last.fallback.push(r);
  }
  for (const b of builds) {
    console.log(`${b.dir} (sound: ${[...b.mixers].join('/')}):`);
    console.log(`  touch to sound at the output (from the ${[...b.on].join('/')}): ${spread(b.touch)} ms over ${b.touch.length} touches`);
    for (const dpr of [2, 3]) {
      console.log(`  main menu at DPR ${dpr}, renderer RSS: ${spread(b.rss[dpr], 0)} MB; over a blank page: ${spread(b.over[dpr], 0)} MB`);
    }
    console.log(`  sound: ${JSON.stringify(b.sound)}`);
  }
  const fb = last.fallback;
  console.log(`${last.dir} without audio worklets (sound: ${[...new Set(fb.map((r) => r.mixer))].join('/')}): touch to sound ${spread(fb.map((r) => r.ms))} ms over ${fb.length} touches`);
} finally {
  await env.close();
  for (const s of servers) s.close();
  blankServer.close();
  fs.rmSync(blankDir, { recursive: true, force: true });
}
