// The app's mixer (mixer.wasm, the desktop's C++ Mixer) wherever the sound is
// made: in the audio worklet (mixer-worklet.js), on the page's thread where a
// browser has no audio worklets, and in the tests under Node. It takes the
// page's messages in order and fills the output a block at a time:
//   {op: 'clip', clip, channels, rate, samples[, frames]}   16-bit interleaved
//       samples; with `frames`, a clip that long of which `samples` is the opening
//   {op: 'fill', clip, from, samples}   the next samples of such a clip
//   {op: 'drop', clip}      {op: 'play', id, clip}   {op: 'stop', id}
//   {op: 'stopAll'}         {op: 'volume', value}
// A clip's samples live in the module's memory only, as 16-bit, at their own
// rate: the mixer resamples as it mixes.

export class MixerCore {
  // `wasm`: the module's bytes or a compiled WebAssembly.Module; `rate`: the output's frames per second.
  constructor(wasm, rate) {
    const module = wasm instanceof WebAssembly.Module ? wasm : new WebAssembly.Module(wasm);
    this.now = 0;  // ns on the output's clock, for the mixer's onset time
    const imports = {
      env: { emscripten_notify_memory_growth: () => {} },
      wasi_snapshot_preview1: {
        clock_time_get: (id, precision, at) => {
          new DataView(this.memory.buffer).setBigUint64(at, BigInt(Math.round(this.now)), true);
          return 0;
        },
        proc_exit: (code) => { throw new Error(`the mixer stopped (${code})`); },
      },
    };
    this.x = new WebAssembly.Instance(module, imports).exports;
    this.memory = this.x.memory;
    this.x._initialize();
    this.x.tvm_configure(rate, 2);
    this.rate = rate;
    this.frame = 0;          // frames rendered so far
    this.lastOnset = 0;      // the page's id of the newest playback heard
    this.onsets = [];        // [id, frame of its first non-zero output] since the last take
    this.ended = [];         // the page's ids of playbacks that ran to their end, since the last take
  }

  handle(m) {
    const x = this.x;
    switch (m.op) {
      case 'clip': {
        const given = Math.floor(m.samples.length / m.channels);
        const frames = Math.max(given, m.frames ?? 0);
        const at = x.tvm_clip(m.clip, m.channels, m.rate, frames);
        new Int16Array(this.memory.buffer, at, given * m.channels).set(m.samples.subarray(0, given * m.channels));
        x.tvm_filled(m.clip, given);
        break;
      }
      case 'fill': {
        const count = Math.floor(m.samples.length / (m.channels ?? 1));
        const at = x.tvm_fill(m.clip, m.from, count);
        if (!at) break;
        new Int16Array(this.memory.buffer, at, m.samples.length).set(m.samples);
        x.tvm_filled(m.clip, m.from + count);
        break;
      }
      case 'drop': x.tvm_drop(m.clip); break;
      case 'play': x.tvm_play(m.id, m.clip); break;
      case 'stop': x.tvm_stop(m.id); break;
      case 'stopAll': x.tvm_stop_all(); break;
      case 'volume': x.tvm_volume(m.value); break;
      default: break;
    }
  }

  // Fills `channels` (one or two Float32Arrays of equal length) with the next frames.
  render(channels) {
    const x = this.x;
    const frames = channels[0].length;
    this.now = (this.frame / this.rate) * 1e9;
    const at = x.tvm_render(frames);
    const out = new Float32Array(this.memory.buffer, at, frames * 2);
    const left = channels[0], right = channels[1];
    for (let f = 0; f < frames; ++f) {
      left[f] = out[2 * f];
      if (right) right[f] = out[2 * f + 1];
    }
    const onset = x.tvm_onset();
    if (onset !== this.lastOnset && onset !== 0) {
      this.lastOnset = onset;
      let f = 0;
      while (f < frames && out[2 * f] === 0 && out[2 * f + 1] === 0) ++f;
      this.onsets.push([onset, this.frame + (f < frames ? f : 0)]);
    }
    const n = x.tvm_ended_count();
    if (n) this.ended.push(...new Float64Array(this.memory.buffer, x.tvm_ended(), n));
    this.frame += frames;
  }

  // What happened since the last call, for the page: null when nothing did.
  take() {
    if (!this.onsets.length && !this.ended.length) return null;
    const news = { onsets: this.onsets, ended: this.ended, playing: this.x.tvm_playing(), held: this.x.tvm_held_bytes() };
    this.onsets = [];
    this.ended = [];
    return news;
  }
}
