// Sound on WebAudio through the app's own mixer. The cues' Ogg Vorbis bytes
// arrive in one pack; each cue is decoded once to 16-bit samples by the app's
// decoder in WebAssembly (stb_vorbis, the same on every browser, Safari
// included), and the samples go to the mixer, which keeps them at 16 bits and
// at their own rate. The mixer is the desktop's (mixer.wasm, driven by
// mixer-core.js): its voices, resampler, master volume and limiter, run on the
// browser's audio thread in an audio worklet, or, where a browser has none, on
// the page's thread under a script processor, so every browser hears the same
// samples. Decoding is fast (a few milliseconds a cue), so a cue asked for
// before its turn is decoded in the call that plays it; the rest are decoded
// in idle time.

export class Sound {
  // `module`: the app in WebAssembly, whose decoder the cues go through; it
  // may come later (attach), so that the audio context is made meanwhile.
  constructor(module = null) {
    this.module = module;
    this.ctx = null;           // the audio context, made by init
    this.clips = new Map();    // cue or clip name -> the mixer's clip number
    this.nextClip = 1;
    this.playing = new Set();  // playback ids the mixer plays
    this.startedSources = 0;   // playbacks handed to the mixer
    this.wasmDecodes = 0;
    this.decodeMs = 0;
    this.decodeMaxMs = 0;
    this.pack = null;          // the sounds' bytes
    this.index = new Map();    // cue name -> [offset, bytes]
    this.unlocked = false;
    this.hidden = false;
    this.volume = 1;
    this.kind = 'none';        // where the mixer runs: 'worklet', 'script' or 'none'
    this.waiting = [];         // messages for the mixer while it is being made
    this.send = (m, transfer) => this.waiting.push([m, transfer]);
    this.heldBytes = 0;        // the samples the mixer holds
    // Buffers the mixer has copied clips out of and handed back, for the next
    // clips: a buffer sent to the audio thread would otherwise wait there for
    // its collector, and every cue's samples would be held twice.
    this.spare = [];
    this.lastOnsetMs = null;   // the page's time the newest playback reached the output
  }

  attach(module) { this.module = module; }

  // The audio context and the mixer. The browser takes a while to make a
  // context (its audio service starts) and to load the worklet, so the page
  // does this first, while the app's module is compiled.
  async init() {
    const Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return this.ready(null);
    this.ctx = new Ctx({ latencyHint: 'interactive' });
    if (this.hidden) this.ctx.suspend();
    const wasm = fetch('mixer.wasm').then((r) => {
      if (!r.ok) throw new Error(`mixer.wasm: ${r.status}`);
      return r.arrayBuffer();
    });
    try {
      return this.ready(await this.inWorklet(wasm));
    } catch (e) {
      // No audio worklets: the same mixer on the page's thread.
      try {
        return this.ready(await this.onPageThread(wasm));
      } catch (e2) {
        console.warn(`no sound: ${e2}`);
        return this.ready(null);
      }
    }
  }

  async inWorklet(wasm) {
    await this.ctx.audioWorklet.addModule('mixer-worklet.js');
    const node = new AudioWorkletNode(this.ctx, 'tolvenira-mixer',
      { numberOfInputs: 0, outputChannelCount: [2], processorOptions: { wasm: await wasm } });
    node.port.onmessage = (e) => (e.data.spare ? this.keepSpare(e.data.spare) : this.heard(e.data));
    node.connect(this.ctx.destination);
    this.kind = 'worklet';
    return (m, transfer) => node.port.postMessage(m, transfer ?? []);
  }

  async onPageThread(wasm) {
    const { MixerCore } = await import('./mixer-core.js');
    const core = new MixerCore(await wasm, this.ctx.sampleRate);
    const node = this.ctx.createScriptProcessor(1024, 0, 2);
    node.onaudioprocess = (ev) => {
      core.render([ev.outputBuffer.getChannelData(0), ev.outputBuffer.getChannelData(1)]);
      const news = core.take();
      if (news) this.heard(news);
    };
    node.connect(this.ctx.destination);
    this.fallback = node;  // held, so that it keeps being called
    this.kind = 'script';
    return (m) => {
      core.handle(m);
      if (m.op === 'clip') this.keepSpare(m.samples.buffer);
    };
  }

  // The mixer's way in from now on (none: sound is off); what waited goes first.
  ready(send) {
    this.send = send ?? (() => {});
    this.send({ op: 'volume', value: this.volume });
    for (const [m, transfer] of this.waiting.splice(0)) this.send(m, transfer);
  }

  // The mixer's news: playbacks that reached the output and ended.
  heard(news) {
    for (const id of news.ended) this.playing.delete(id);
    this.heldBytes = news.held;
    const onset = news.onsets.at(-1);
    if (onset && this.ctx && this.ctx.getOutputTimestamp) {
      const ts = this.ctx.getOutputTimestamp();
      this.lastOnsetMs = ts.performanceTime + (onset[1] / this.ctx.sampleRate - ts.contextTime) * 1000;
    }
  }

  // The four largest are kept.
  keepSpare(buffer) {
    this.spare.push(buffer);
    this.spare.sort((x, y) => y.byteLength - x.byteLength);
    this.spare.length = Math.min(this.spare.length, 4);
  }

