// The grown-ups' recordings on the page: their WAV files in IndexedDB, the
// microphone, and voice packs as a download and through the file picker.
// Everything done with the sound (trimming, loudness, the checks, the packs)
// is the app's own, in WebAssembly; this only moves samples and bytes.

const DB = 'tolvenira', STORE = 'files';
// The most of one value held in memory: a put-back after a failed pack keeps
// this much of a file it replaces (VoiceLibrary::kMaxPutBack); recordings
// are far smaller, and the app reads at most 1 MiB of one.
const HELD_BYTES = 16 * 1024 * 1024;

// The recordings' files. The app reads and writes storage as it goes, so the
// whole store is read into memory before the app starts and every change is
// written through. A write that the room left (the browser's estimate at
// start-up) cannot hold is refused at once. The database answers later: a
// change it refuses then (an aborted transaction, a full disk) is undone here,
// the file back as the database holds it, and `refused(key, removal, reason)`
// tells the app, which plays that again and says so. No IndexedDB (private
// windows, blocked storage): recordings cannot be kept, and the app plays on
// without them.
// The bytes a value takes in the database: a held one's length, or the size
// noted for one not held.
const lengthOf = (v) => (v instanceof Uint8Array ? v.length : v ? v.unreadable : 0);

export class FileStore {
  constructor(log, refused) {
    this.log = log;
    this.refused = refused;
    this.files = new Map();   // key -> Uint8Array, as the app sees them
    this.stored = new Map();  // what the database is known to hold
    this.latest = new Map();  // key -> the last change asked for, still waiting or done
    this.db = null;
    this.room = Infinity;
  }

  async open() {
    try {
      this.db = await new Promise((resolve, reject) => {
        const r = indexedDB.open(DB, 1);
        r.onupgradeneeded = () => r.result.createObjectStore(STORE);
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
        r.onblocked = () => reject(new Error('blocked'));
      });
      await new Promise((resolve, reject) => {
        const tx = this.db.transaction(STORE, 'readonly');
        const c = tx.objectStore(STORE).openCursor();
        c.onsuccess = () => {
          const cur = c.result;
          if (!cur) return;
          // Only what the app can use is held: a value of another kind, or one
          // far larger than any recording, stays in the database, known by its
          // size alone (the app shows it as unreadable and can remove it).
          const v = cur.value;
          const usable = v instanceof Uint8Array && v.length <= HELD_BYTES;
          this.files.set(String(cur.key), usable ? v : { unreadable: Number(v?.length ?? v?.size ?? 0) || 0 });
          cur.continue();
        };
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      });
      this.stored = new Map(this.files);
      if (navigator.storage && navigator.storage.estimate) {
        const e = await navigator.storage.estimate();
        if (e.quota) this.room = Math.max(0, e.quota - (e.usage || 0));
      }
    } catch (e) {
      this.db = null;
      this.files.clear();
      this.stored.clear();
      this.log(`recordings cannot be kept in this browser (${e && e.message ? e.message : e})`);
    }
  }

  get(key) { const v = this.files.get(key); return v instanceof Uint8Array ? v : null; }

  // A value's length in bytes: -1 none there, -2 there but not readable here.
  valueSize(key) {
    const v = this.files.get(key);
    return v === undefined ? -1 : v instanceof Uint8Array ? v.length : -2;
  }

  // Up to `n` bytes from `at`, or null when the value cannot be read.
  piece(key, at, n) { const v = this.get(key); return v ? v.subarray(at, at + n) : null; }

  set(key, bytes) {
    if (!this.db) return false;
    const grows = bytes.length - this.size(key);
    if (grows > this.room) return false;
    if (!this.write(key, bytes, (s) => s.put(bytes, key))) return false;
    this.room -= grows;
    this.files.set(key, bytes);
    return true;
  }

  remove(key) {
    if (!this.db) return !this.files.has(key);
    if (!this.write(key, null, (s) => s.delete(key))) return false;
    this.room += this.size(key);
    this.files.delete(key);
    return true;
  }

  size(key) { return lengthOf(this.files.get(key)); }

  // Starts the change in a transaction of its own; false when none can start.
  // Transactions on the store finish in the order they began, so when the
  // last change of a key is refused, every earlier one has settled.
  write(key, bytes, change) {
    let tx;
    try {
      tx = this.db.transaction(STORE, 'readwrite');
      change(tx.objectStore(STORE));
    } catch (e) {
      try { tx?.abort(); } catch (e2) { /* never began */ }
      return false;
    }
    const mine = {};
    this.latest.set(key, mine);
    tx.oncomplete = () => { bytes ? this.stored.set(key, bytes) : this.stored.delete(key); };
    // A refused request aborts its transaction: one answer for both.
    tx.onabort = () => {
      if (this.latest.get(key) !== mine) return;  // a later change decides what the key holds
      const held = this.stored.get(key);
      this.room += this.size(key) - lengthOf(held);
      if (held) this.files.set(key, held); else this.files.delete(key);
      this.refused(key, bytes === null, (tx.error && tx.error.name) || 'AbortError');
    };
    return true;
  }

