// The web edition's sound figures, in headless Chromium, for one build or two
// side by side (their runs interleaved in one browser, so that the machine's
// load falls on both alike):
//   node bench/web_sound_bench.mjs [RUNS] [SITE [SITE]]    (default: build-web/site)
// - touch to sound: a finger on a syllable card in a silent lesson to the
//   first non-zero sample reaching the output. A probe worklet, put by the
//   benchmark in front of the page's audio output, finds that sample's frame;
//   the context's output timestamp turns it into the page's time, output
//   latency included (the closest the browser reports to the speaker).
// - memory: the renderer process on the main menu at DPR 2 once every cue and
//   picture the page loads in idle time is in, beside a blank page's renderer.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { centreOf, manualTablet, openTablet, site as defaultSite, startBrowser } from '../tests/web/harness.mjs';
import { serve } from '../tools/serve-site.mjs';

const runs = Number(process.argv[2] ?? 5);
const sites = process.argv.slice(3).length ? process.argv.slice(3) : [defaultSite];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs, digits = 1) => `median ${median(xs).toFixed(digits)}, ${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)}`;

// Runs in the page before its own scripts: every connection to an audio
// context's output goes through a tap that a probe worklet listens to.
function installProbe() {
  const Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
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
      this.audioWorklet.addModule(url).then(() => {
        const node = new AudioWorkletNode(this, 'bench-probe', { numberOfOutputs: 0 });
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
async function touchToSound(env, touches) {
  const t = await manualTablet(env, { before: (page) => page.evaluateOnNewDocument(installProbe) });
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
  await t.page.close();
  return got;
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

async function menuMemory(env) {
  const t = await openTablet(env, '?nosw');
  await t.toMainMenu();
  await t.page.waitForFunction(() => window.tolvenira.drawStats().picturesPending === 0 && window.tolvenira.sound().decoded === window.tolvenira.sound().cues, { timeout: 60000, polling: 100 });
  await sleep(1500);
  const rss = await rendererMiB(env);
  const s = await t.page.evaluate(() => window.tolvenira.sound());
  await t.page.close();
  return { rss, sound: s };
}

async function blankMemory(env, base) {
  const ctx = await env.browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.emulate({ viewport: { width: 1280, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, userAgent: await env.browser.userAgent() });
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
    builds.push({ dir, env: { ...env, base: `http://127.0.0.1:${server.address().port}/` }, touch: [], on: new Set(), rss: [], over: [], sound: null });
  }
  for (let i = 0; i < runs; ++i) {
    for (const b of builds) {
      for (const r of await touchToSound(b.env, 6)) {
        b.touch.push(r.ms);
        b.on.add(r.on);
      }
      const blank = await blankMemory(env, blankBase);
      const m = await menuMemory(b.env);
      b.rss.push(m.rss);
      b.over.push(m.rss - blank);
      b.sound = m.sound;
    }
  }
  for (const b of builds) {
    console.log(`${b.dir}:`);
    console.log(`  touch to sound at the output (from the ${[...b.on].join('/')}): ${spread(b.touch)} ms over ${b.touch.length} touches`);
    console.log(`  main menu at DPR 2, renderer RSS: ${spread(b.rss, 0)} MB; over a blank page: ${spread(b.over, 0)} MB`);
    console.log(`  sound: ${JSON.stringify(b.sound)}`);
  }
} finally {
  await env.close();
  for (const s of servers) s.close();
  blankServer.close();
  fs.rmSync(blankDir, { recursive: true, force: true });
}
