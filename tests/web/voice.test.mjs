// The grown-ups' area in the browser: Chromium's fake microphone feeds the
// recorder through getUserMedia, the take is trimmed and checked by the app's
// own pipeline, kept in IndexedDB, played at once by the stage-1 lesson as
// "rekaman:a", still there after a reload, and carried out and back in as a
// voice pack (a download, then the file picker). The fake device's own beep
// is at full scale, so the app refuses it as clipped; a voice-like sound from
// a file (--use-file-for-fake-audio-capture) is what gets kept. A database
// that refuses the write later undoes it everywhere, and the page's log lines
// are in the dump's log.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { findElement, manualTablet, openArea, press, startBrowser, stepUntil } from './harness.mjs';

const FAKE_MIC = ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream'];
const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenira-voice-'));

// 3 s at 48 kHz, 16-bit mono (the fake device plays it in a loop): a faint
// hiss, then from 0.5 s a second of a voiced sound (a 180 Hz buzz with its
// harmonics, swelling and fading) at -20 dB, then the hiss again.
function voiceWav() {
  const rate = 48000, n = rate * 3;
  const data = Buffer.alloc(n * 2);
  let seed = 1;
  const noise = () => ((seed = (seed * 1103515245 + 12345) >>> 0) / 2 ** 32 - 0.5) * 0.002;
  for (let i = 0; i < n; ++i) {
    const t = i / rate;
    let v = noise();
    if (t >= 0.5 && t < 1.5) {
      const env = Math.sin(Math.PI * (t - 0.5));
      let buzz = 0;
      for (let h = 1; h <= 8; ++h) buzz += Math.sin(2 * Math.PI * 180 * h * t) / h;
      v += 0.1 * 1.6 * env * buzz / 2;
    }
    data.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(v * 32767))), i * 2);
  }
  const h = Buffer.alloc(44);
  h.write('RIFF', 0); h.writeUInt32LE(36 + data.length, 4); h.write('WAVE', 8); h.write('fmt ', 12);
  h.writeUInt32LE(16, 16); h.writeUInt16LE(1, 20); h.writeUInt16LE(1, 22); h.writeUInt32LE(rate, 24);
  h.writeUInt32LE(rate * 2, 28); h.writeUInt16LE(2, 32); h.writeUInt16LE(16, 34); h.write('data', 36);
  h.writeUInt32LE(data.length, 40);
  const file = path.join(workDir, 'voice.wav');
  fs.writeFileSync(file, Buffer.concat([h, data]));
  return file;
}

