// The browser's storage under the same faults as the desktop's folder: the
// stored-score table (tests/support/StoredScoreCases.h, printed by
// build/tests/stored_score_cases) played on localStorage gives the answers the
// desktop's fault test checks, byte for byte; and a stored recording far
// larger than any never reaches the module's memory nor stops the app.
//   node --test tests/web/storage.test.mjs   (after the desktop build and bash tools/web.sh --build-only)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { findElement, manualTablet, openArea, press, pressable, root, startBrowser } from './harness.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { if (env) await env.close(); });

const SCORE_KEY = 'tolvenira/levelsatu.txt';
const casesBinary = process.env.TOLVENIRA_SCORE_CASES ?? path.join(root, 'build/tests/stored_score_cases');
const scoreCases = execFileSync(casesBinary, { encoding: 'utf8', maxBuffer: 64 << 20 }).trim().split('\n').map((l) => JSON.parse(l));
const text = (d, name) => findElement(d.elements, name)?.text;
// localStorage keeps the score files' bytes one to a character.
const asStored = (bytes) => Buffer.from(bytes).toString('latin1');
const starsOf = (d) => ['a', 'b', 'c', 'd'].filter((s) => findElement(d.elements, `hbintang1${s}`)?.visible).length;

// Level 1 from the game menu to its result with ten right answers (a score of
// 100), then back to the game menu, as the desktop's fault test plays it.
async function playLevel1(t) {
  await press(t, 'btn_bermain1', 3000);
  for (let i = 0; i < 10; ++i) await press(t, 'btn_benar', 2500);
  let d = null;
  for (let i = 0; i < 200; ++i) {
    d = await t.dump();
    if (pressable(findElement(d.elements, 'btn_kembalilatihanhasil1')) && !d.playing) break;
    await t.step(500);
  }
  if (d.interstitial_shown) {
    await t.tapDesign(724, 68);  // the test interstitial's close button
    await t.step(500);
  }
  await press(t, 'btn_kembalilatihanhasil1', 3000);
  return t.dump();
}

test('the stored-score table gives the desktop\'s answers on the browser\'s storage', async () => {
  assert.ok(scoreCases.length >= 8, 'the whole table');
  for (const c of scoreCases) {
    const stored = c.stored && asStored(c.stored);
    const t = await manualTablet(env, {
      before: (page) => page.evaluateOnNewDocument((k, v) => {
        if (v !== null && !sessionStorage.getItem('seeded')) localStorage.setItem(k, v);
        sessionStorage.setItem('seeded', '1');
      }, SCORE_KEY, stored),
    });
    await press(t, 'btn_bermain', 5000);
    const menu = await t.dump();
    assert.equal(menu.scene, 'menu bermain', c.name);
    if (c.menuText) assert.equal(text(menu, 'txt_load1a'), Buffer.from(c.menuText).toString('utf8'), c.name);
    assert.equal(starsOf(menu), c.stars, c.name);
    if (c.removedWhileRunning) await t.page.evaluate((k) => localStorage.removeItem(k), SCORE_KEY);
    const back = await playLevel1(t);
    assert.equal(back.scene, 'menu bermain', `${c.name}: back at the game menu`);
    const after = await t.page.evaluate((k) => localStorage.getItem(k), SCORE_KEY);
    const want = c.after ? asStored(c.after) : stored;
    assert.equal(after?.length, want.length, `${c.name}: the file's length`);
    assert.ok(after === want, `${c.name}: the file after the game is ${JSON.stringify(after.slice(0, 40))}`);
    assert.deepEqual(t.errors, [], c.name);
    await t.page.close();
  }
});

// Puts `bytes` long a value of R's under the recording of "a" straight into
// the page's database, then reloads: the app starts with it there.
async function withStoredRecording(t, bytes) {
  await t.page.evaluate((n) => new Promise((resolve, reject) => {
    const r = indexedDB.open('tolvenira', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('files');
    r.onsuccess = () => {
      const tx = r.result.transaction('files', 'readwrite');
      tx.objectStore('files').put(new Uint8Array(n).fill(82), 'tolvenira/suara-a.wav');
      tx.oncomplete = () => { r.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    r.onerror = () => reject(r.error);
  }), bytes);
  await t.page.reload({ waitUntil: 'load' });
  await t.start();
  await t.step(6000);
}

test('a stored recording far larger than any is never read whole, shows as "?" and goes with all back to the built-in voice', async () => {
  for (const mb of [3, 40]) {
    const t = await manualTablet(env);
    const base = (await t.page.evaluate(() => window.tolvenira.memory())).wasmBytes;
    await withStoredRecording(t, mb << 20);
    const d = await t.dump();
    assert.equal(d.label, 'awal', `${mb} MB: the app starts`);
    const grown = (await t.page.evaluate(() => window.tolvenira.memory())).wasmBytes - base;
    assert.ok(grown < 2 << 20, `${mb} MB: the module grew by ${grown} bytes`);
    assert.equal(d.log.filter((l) => l.includes('suara-a.wav')).length, 1, `${mb} MB: one line ${JSON.stringify(d.log)}`);
    await openArea(t);
    await press(t, 'btn_grup1', 300);
    assert.equal(text(await t.dump(), 'txt_status1'), '?', `${mb} MB`);
    await press(t, 'btn_kembalidaftar', 300);
    await press(t, 'btn_semuabawaan', 300);
    await press(t, 'btn_semuabawaan', 300);
    assert.match(text(await t.dump(), 'txt_pesanortu'), /^1 rekaman dihapus/, `${mb} MB`);
    const kept = await t.page.evaluate(() => window.tolvenira.files());
    assert.deepEqual(kept, [], `${mb} MB: removed from the database`);
    assert.deepEqual(t.errors, [], `${mb} MB`);
    await t.page.close();
  }
});
