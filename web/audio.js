// Sound on WebAudio through the app's own mixer. The cues' Ogg Vorbis bytes
// arrive in packs, one for each part of the bundle, and are decoded to 16-bit samples by the app's decoder in
// WebAssembly (stb_vorbis, the same on every browser, Safari included). The
// mixer is the desktop's (mixer.wasm, driven by mixer-core.js): its voices,
// resampler, master volume and limiter, run on the browser's audio thread in
// an audio worklet, or, where a browser has none, on the page's thread under a
// script processor, so every browser hears the same samples.
//
// Memory, as on the desktop: in idle time after loading, every cue's opening
// is decoded and kept here (the module's opening length, longer than the
// desktop's; platform/portable/SoundBudget.h); the rest stays compressed.
// A cue played starts at once from its opening in a clip of its whole length,
// and the page decodes the rest behind the playback in its next task (a few
// ms, far less than the opening lasts); the mixer never reads past what has
// arrived. Whole clips stay in the mixer for their next playbacks within the
// budget the desktop keeps to (tv_sound_budget); the least recently played
// goes first, and a playback of it plays on to its end.

export class Sound {
  // `module`: the app in WebAssembly, whose decoder the cues go through; it
  // may come later (attach), so that the audio context is made meanwhile.
  // `budget`: bytes of whole clips to keep, instead of the module's figure.
  constructor(module = null, { budget } = {}) {
    this.module = module;
    this.budgetAsked = budget;
    this.ctx = null;           // the audio context, made by init
    this.clips = new Map();    // cue or clip name -> the mixer's clip number
    this.nextClip = 1;
    this.openings = new Map(); // cue -> {channels, rate, frames, samples}: the cue's length and opening
    this.playing = new Set();  // playback ids the mixer plays
    this.startedSources = 0;   // playbacks handed to the mixer
    this.wasmDecodes = 0;
    this.decodeMs = 0;
    this.decodeMaxMs = 0;
    this.index = new Map();    // cue name -> [its pack's bytes, offset, bytes], for the packs arrived
    this.unlocked = false;
    this.hidden = false;
    this.volume = 1;
    this.kind = 'none';        // where the mixer runs: 'worklet', 'script' or 'none'
    this.waiting = [];         // messages for the mixer while it is being made
    this.send = (m, transfer) => this.waiting.push([m, transfer]);
    this.heldBytes = 0;        // the samples the mixer holds
    // Buffers the mixer has copied clips out of and handed back, for the next
    // clips, so that no copy waits on the audio thread for its collector.
    this.spare = [];
    this.lastOnsetMs = null;   // the page's time the newest playback reached the output
  }