let env;
before(async () => { env = await startBrowser([...FAKE_MIC, `--use-file-for-fake-audio-capture=${voiceWav()}`]); });
after(async () => {
  if (env) await env.close();
  fs.rmSync(workDir, { recursive: true, force: true });
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const text = (d, name) => findElement(d.elements, name)?.text;
const visible = (d, name) => !!findElement(d.elements, name)?.visible;

// Records the first row until the recorder has counted tenths of a second of
// the microphone. The fake device delivers in real time, whatever the load on
// the machine (its file starts again after 3 s); the app's clock moves in
// small steps beside it.
async function record(t, tenths) {
  await press(t, 'btn_rekam1');
  const counted = (d) => Number(text(d, 'txt_rekamwaktu')?.match(/^(\d+),(\d)/)?.slice(1).join('.'));
  const end = Date.now() + 30000;
  for (;;) {
    await sleep(100);
    await t.step(100);
    const d = await t.dump();
    if (counted(d) >= tenths / 10) return;
    if (Date.now() > end) throw new Error(`the recorder counted ${text(d, 'txt_rekamwaktu')} in 30 s: ${text(d, 'txt_rekampesan')}`);
  }
}

// From the main menu to the stage-1 syllable page, then a finger on "A-TA":
// what the lesson speaks first.
async function lessonSays(t) {
  await press(t, 'btn_mulaibelajar');
  await stepUntil(t, 'the lessons menu', (d) => d.label === 'belajar' && !d.playing);
  await press(t, 'btn_belajar1');
  await stepUntil(t, 'stage 1', (d) => d.label === 'tahap1a' && !d.playing);
  await press(t, 'btn_ber1a', 300);
  await press(t, 'btn_ber1b', 300);
  assert.equal((await t.dump()).label, 'ber1b');
  await t.tapElement('mc_berata1b');
  await t.step(50);
  return (await t.dump()).sounds;
}

test('a take from the microphone is kept, spoken by the lesson at once, and survives a reload', async () => {
  const t = await manualTablet(env);
  await openArea(t);
  await press(t, 'btn_grup1', 300);
  let d = await t.dump();
  assert.equal(d.label, 'daftar');
  assert.equal(text(d, 'txt_bacaan1'), 'ALIF');
  assert.equal(text(d, 'txt_status1'), 'Suara bawaan');

  await record(t, 25);
  d = await t.dump();
  assert.ok(visible(d, 'btn_berhenti'), text(d, 'txt_rekampesan'));
  assert.match(text(d, 'txt_rekamwaktu'), /^2[.,]/, 'the time counts the samples that arrived');
  await press(t, 'btn_berhenti');
  d = await t.dump();
  assert.ok(visible(d, 'btn_simpan'), `refused: ${text(d, 'txt_rekampesan')}; log ${JSON.stringify(d.log)}`);
  await press(t, 'btn_dengar');
  assert.ok((await t.dump()).sounds.includes('pratinjau'));
  await press(t, 'btn_simpan');
  d = await t.dump();
  assert.equal(text(d, 'txt_status1'), 'Suara Anda');

  const files = await t.page.evaluate(() => window.tolvenira.files());
  const wav = files.find(([k]) => k === 'tolvenira/suara-a.wav');
  assert.ok(wav, JSON.stringify(files));
  // 16-bit mono at 24 kHz: the second of voice with its margins (80 ms before, 150 ms after).
  const seconds = (wav[1] - 44) / (2 * 24000);
  assert.ok(Math.abs(seconds - 1.23) < 0.15, `${seconds} s kept`);

  await press(t, 'btn_kembalidaftar', 300);
  await press(t, 'btn_kembaliortu', 500);
  const before = (await t.page.evaluate(() => window.tolvenira.sound())).startedSources;
  const sounds = await lessonSays(t);
  assert.ok(sounds.includes('rekaman:a') && !sounds.includes('a'), JSON.stringify(sounds));
  const stats = await t.page.evaluate(() => window.tolvenira.sound());
  assert.ok(stats.startedSources > before, 'the mixer was handed a playback of the recording');

  await t.page.reload({ waitUntil: 'load' });
  await t.start();
  await t.step(6000);
  const again = await lessonSays(t);
  assert.ok(again.includes('rekaman:a'), `after a reload: ${JSON.stringify(again)}`);
  assert.deepEqual(t.errors, []);
  await t.page.close();
});

test('a voice pack goes out as a download and comes back through the file picker; a bad one changes nothing', async () => {
  const t = await manualTablet(env);
  // A recording to carry: through the same microphone.
  await openArea(t);
  await press(t, 'btn_grup1', 300);
  await record(t, 25);
  await press(t, 'btn_berhenti');
  await press(t, 'btn_simpan');
  await press(t, 'btn_kembalidaftar', 300);

  await press(t, 'btn_eksporsuara');
  const saved = await t.page.evaluate(() => window.tolvenira.packsSaved());
  assert.equal(saved.length, 1);
  assert.equal(saved[0][0], 'paket-suara.tvsuara');
  const pack = Buffer.from(await t.page.evaluate(() => window.tolvenira.lastPack()));
  assert.match(pack.subarray(0, 20).toString('latin1'), /^TOLVENIRA-SUARA 1\n/);

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenira-pack-'));
  const good = path.join(dir, 'paket-suara.tvsuara');
  const bad = path.join(dir, 'rusak.tvsuara');
  fs.writeFileSync(good, pack);
  fs.writeFileSync(bad, Buffer.from(pack.toString('latin1').replace(/^a /m, 'zz '), 'latin1'));
  async function importFile(file) {
    const [chooser] = await Promise.all([t.page.waitForFileChooser(), press(t, 'btn_imporsuara')]);
    await chooser.accept([file]);
    // The pack is imported the moment the file is read: no second press.
    return t.until(`${path.basename(file)} read`, (d) => /^Paket /.test(text(d, 'txt_pesanortu')));
  }

  // Everything back to the built-in voice (two presses), then the bad pack, then the good one.
  await press(t, 'btn_semuabawaan');
  await press(t, 'btn_semuabawaan', 300);
  const recorded = async () => (await t.page.evaluate(() => window.tolvenira.files())).length;
  assert.equal(await recorded(), 0);
  let d = await importFile(bad);
  assert.match(text(d, 'txt_pesanortu') ?? JSON.stringify(d.elements.map((e) => e.text).filter(Boolean)), /ditolak/);
  assert.equal(await recorded(), 0, 'a refused pack changes nothing');
  d = await importFile(good);
  assert.equal(await recorded(), 1);
  await press(t, 'btn_kembaliortu', 500);
  assert.ok((await lessonSays(t)).includes('rekaman:a'));
  fs.rmSync(dir, { recursive: true, force: true });
  assert.deepEqual(t.errors, []);
  await t.page.close();
});

test("the fake device's full-scale beep is refused as clipped by the app's own checks", async () => {
  const beeping = await startBrowser(FAKE_MIC);
  try {
    const t = await manualTablet(beeping);
    await openArea(t);
    await press(t, 'btn_grup1', 300);
    await record(t, 20);
    await press(t, 'btn_berhenti');
    const d = await t.dump();
    assert.ok(!visible(d, 'btn_simpan') && visible(d, 'btn_ulangi'));
    assert.match(text(d, 'txt_rekampesan'), /pecah/);
    await press(t, 'btn_batal');
    assert.equal(text(await t.dump(), 'txt_status1'), 'Suara bawaan');
    assert.deepEqual(await t.page.evaluate(() => window.tolvenira.files()), []);
    await t.page.close();
  } finally {
    await beeping.close();
  }
});

test('storage that cannot hold a recording refuses to keep it, and the app plays on', async () => {
  const cases = [
    ['disabled', () => { Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('denied', 'SecurityError'); } }); }],
    ['full', () => { navigator.storage.estimate = async () => ({ quota: 50000, usage: 49000 }); }],
  ];
  for (const [name, fault] of cases) {
    const t = await manualTablet(env, { before: (page) => page.evaluateOnNewDocument(fault) });
    await openArea(t);
    await press(t, 'btn_grup1', 300);
    await record(t, 25);
    await press(t, 'btn_berhenti');
    assert.ok(visible(await t.dump(), 'btn_simpan'), name);
    await press(t, 'btn_simpan');
    const d = await t.dump();
    assert.equal(text(d, 'txt_pesandaftar'), 'Rekaman tidak bisa disimpan.', name);
    assert.equal(text(d, 'txt_status1'), 'Suara bawaan', name);
    if (name === 'disabled') {
      // The page's line from before the app started is in the app's log, and so in its dump.
      assert.ok(d.log.some((l) => l.startsWith('recordings cannot be kept')), JSON.stringify(d.log));
      assert.deepEqual(await t.page.evaluate(() => window.tolvenira.log()), d.log);
    }
    await press(t, 'btn_kembalidaftar', 300);
    await press(t, 'btn_kembaliortu', 500);
    const sounds = await lessonSays(t);
    assert.ok(sounds.includes('a') && !sounds.includes('rekaman:a'), `${name}: ${JSON.stringify(sounds)}`);
    assert.deepEqual(t.errors, [], name);
    await t.page.close();
  }
});

