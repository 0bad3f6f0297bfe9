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

const browsers = [
  { name: 'with audio worklets', mixer: 'worklet' },
  { name: 'without audio worklets', mixer: 'script', before: (page) => page.evaluateOnNewDocument(withoutWorklets) },
];

for (const b of browsers) {
  test(`a syllable card's cue reaches the output and ends, ${b.name}`, async () => {
    const t = await manualTablet(env, { before: b.before });
    const sound = () => t.page.evaluate(() => window.tolvenira.sound());
    await t.untilPage('the output running', () => window.tolvenira.sound().state, (s) => s === 'running');
    for (const s of ['btn_mulaibelajar', 5000, 'btn_belajar1', 3000, 'btn_ber1a', 500, 'btn_ber1b', 500]) {
      if (typeof s === 'number') await t.step(s);
      else await t.tapElement(s);
    }
    // Whatever the lesson said before has ended in the mixer.
    await t.untilPage('the lesson quiet', () => window.tolvenira.sound().playing, (n) => n === 0);
    const was = await sound();
    assert.equal(was.mixer, b.mixer);
    await t.tapElement('mc_berbata1b');
    assert.deepEqual((await t.dump()).sounds, ['ba']);
    const heard = await t.untilPage('the cue at the output', () => window.tolvenira.sound(), (s) => s.lastOnsetMs !== was.lastOnsetMs);
    assert.equal(heard.startedSources - was.startedSources, 1, 'one playback handed to the mixer');
    assert.ok(heard.heldBytes > 0, 'the mixer holds the decoded cues');
    // The mixer says when the cue ran out (about half a second of sound).
    await t.untilPage('the cue ended', () => window.tolvenira.sound().playing, (n) => n === 0);
    assert.deepEqual(t.errors, []);
    await t.page.close();
  });
}