  attach(module) {
    this.module = module;
    if (this.budgetAsked !== undefined) module._tv_sound_set_budget(this.budgetAsked);
  }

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
      // What the page asks meanwhile waits for the worklet's mixer.
      const { made } = await this.inWorklet(wasm);
      made.then((send) => this.ready(send), () => this.onPageThreadOrNone(wasm));
    } catch (e) {
      await this.onPageThreadOrNone(wasm);
    }
  }

  // No audio worklets (or no mixer made in one): the same mixer on the page's thread.
  async onPageThreadOrNone(wasm) {
    try {
      this.ready(await this.onPageThread(wasm));
    } catch (e) {
      console.warn(`no sound: ${e}`);
      this.ready(null);
    }
  }

  // The mixer in the audio worklet. Returns {made}: a promise of the way to it, kept
  // once the processor says it has made the mixer (or has not said otherwise
  // within a second: the audio thread may hold its work until the output
  // starts), broken when it could not; nothing has been sent to it until then.
  async inWorklet(wasm) {
    await this.ctx.audioWorklet.addModule('mixer-worklet.js');
    const node = new AudioWorkletNode(this.ctx, 'tolvenira-mixer',
      { numberOfInputs: 0, outputChannelCount: [2], processorOptions: { wasm: await wasm } });
    const made = new Promise((resolve, reject) => {
      node.onprocessorerror = () => reject(new Error('the mixer worklet failed'));
      node.port.onmessage = (e) => {
        if (e.data.failed) reject(new Error(e.data.failed));
        else if (e.data.ready) resolve();
        else if (e.data.spare) this.keepSpare(e.data.spare);
        else this.heard(e.data);
      };
      setTimeout(resolve, 1000);
    });
    node.connect(this.ctx.destination);
    return {
      made: made.then(() => {
        this.kind = 'worklet';
        return (m, transfer) => node.port.postMessage(m, transfer ?? []);
      }, (e) => {
        node.disconnect();
        console.warn(`the mixer turns to the page's thread: ${e}`);
        throw e;
      }),
    };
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

  // The four largest are kept, none over 256 KB: a rare long clip's buffer is
  // left to the page's own collector.
  keepSpare(buffer) {
    if (buffer.byteLength > 262144) return;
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

  // A pack of cues arrived: their Ogg bytes, and where each cue lies in them.
  addPack(pack, index) {
    const bytes = new Uint8Array(pack);
    for (const e of index) this.index.set(e.key, [bytes, e.offset, e.bytes]);
  }

  number(name) {
    let clip = this.clips.get(name);
    if (clip === undefined) {
      clip = this.nextClip++;
      this.clips.set(name, clip);
    }
    return clip;
  }

  // Hands samples to the mixer under `name` (a clip of `frames` frames, of
  // which `samples` is the opening, when given); returns the clip's number.
  hold(name, channels, rate, samples, frames) {
    const clip = this.number(name);
    this.send({ op: 'clip', clip, channels, rate, samples, frames }, [samples.buffer]);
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

  // The cue's opening, decoded now when it is not yet.
  opening(cue) {
    let o = this.openings.get(cue);
    if (o || !this.module || !this.index.has(cue)) return o;
    const d = this.decodeInWasm(this.bytesOf(cue), 0);
    if (!d) return undefined;
    o = { channels: d.channels, rate: d.rate, frames: d.frames, samples: d.copy(0, d.decoded, new Int16Array(d.decoded * d.channels)) };
    this.openings.set(cue, o);
    return o;
  }

  // The cue's clip number in the mixer, which holds the cue whole or will
  // once the rest is decoded; undefined when the cue cannot be played. The
  // module says which whole clips the mixer holds and which go.
  clip(cue) {
    if (!this.index.has(cue)) return this.clips.get(cue);  // a recording
    const M = this.module;
    if (M && M.ccall('tv_sound_holds', 'number', ['string'], [cue])) {
      this.letGo(M.ccall('tv_sound_played', 'string', ['string', 'number', 'number'], [cue, 0, 0]));
      return this.clips.get(cue);
    }
    const o = this.opening(cue);
    if (!o) return undefined;
    const given = o.samples.length / o.channels;
    const head = this.room(o.samples.length);
    head.set(o.samples);
    const clip = this.hold(cue, o.channels, o.rate, head, o.frames);
    const filling = given < o.frames;
    this.letGo(M.ccall('tv_sound_played', 'string', ['string', 'number', 'number'], [cue, o.frames * o.channels * 2, filling ? 1 : 0]));
    if (filling) setTimeout(() => this.fill(cue, clip, given));
    return clip;
  }

  // The rest of a cue whose playback started from its opening.
  fill(cue, clip, from) {
    const d = this.decodeInWasm(this.bytesOf(cue), 1);
    this.module.ccall('tv_sound_filled', null, ['string'], [cue]);
    if (!d || d.frames <= from) return;
    const samples = d.copy(from, d.frames, this.room((d.frames - from) * d.channels));
    this.send({ op: 'fill', clip, from, channels: d.channels, samples }, [samples.buffer]);
  }

  bytesOf(cue) {
    const [pack, offset, bytes] = this.index.get(cue);
    return pack.subarray(offset, offset + bytes);
  }

  // The whole clips the module lets go (one cue a line).
  letGo(lines) {
    for (const cue of lines.split('\n')) if (cue) this.send({ op: 'drop', clip: this.clips.get(cue) });
  }

  // Decodes the openings not yet decoded, a few milliseconds at a time between frames.
  // Asked again as each later pack arrives; one run of slices at a time.
  decodeInIdleTime() {
    if (this.decodingIdle) {
      this.packsSinceIdle = true;  // their cues once this run is done
      return;
    }
    this.decodingIdle = true;
    this.packsSinceIdle = false;
    const left = [...this.index.keys()].filter((k) => !this.openings.has(k));
    const slice = () => {
      const end = performance.now() + 6;
      while (left.length && performance.now() < end) this.opening(left.shift());
      if (left.length) setTimeout(slice, 16);
      else {
        this.decodingIdle = false;
        if (this.packsSinceIdle) this.decodeInIdleTime();
      }
    };
    setTimeout(slice, 16);
  }

  // Decodes a cue's bytes, `whole` or only its opening: {channels, rate,
  // frames (the cue's length), decoded (frames decoded), copy(from, to, into)}
  // with the samples valid until the next decode; null when they are not Ogg Vorbis.
  decodeInWasm(data, whole) {
    const M = this.module;
    const t0 = performance.now();
    const p = M._malloc(data.length);
    M.HEAPU8.set(data, p);
    const r = whole ? M._tv_decode_ogg(p, data.length) : M._tv_decode_ogg_opening(p, data.length);
    M._free(p);
    if (!r) return null;
    const h = r >> 2;
    const channels = M.HEAP32[h], rate = M.HEAP32[h + 1], frames = M.HEAP32[h + 2], at = M.HEAP32[h + 3] >> 1, decoded = M.HEAP32[h + 4];
    const ms = performance.now() - t0;
    this.decodeMs += ms;
    this.decodeMaxMs = Math.max(this.decodeMaxMs, ms);
    this.wasmDecodes++;
    return {
      channels, rate, frames, decoded,
      copy: (from, to, into) => {
        into.set(M.HEAP16.subarray(at + from * channels, at + to * channels));
        return into;
      },
    };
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
      decoded: this.openings.size,
      whole: this.module ? this.module._tv_sound_whole_count() : 0,
      wholeBytes: this.module ? this.module._tv_sound_whole_bytes() : 0,
      budget: this.module ? this.module._tv_sound_budget() : 0,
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
