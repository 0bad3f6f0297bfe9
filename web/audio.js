// Sound on WebAudio: the cues' Ogg Vorbis bytes arrive in one pack; each cue
// is decoded once into an AudioBuffer by the app's own decoder in WebAssembly
// (stb_vorbis), the same on every browser, Safari included, whose
// decodeAudioData may not read Vorbis. Decoding is synchronous and fast (a
// few milliseconds a cue), so a cue asked for before its turn is decoded in
// the call that plays it; the rest are decoded in idle time. Playbacks go
// through the master volume, then the limiter.

export class Sound {
  // `module`: the app in WebAssembly, whose decoder the cues go through; it
  // may come later (attach), so that the audio context is made meanwhile.
  constructor(module = null) {
    this.module = module;
    this.ctx = null;           // the audio context, made by init
    this.buffers = new Map();  // cue name -> AudioBuffer
    this.playing = new Map();  // playback id -> source node
    this.startedSources = 0;
    this.wasmDecodes = 0;
    this.decodeMs = 0;
    this.decodeMaxMs = 0;
    this.pack = null;          // the sounds' bytes
    this.index = new Map();    // cue name -> [offset, bytes]
    this.unlocked = false;
    this.hidden = false;
    this.volume = 1;
  }

  attach(module) { this.module = module; }

  // The audio context and its graph. The browser takes a while to make a
  // context (its audio service starts) and to load the limiter's worklet, so
  // the page does this first, while the module is compiled.
  async init() {
    const Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    this.ctx = new Ctx({ latencyHint: 'interactive' });
    if (this.hidden) this.ctx.suspend();
    this.master = this.ctx.createGain();
    let limiter = null;
    try {
      await this.ctx.audioWorklet.addModule('limiter.js');
      limiter = new AudioWorkletNode(this.ctx, 'tolvenira-limiter', { outputChannelCount: [2] });
      this.limiterKind = 'worklet';
    } catch (e) {
      // Without audio worklets a hard compressor stands in for the limiter.
      limiter = this.ctx.createDynamicsCompressor();
      limiter.threshold.value = -0.4;
      limiter.knee.value = 0;
      limiter.ratio.value = 20;
      limiter.attack.value = 0.001;
      limiter.release.value = 0.2;
      this.limiterKind = 'compressor';
    }
    this.master.gain.value = this.volume;
    this.master.connect(limiter);
    limiter.connect(this.ctx.destination);
  }

  setPack(pack, index) {
    this.pack = new Uint8Array(pack);
    for (const e of index) this.index.set(e.key, [e.offset, e.bytes]);
  }

  // A clip the app made (a grown-up's recording): 16-bit mono samples.
  addClip(name, samples, rate) {
    if (!this.canDecode() || samples.length === 0) return false;
    const buffer = this.makeBuffer(1, samples.length, rate);
    const out = buffer.getChannelData(0);
    for (let i = 0; i < samples.length; ++i) out[i] = samples[i] / 32768;
    this.buffers.set(name, buffer);
    this.clips = (this.clips ?? 0) + 1;
    return true;
  }

  removeClip(name) {
    if (!this.index.has(name)) this.buffers.delete(name);
  }

  // Buffers are made without the audio context where the browser can, so
  // that cues can be decoded before it exists.
  canDecode() { return typeof AudioBuffer === 'function' || !!this.ctx; }
  makeBuffer(channels, frames, rate) {
    if (this.ctx) return this.ctx.createBuffer(channels, frames, rate);
    return new AudioBuffer({ numberOfChannels: channels, length: frames, sampleRate: rate });
  }

  // The cue's buffer, decoded now when it is not yet.
  buffer(cue) {
    let buffer = this.buffers.get(cue);
    if (buffer || !this.canDecode() || !this.pack || !this.module) return buffer;
    const at = this.index.get(cue);
    if (!at) return undefined;
    const t0 = performance.now();
    buffer = this.decodeInWasm(this.pack.subarray(at[0], at[0] + at[1]));
    const ms = performance.now() - t0;
    this.decodeMs += ms;
    this.decodeMaxMs = Math.max(this.decodeMaxMs, ms);
    if (buffer) this.buffers.set(cue, buffer);
    return buffer;
  }

  // Decodes the cues not yet decoded, a few milliseconds at a time between frames.
  decodeInIdleTime() {
    const left = [...this.index.keys()].filter((k) => !this.buffers.has(k));
    const slice = () => {
      const end = performance.now() + 6;
      while (left.length && performance.now() < end) this.buffer(left.shift());
      if (left.length) setTimeout(slice, 16);
    };
    setTimeout(slice, 16);
  }

  decodeInWasm(data) {
    const M = this.module;
    const p = M._malloc(data.length);
    M.HEAPU8.set(data, p);
    const r = M._tv_decode_ogg(p, data.length);
    M._free(p);
    if (!r) return null;
    const channels = M.HEAP32[r >> 2], rate = M.HEAP32[(r >> 2) + 1], frames = M.HEAP32[(r >> 2) + 2];
    const samples = M.HEAP32[(r >> 2) + 3] >> 1;
    const buffer = this.makeBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let f = 0; f < frames; ++f) out[f] = M.HEAP16[samples + f * channels + c] / 32768;
    }
    this.wasmDecodes++;
    return buffer;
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
    const buffer = this.buffer(cue);
    if (!this.ctx || !buffer) return;
    const src = this.ctx.createBufferSource();
    src.buffer = buffer;
    src.connect(this.master);
    src.onended = () => {
      if (this.playing.get(id) === src) this.playing.delete(id);
    };
    src.start();
    this.playing.set(id, src);
    this.startedSources++;
  }

  stop(id) {
    const src = this.playing.get(id);
    if (!src) return;
    this.playing.delete(id);
    try { src.stop(); } catch (e) { /* already ended */ }
  }

  stopAll() {
    for (const id of [...this.playing.keys()]) this.stop(id);
  }

  setVolume(v) {
    this.volume = v;
    if (this.master) this.master.gain.value = v;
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
      decoded: this.buffers.size,
      cues: this.index.size,
      wasmDecodes: this.wasmDecodes,
      decodeMs: this.decodeMs,
      decodeMaxMs: this.decodeMaxMs,
      limiter: this.limiterKind || 'none',
      volume: this.volume,
    };
  }
}
