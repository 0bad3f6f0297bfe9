// The mixer the web edition runs (mixer.wasm through mixer-core.js, as in the
// audio worklet) against the desktop's native mixer on the same commands: the
// bundle's cues and a stereo tone, overlapping, resampled, under a master
// volume that drives the limiter, stopped one by one and all at once.
//   node --test tests/web/    (after bash tools/web.sh --build-only)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { root, site } from './harness.mjs';

const replayBinary = process.env.TOLVENIRA_MIX_REPLAY ?? path.join(root, 'build/tests/tolvenira_mix_replay');
// The site's own copy, as the page loads it (a data address: the site is no Node package).
const { MixerCore } = await import(`data:text/javascript,${encodeURIComponent(fs.readFileSync(path.join(site, 'mixer-core.js'), 'utf8'))}`);
const wasm = fs.readFileSync(path.join(site, 'mixer.wasm'));
const BLOCK = 128;  // an audio worklet's render quantum

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvenira-mix-'));
process.on('exit', () => fs.rmSync(work, { recursive: true, force: true }));

// A clip's samples, decoded by the desktop's decoder, so that both mixers start from the same 16 bits.
function cue(name) {
  const file = path.join(work, `${name}.s16`);
  const [channels, rate] = execFileSync(replayBinary, ['decode', path.join(root, 'build/assets/sounds', `${name}.ogg`), file],
    { encoding: 'utf8' }).trim().split(' ').map(Number);
  const b = fs.readFileSync(file);
  return { file, channels, rate, samples: new Int16Array(b.buffer, b.byteOffset, b.length / 2) };
}

function tone(name, channels, rate, seconds, hz, amp) {
  const frames = Math.round(rate * seconds);
  const samples = new Int16Array(frames * channels);
  for (let f = 0; f < frames; ++f) {
    for (let c = 0; c < channels; ++c) samples[f * channels + c] = Math.round(amp * 32767 * Math.sin(2 * Math.PI * hz * (c + 1) * f / rate));
  }
  const file = path.join(work, `${name}.s16`);
  fs.writeFileSync(file, samples);
  return { file, channels, rate, samples };
}

const clips = { 1: cue('ba'), 2: cue('natural'), 3: tone('stereo', 2, 44100, 1.5, 330, 0.7), 4: tone('own-rate', 1, 48000, 0.5, 1000, 0.6) };

// The sequence: [command, blocks rendered after it].
const sequence = [
  [{ op: 'volume', value: 1.5 }, 0],
  [{ op: 'play', id: 1, clip: 1 }, 10],
  [{ op: 'play', id: 2, clip: 2 }, 0],
  [{ op: 'play', id: 3, clip: 3 }, 30],
  [{ op: 'volume', value: 3 }, 0],       // the limiter at work
  [{ op: 'play', id: 4, clip: 1 }, 60],
  [{ op: 'stop', id: 3 }, 40],
  [{ op: 'volume', value: 1 }, 0],
  [{ op: 'play', id: 5, clip: 4 }, 200],  // past the ends of ba and the own-rate clip
  [{ op: 'play', id: 6, clip: 9 }, 2],    // a clip never held
  [{ op: 'stopAll' }, 0],
  [{ op: 'play', id: 7, clip: 3 }, 20],
];

// `opening`: clip 1 arrives as its first frames only, as the page sends a cue
// played before it is whole, and the rest after the first command's blocks.
function webMix(rate, { opening } = {}) {
  const core = new MixerCore(wasm, rate);
  for (const [n, c] of Object.entries(clips)) {
    const head = opening && n === '1' ? c.samples.slice(0, opening * c.channels) : c.samples.slice();
    core.handle({ op: 'clip', clip: Number(n), channels: c.channels, rate: c.rate, samples: head, frames: c.samples.length / c.channels });
  }
  const out = [];
  const ended = [];
  for (const [i, [command, blocks]] of sequence.entries()) {
    if (opening && i === 2) core.handle({ op: 'fill', clip: 1, from: opening, channels: 1, samples: clips[1].samples.slice(opening) });
    core.handle(command);
    for (let b = 0; b < blocks; ++b) {
      const left = new Float32Array(BLOCK), right = new Float32Array(BLOCK);
      core.render([left, right]);
      for (let f = 0; f < BLOCK; ++f) out.push(left[f], right[f]);
      ended.push(...(core.take()?.ended ?? []));
    }
  }
  return { out: Float32Array.from(out), ended };
}

function nativeMix(rate) {
  const lines = Object.entries(clips).map(([n, c]) => `clip ${n} ${c.channels} ${c.rate} ${c.file}`);
  for (const [m, blocks] of sequence) {
    lines.push({ volume: `volume ${m.value}`, play: `play ${m.id} ${m.clip}`, stop: `stop ${m.id}`, stopAll: 'stopall' }[m.op]);
    for (let b = 0; b < blocks; ++b) lines.push(`render ${BLOCK}`);
  }
  const bytes = execFileSync(replayBinary, [String(rate)], { input: `${lines.join('\n')}\n`, maxBuffer: 64 << 20 });
  return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
}

const cases = [
  { rate: 48000 },
  { rate: 44100 },
  // A cue's opening first (0.2 s, as the page decodes ahead), the rest behind the playback.
  { rate: 48000, opening: 4410 },
];
for (const { rate, opening } of cases) {
  test(`the web's mixer gives the desktop mixer's samples within one step of 16 bits at ${rate} Hz${opening ? ', a clip filled behind its playback' : ''}`, () => {
    const web = webMix(rate, { opening }).out;
    const native = nativeMix(rate);
    assert.equal(web.length, native.length);
    let worst = 0, at = 0, loudest = 0;
    for (let i = 0; i < web.length; ++i) {
      const d = Math.abs(web[i] - native[i]) * 32767;
      if (d > worst) { worst = d; at = i; }
      loudest = Math.max(loudest, Math.abs(native[i]));
    }
    assert.ok(loudest > 0.9, `the sequence reaches the limiter (peak ${loudest})`);
    assert.ok(worst <= 1, `${worst.toFixed(3)} steps apart at frame ${at >> 1}`);
  });
}

test('the web mixer reports the playbacks that ran to their end, and no stopped one', () => {
  const { ended } = webMix(48000);
  // ba twice and the own-rate clip run out; the never-held clip ends at once; the rest are stopped.
  assert.deepEqual([...ended].sort(), [1, 4, 5, 6]);
});
