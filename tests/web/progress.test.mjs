// The practice journal in the browser: the scripted session of the desktop's
// progress tests (tests/progress_session.h), played with real touches on the
// manual clock, gives exactly the same summary in the page's dump as in the
// driver's, and the progress page shows the same figures; the journal stays
// in the browser's storage over a reload; a write the database refuses later
// is said on the page and in the log, and the next write carries everything.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { driverDumps, findElement, manualTablet, openArea, press, root, startBrowser, stepUntil } from './harness.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { if (env) await env.close(); });

// The session's script and its summary, as the desktop's tests have them.
const header = fs.readFileSync(path.join(root, 'tests/progress_session.h'), 'utf8');
const raw = (name) => {
  const at = header.indexOf(name);
  const end = header.indexOf(';', header.indexOf('R"(', at));
  return [...header.slice(at, end).matchAll(/R"\(([\s\S]*?)\)"/g)].map((m) => m[1]).join('');
};
const script = raw('kProgressSession =');
const summary = JSON.parse(`{${raw('kProgressSessionSummary =')}}`).progress;

// Plays the script: every element it names is touched with a finger where the
// page shows it; waits step the manual clock; `random R` queues the next draw.
async function play(t, lines) {
  for (const line of lines.split('\n')) {
    const [op, arg] = line.trim().split(/\s+/);
    if (!op) continue;
    if (op === 'wait') await t.step(Number(arg));
    else if (op === 'random') await t.page.evaluate((r) => window.tolvenira.random(r), Number(arg));
    else if (['press', 'release', 'click', 'touch', 'tap'].includes(op)) {
      // A child closes the test advertisement over the result screen first; the
      // driver's named input reaches the element under it directly.
      if ((await t.dump()).interstitial_shown) await t.tapDesign(724, 68);
      await t.tapElement(arg);
    }
    else throw new Error(`the session has a line the page cannot play: ${line}`);
  }
}

// The lines of text drawn inside a box of the page (design units), in drawing order.
function textsIn(d, [x, y, w, h]) {
  return d.draw.filter((c) => c.kind === 'text' && c.box[0] >= x && c.box[1] >= y && c.box[0] + c.box[2] <= x + w + 0.5 &&
    c.box[1] + c.box[3] <= y + h + 0.5).flatMap((c) => c.lines);
}

async function toProgressPage(t) {
  await t.tapElement('btn_menusafari1');
  await stepUntil(t, 'the main menu', (d) => d.label === 'awal');
  await openArea(t);
  await press(t, 'btn_kemajuan', 100);
  const d = await t.dump();
  assert.equal(d.label, 'kemajuan');
  return d;
}

test('the scripted session gives the same summary on the page as in the driver, and the page shows it', async () => {
  const t = await manualTablet(env);
  // manualTablet has played the opening: the script's first wait.
  await play(t, script.replace(/^wait 6000\n/, ''));
  let d = await t.dump();
  assert.equal(d.scene, 'safari2', 'the drive reached its end screen');
  assert.deepEqual(d.progress, summary);
  const native = driverDumps(`${script}dump\n`).pop();
  assert.deepEqual(native.progress, d.progress, 'the driver and the page agree');

  d = await toProgressPage(t);
  assert.deepEqual(textsIn(d, [16, 88, 376, 150]).slice(0, 6), ['Tahap', 'didengar', 'halaman', '1', '3/84', '1/14']);
  assert.deepEqual(textsIn(d, [408, 88, 376, 150]).slice(-3), ['1', '7', '2'], 'seven minutes today, the 2nd');
  assert.deepEqual(textsIn(d, [16, 246, 472, 190]).slice(1, 5), ['Level 1', '2x main', 'terbaik 15', '2/1']);
  assert.deepEqual(textsIn(d, [496, 246, 288, 190]).slice(1, 5), ['ب', 'bukan', 'ت', '2x']);

  // Level 1's row, touched, opens its last plays: each score over its play's date (day/month).
  await press(t, 'btn_rinciankemajuan1', 100);
  d = await t.dump();
  const dayMonth = (iso) => iso.split('-').slice(1).reverse().map(Number).join('/');
  const level1 = summary.levels[0];
  assert.deepEqual(textsIn(d, [16, 246, 768, 190]), [
    `Level 1: ${level1.last.length} kali main terakhir, terbaik ${level1.best}`,
    ...level1.last.flatMap((p) => [String(p.score), dayMonth(p.date)]),
  ]);
  await press(t, 'btn_tutuprincian', 100);
  assert.deepEqual(textsIn(await t.dump(), [16, 246, 472, 190]).slice(1, 2), ['Level 1'], 'the tiles again');

  // The journal is in the browser's storage: a reload reads it back.
  await t.page.reload({ waitUntil: 'load' });
  await t.start();
  await t.step(6000);
  d = await t.dump();
  assert.deepEqual(d.progress.levels, summary.levels);
  assert.deepEqual(d.progress.confusions, summary.confusions);
  assert.deepEqual(t.errors, []);
  await t.page.close();
});

// The browser's storage refuses the journal's writes (full) while `window.refuseJournal` holds.
function refuseJournalWrites() {
  window.refuseJournal = true;
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function refusing(key, value) {
    if (window.refuseJournal && String(key).includes('kemajuan')) throw new DOMException('full', 'QuotaExceededError');
    return setItem.call(this, key, value);
  };
}

test('a journal write the browser refuses is said once, the app plays on, and the next write carries it', async () => {
  const t = await manualTablet(env, { before: (page) => page.evaluateOnNewDocument(refuseJournalWrites) });
  await press(t, 'btn_mulaibelajar', 5000);
  await press(t, 'btn_makhraj', 500);
  let d = await t.dump();
  const lines = d.log.filter((l) => l.includes('kemajuan.txt'));
  assert.equal(lines.length, 1, JSON.stringify(d.log));
  assert.match(lines[0], /^cannot write kemajuan\.txt in /);
  const scores = d.files;
  await press(t, 'homemak', 500);
  await press(t, 'btn_kembalimenu', 3000);
  await stepUntil(t, 'the main menu', (x) => x.label === 'awal');
  await openArea(t);
  await press(t, 'btn_kemajuan', 100);
  d = await t.dump();
  assert.match(findElement(d.elements, 'txt_pesankemajuan').text, /tidak bisa disimpan/);
  const noted = d.progress;
  // Room again: the next line written carries the refused ones.
  await t.page.evaluate(() => { window.refuseJournal = false; });
  await press(t, 'btn_kembalikemajuan', 100);
  await press(t, 'btn_kembaliortu', 3000);
  await press(t, 'btn_mulaibelajar', 5000);
  await press(t, 'btn_makhraj', 500);
  const before = (await t.dump()).progress;
  assert.ok(before.days[0].minutes >= noted.days[0].minutes);
  await t.page.reload({ waitUntil: 'load' });
  await t.start();
  await t.step(6000);
  d = await t.dump();
  assert.deepEqual(d.progress.days, before.days, 'every line, the refused ones too, after a reload');
  assert.deepEqual(d.files, scores, 'the score files are untouched');
  assert.deepEqual(t.errors, []);
  await t.page.close();
});
