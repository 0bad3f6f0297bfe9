// Sound on WebAudio: every cue decoded once into an AudioBuffer, playbacks
// started and stopped by the app, the master volume, then the limiter.
//
// Decoding: the browser's decodeAudioData first (Chromium and Firefox read Ogg
// Vorbis); when it refuses (Safari), the app's own decoder in WebAssembly
// (stb_vorbis) turns the bytes into 16-bit samples.

export class Sound {
  constructor(module, { forceWasmDecoder = false } = {}) {
    this.module = module;
    this.forceWasmDecoder = forceWasmDecoder;
    const Ctx = window.AudioContext || window.webkitAudioContext;
    this.ctx = Ctx ? new Ctx({ latencyHint: 'interactive' }) : null;
    this.buffers = new Map();  // cue name -> AudioBuffer
    this.playing = new Map();  // playback id -> source node
    this.startedSources = 0;
    this.wasmDecodes = 0;
    this.unlocked = false;
    this.hidden = false;
    this.volume = 1;
  }

  async init() {
    if (!this.ctx) return;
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

  async decode(cue, bytes) {
    if (!this.ctx) return;
    let buffer = null;
    if (!this.forceWasmDecoder) {
      try {
        buffer = await this.ctx.decodeAudioData(bytes.slice(0));
      } catch (e) {
        buffer = null;
      }
    }
    if (!buffer) buffer = this.decodeInWasm(bytes);
    if (buffer) this.buffers.set(cue, buffer);
  }

  decodeInWasm(bytes) {
    const M = this.module;
    const data = new Uint8Array(bytes);
    const p = M._malloc(data.length);
    M.HEAPU8.set(data, p);
    const r = M._tv_decode_ogg(p, data.length);
    M._free(p);
    if (!r) return null;
    const channels = M.HEAP32[r >> 2], rate = M.HEAP32[(r >> 2) + 1], frames = M.HEAP32[(r >> 2) + 2];
    const samples = M.HEAP32[(r >> 2) + 3] >> 1;
    const buffer = this.ctx.createBuffer(channels, frames, rate);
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
    const buffer = this.buffers.get(cue);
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
      wasmDecodes: this.wasmDecodes,
      limiter: this.limiterKind || 'none',
      volume: this.volume,
    };
  }
}