  // Room for `count` samples: a spare buffer that fits, else a new one.
  room(count) {
    const bytes = count * 2;
    let best = -1;
    for (let i = 0; i < this.spare.length; ++i) {
      const n = this.spare[i].byteLength;
      if (n >= bytes && (best < 0 || n < this.spare[best].byteLength)) best = i;
    }
    // New ones in whole powers of two, so that one fits the next clips too.
    const buffer = best >= 0 ? this.spare.splice(best, 1)[0] : new ArrayBuffer(Math.max(65536, 2 ** Math.ceil(Math.log2(bytes))));
    return new Int16Array(buffer, 0, count);
  }

  setPack(pack, index) {
    this.pack = new Uint8Array(pack);
    for (const e of index) this.index.set(e.key, [e.offset, e.bytes]);
  }

  // Hands samples to the mixer under `name`; returns the clip's number.
  hold(name, channels, rate, samples) {
    let clip = this.clips.get(name);
    if (clip === undefined) {
      clip = this.nextClip++;
      this.clips.set(name, clip);
    }
    this.send({ op: 'clip', clip, channels, rate, samples }, [samples.buffer]);
    return clip;
  }

  // A clip the app made (a grown-up's recording): 16-bit mono samples.
  addClip(name, samples, rate) {
    if (samples.length === 0) return false;
    this.hold(name, 1, rate, samples);
    return true;
  }

  removeClip(name) {
    if (this.index.has(name) || !this.clips.has(name)) return;
    this.send({ op: 'drop', clip: this.clips.get(name) });
    this.clips.delete(name);
  }

  // The cue's clip number, decoded now when it is not yet.
  clip(cue) {
    const held = this.clips.get(cue);
    if (held !== undefined || !this.pack || !this.module) return held;
    const at = this.index.get(cue);
    if (!at) return undefined;
    const t0 = performance.now();
    const decoded = this.decodeInWasm(this.pack.subarray(at[0], at[0] + at[1]));
    const ms = performance.now() - t0;
    this.decodeMs += ms;
    this.decodeMaxMs = Math.max(this.decodeMaxMs, ms);
    return decoded ? this.hold(cue, decoded.channels, decoded.rate, decoded.samples) : undefined;
  }

  // Decodes the cues not yet decoded, a few milliseconds at a time between frames.
  decodeInIdleTime() {
    const left = [...this.index.keys()].filter((k) => !this.clips.has(k));
    const slice = () => {
      const end = performance.now() + 6;
      while (left.length && performance.now() < end) this.clip(left.shift());
      if (left.length) setTimeout(slice, 16);
    };
    setTimeout(slice, 16);
  }

  // {channels, rate, samples}: the file's 16-bit interleaved samples, or null.
  decodeInWasm(data) {
    const M = this.module;
    const p = M._malloc(data.length);
    M.HEAPU8.set(data, p);
    const r = M._tv_decode_ogg(p, data.length);
    M._free(p);
    if (!r) return null;
    const channels = M.HEAP32[r >> 2], rate = M.HEAP32[(r >> 2) + 1], frames = M.HEAP32[(r >> 2) + 2];
    const at = M.HEAP32[(r >> 2) + 3] >> 1;
    this.wasmDecodes++;
    const samples = this.room(frames * channels);
    samples.set(M.HEAP16.subarray(at, at + frames * channels));
    return { channels, rate, samples };
  }

  // Called inside the child's first touch: browsers start sound only then.
  unlock() {
    if (!this.ctx || this.unlocked) return;
    this.unlocked = true;
    // A silent sound started in the gesture wakes the output on every browser.
    const silent = this.ctx.createBuffer(1, 1, 22050);
    const src = this.ctx.createBufferSource();
    src.buffer = silent;
    src.connect(this.ctx.destination);
    src.start();
    if (!this.hidden) this.ctx.resume();
  }

  play(id, cue) {
    const clip = this.clip(cue);
    if (clip === undefined) return;
    this.send({ op: 'play', id, clip });
    this.playing.add(id);
    this.startedSources++;
  }

  stop(id) {
    if (!this.playing.delete(id)) return;
    this.send({ op: 'stop', id });
  }

  stopAll() {
    this.playing.clear();
    this.send({ op: 'stopAll' });
  }

  setVolume(v) {
    this.volume = v;
    this.send({ op: 'volume', value: v });
  }

  // The page hidden: the sound holds where it is, as the app's clock does.
  pause() {
    this.hidden = true;
    if (this.ctx && this.ctx.state === 'running') this.ctx.suspend();
  }

  resume() {
    this.hidden = false;
    if (this.ctx && this.unlocked) this.ctx.resume();
  }

  stats() {
    return {
      state: this.ctx ? this.ctx.state : 'none',
      startedSources: this.startedSources,
      playing: this.playing.size,
      decoded: [...this.index.keys()].filter((k) => this.clips.has(k)).length,
      cues: this.index.size,
      wasmDecodes: this.wasmDecodes,
      decodeMs: this.decodeMs,
      decodeMaxMs: this.decodeMaxMs,
      mixer: this.kind,
      heldBytes: this.heldBytes,
      lastOnsetMs: this.lastOnsetMs,
      volume: this.volume,
    };
  }
}