  // Resolves when every write so far has reached the database (tests, before a reload).
  settled() {
    if (!this.db) return Promise.resolve();
    return new Promise((resolve) => {
      const tx = this.db.transaction(STORE, 'readonly');
      tx.oncomplete = resolve;
      tx.onerror = resolve;
    });
  }
}

// The microphone: asked for when a recording starts, through the sound's own
// audio context (its rate is the recording's), released when it stops.
export class Microphone {
  constructor(sound, log) {
    this.sound = sound;
    this.log = log;
    this.on = false;
    this.blocks = [];
    this.stream = null;
    this.nodes = [];
    this.workletReady = null;
  }

  start() {
    const ctx = this.sound && this.sound.ctx;
    if (!ctx || !navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) return false;
    this.stop();
    this.on = true;
    const session = {};
    this.session = session;
    navigator.mediaDevices.getUserMedia({
      audio: { channelCount: 1, echoCancellation: false, noiseSuppression: false, autoGainControl: false },
    }).then(async (stream) => {
      if (this.session !== session) { stream.getTracks().forEach((t) => t.stop()); return; }
      this.stream = stream;
      await this.connect(ctx, stream, session);
    }).catch((e) => {
      if (this.session !== session) return;
      this.on = false;
      this.log(`the microphone was not opened (${e && e.name ? e.name : e})`);
    });
    return true;
  }

  async connect(ctx, stream, session) {
    const source = ctx.createMediaStreamSource(stream);
    let tap = null;
    if (ctx.audioWorklet) {
      try {
        this.workletReady ??= ctx.audioWorklet.addModule('capture.js');
        await this.workletReady;
        if (this.session !== session) return;
        tap = new AudioWorkletNode(ctx, 'tolvenira-capture', { numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [1] });
        tap.port.onmessage = (m) => { if (this.on) this.blocks.push(m.data); };
      } catch (e) { tap = null; }
    }
    if (!tap) {
      // Without audio worklets: the older script processor does the same.
      tap = ctx.createScriptProcessor(2048, 1, 1);
      tap.onaudioprocess = (ev) => { if (this.on) this.blocks.push(ev.inputBuffer.getChannelData(0).slice(0)); };
    }
    // The tap is pulled by the graph only when it leads somewhere: a silent gain.
    const mute = ctx.createGain();
    mute.gain.value = 0;
    source.connect(tap);
    tap.connect(mute);
    mute.connect(ctx.destination);
    this.nodes = [source, tap, mute];
  }

  stop() {
    this.on = false;
    this.session = null;
    for (const n of this.nodes) try { n.disconnect(); } catch (e) { /* gone */ }
    this.nodes = [];
    if (this.stream) this.stream.getTracks().forEach((t) => t.stop());
    this.stream = null;
    this.blocks = [];
  }

  rate() { return this.sound && this.sound.ctx ? this.sound.ctx.sampleRate : 48000; }

  take() {
    if (this.blocks.length === 0) return null;
    const n = this.blocks.reduce((a, b) => a + b.length, 0);
    const out = new Float32Array(n);
    let at = 0;
    for (const b of this.blocks.splice(0)) { out.set(b, at); at += b.length; }
    return out;
  }
}

// Voice packs: exported as a download, imported from the file the grown-up picks.
export class ShareFolder {
  // `chosen`: called once a picked file's bytes are ready.
  constructor(log, chosen) {
    this.log = log;
    this.chosen = chosen;
    this.picked = null;
    this.saved = [];  // [name, bytes] of every pack offered, for tests
    this.last = null;
  }

  save(name, bytes) {
    try {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.rel = 'noopener';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      this.saved.push([name, bytes.length]);
      this.last = bytes;
      return true;
    } catch (e) {
      return false;
    }
  }

  // The picked file's bytes once, or null with the picker opened.
  take() {
    if (this.picked) {
      const b = this.picked;
      this.picked = null;
      return b;
    }
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.tvsuara';
    input.onchange = async () => {
      const f = input.files && input.files[0];
      if (!f) return;
      // A file too large for a pack is refused by its size alone, never read.
      if (f.size > 64 * 1024 * 1024) this.picked = { length: f.size };
      else {
        try { this.picked = new Uint8Array(await f.arrayBuffer()); } catch (e) { this.log(`cannot read ${f.name}`); return; }
      }
      this.chosen();
    };
    input.click();
    return null;
  }
}
