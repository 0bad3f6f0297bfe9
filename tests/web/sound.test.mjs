// The page's sound through the app's mixer, with real touches in Chromium: in
// the audio worklet, and on the page's own thread in a browser that has no
// audio worklets (here Chromium with them taken away before the page runs).
//   node --test tests/web/        (after bash tools/web.sh --build-only)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { manualTablet, startBrowser } from './harness.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { if (env) await env.close(); });

function withoutWorklets() {
  delete BaseAudioContext.prototype.audioWorklet;
  delete window.AudioWorkletNode;
}

// The worklet's processor handed bytes that are no module: it cannot make the mixer.
function brokenWorkletMixer() {
  const Node = window.AudioWorkletNode;
  window.AudioWorkletNode = class extends Node {
    constructor(ctx, name, options) {
      super(ctx, name, { ...options, processorOptions: { wasm: new ArrayBuffer(8) } });
    }
  };
}

const browsers = [
  { name: 'with audio worklets', mixer: 'worklet' },
  { name: 'without audio worklets', mixer: 'script', before: (page) => page.evaluateOnNewDocument(withoutWorklets) },
  { name: 'when the worklet cannot make the mixer', mixer: 'script', before: (page) => page.evaluateOnNewDocument(brokenWorkletMixer) },
];

// Steps from the main menu to the lesson whose syllable cards speak.
async function toSyllables(t) {
  for (const s of ['btn_mulaibelajar', 5000, 'btn_belajar1', 3000, 'btn_ber1a', 500, 'btn_ber1b', 500]) {
    if (typeof s === 'number') await t.step(s);
    else await t.tapElement(s);
  }
}

const sound = (t) => t.page.evaluate(() => window.tolvenira.sound());
const quiet = (t) => t.untilPage('the sound over', () => window.tolvenira.sound().playing, (n) => n === 0);

// A finger on a card; returns once its cue has reached the output.
async function speak(t, card) {
  const was = await sound(t);
  await t.tapElement(card);
  return t.untilPage(`${card} heard`, () => window.tolvenira.sound(), (s) => s.lastOnsetMs !== was.lastOnsetMs);
}

for (const b of browsers) {
  test(`a syllable card's cue reaches the output and ends, ${b.name}`, async () => {
    const t = await manualTablet(env, { before: b.before });
    await t.untilPage('the output running', () => window.tolvenira.sound().state, (s) => s === 'running');
    await toSyllables(t);
    // Whatever the lesson said before has ended in the mixer.
    await quiet(t);
    const was = await sound(t);
    assert.equal(was.mixer, b.mixer);
    const heard = await speak(t, 'mc_berbata1b');
    assert.deepEqual((await t.dump()).sounds, ['ba']);
    assert.equal(heard.startedSources - was.startedSources, 1, 'one playback handed to the mixer');
    assert.ok(heard.heldBytes > 0, 'the mixer holds the cue');
    // The mixer says when the cue ran out (about half a second of sound).
    await quiet(t);
    assert.deepEqual(t.errors, []);
    await t.page.close();
  });
}

test('past the budget the least recently played cue goes, and plays again from its opening', async () => {
  // A budget of one byte: only the newest whole clip stays.
  const t = await manualTablet(env, { query: '&soundbudget=1' });
  await toSyllables(t);
  await quiet(t);
  const cards = [];
  const walk = (list) => { for (const e of list) { if (e.visible && e.events.includes('release') && e.name.startsWith('mc_')) cards.push(e.name); walk(e.children ?? []); } };
  walk((await t.dump()).elements);
  const other = cards.find((c) => c !== 'mc_berbata1b');
  assert.ok(other, `another syllable card beside mc_berbata1b: ${cards}`);
  // The app's clock is stepped past each cue, so that the app's sounds are the mixer's.
  await speak(t, 'mc_berbata1b');
  await quiet(t);
  await t.step(1000);
  await speak(t, other);
  await quiet(t);
  await t.step(1000);
  const after = await sound(t);
  assert.equal(after.whole, 1, 'one whole clip kept');
  assert.equal(after.heldBytes, after.wholeBytes, 'the mixer let the first one go');
  // The first card again: its cue comes back from its opening and is heard to its end.
  await speak(t, 'mc_berbata1b');
  assert.deepEqual((await t.dump()).sounds, ['ba']);
  await quiet(t);
  assert.equal((await sound(t)).whole, 1);
  assert.deepEqual(t.errors, []);
  await t.page.close();
});