// The database takes the write and refuses it afterwards: each put aborts its
// transaction the moment the request succeeds, well after the room was checked.
function refuseEveryPut() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function refusedLater(...args) {
    const request = put.apply(this, args);
    const tx = this.transaction;
    request.addEventListener('success', () => tx.abort());
    return request;
  };
}

test('a recording the database refuses after it was taken is undone on screen, in the lesson and after a reload', async () => {
  const t = await manualTablet(env, { before: (page) => page.evaluateOnNewDocument(refuseEveryPut) });
  await openArea(t);
  await press(t, 'btn_grup1', 300);
  await record(t, 25);
  await press(t, 'btn_berhenti');
  assert.ok(visible(await t.dump(), 'btn_simpan'));
  await press(t, 'btn_simpan');
  // The refusal arrives on the page's own time, not the app's clock.
  let d = await t.until('the refusal', (x) => text(x, 'txt_status1') === 'Suara bawaan');
  assert.equal(text(d, 'txt_pesandaftar'), 'Rekaman tidak bisa disimpan.');
  assert.ok(!visible(d, 'btn_bawaan1'));
  assert.match(text(d, 'txt_kemajuan'), /^Tahap 1: 0 dari /);
  const refusals = d.log.filter((l) => l.includes('suara-a.wav'));
  assert.deepEqual(refusals, ["cannot keep suara-a.wav in the browser's local storage (AbortError); a now plays the built-in voice"]);
  assert.deepEqual(await t.page.evaluate(() => window.tolvenira.files()), []);

  // A page line after the start reaches the dump too: the microphone refused.
  await t.page.evaluate(() => {
    navigator.mediaDevices.getUserMedia = () => Promise.reject(new DOMException('denied', 'NotAllowedError'));
  });
  await press(t, 'btn_rekam1');
  d = await t.until('the microphone line', (x) => x.log.includes('the microphone was not opened (NotAllowedError)'));
  assert.deepEqual(await t.page.evaluate(() => window.tolvenira.log()), d.log);
  await press(t, 'btn_berhenti');
  await press(t, 'btn_batal');

  await press(t, 'btn_kembalidaftar', 300);
  await press(t, 'btn_kembaliortu', 500);
  let sounds = await lessonSays(t);
  assert.ok(sounds.includes('a') && !sounds.includes('rekaman:a'), JSON.stringify(sounds));

  await t.page.reload({ waitUntil: 'load' });
  await t.start();
  await t.step(6000);
  await openArea(t);
  assert.match(text(await t.dump(), 'txt_jumlahortu'), /^Sudah direkam 0 dari /);
  await press(t, 'btn_grup1', 300);
  assert.equal(text(await t.dump(), 'txt_status1'), 'Suara bawaan');
  assert.deepEqual(await t.page.evaluate(() => window.tolvenira.files()), []);
  await press(t, 'btn_kembalidaftar', 300);
  await press(t, 'btn_kembaliortu', 500);
  sounds = await lessonSays(t);
  assert.ok(sounds.includes('a') && !sounds.includes('rekaman:a'), `after a reload: ${JSON.stringify(sounds)}`);
  assert.deepEqual(t.errors, []);
  await t.page.close();
});
