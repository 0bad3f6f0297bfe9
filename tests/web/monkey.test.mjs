// A monkey on the tablet: random real touches (taps, holds and drags through
// the browser's own input pipeline) for two minutes of app time per seed,
// mostly on what can be pressed, sometimes anywhere, on the manual clock so a
// seed plays the same every time. After every touch: no page error, no
// console error, the scene is one of the document's with the playhead inside
// it, and every score file holds digits only and never goes down. A failure
// names the seed and the touch, and the touches before it. Four seeds of
// two minutes each by default (about a minute of machine time).
//   TOLVENIRA_MONKEY_SEEDS=7,8 node --test tests/web/monkey.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { manualTablet, pressable, root, startBrowser } from './harness.mjs';

const SEEDS = (process.env.TOLVENIRA_MONKEY_SEEDS ?? '1,2,3,4').split(',').map(Number);
const APP_MS = Number(process.env.TOLVENIRA_MONKEY_MS ?? 120000);
const SCORE_FILES = ['levelsatu.txt', 'leveldua.txt', 'leveltiga.txt', 'levelempat.txt', 'levellima.txt'];

// The scenes and their frames, from the one table that fixes them.
const SCENES = [...fs.readFileSync(path.join(root, 'src/content/SceneTable.h'), 'utf8')
  .matchAll(/\{"([^"]*)", (\d+), (\d+)\}/g)].map(([, name, first, last]) => ({ name, first: +first, last: +last }));

let env;
before(async () => { env = await startBrowser(); });
after(async () => { if (env) await env.close(); });

// mulberry32: a small seeded generator, the same draws on every machine.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
}

function pressables(list, out = []) {
  for (const e of list) {
    if (pressable(e) && e.width > 0 && e.height > 0) out.push(e);
    if (e.children) pressables(e.children, out);
  }
  return out;
}

// What must hold after every touch; the reason it does not, or null.
function broken(t, d, bests) {
  if (t.errors.length) return `page error: ${t.errors[0]}`;
  if (t.consoleErrors.length) return `console error: ${t.consoleErrors[0]}`;
  if (!SCENES.some((s) => s.name === d.scene && d.frame >= s.first && d.frame <= s.last)) {
    return `frame ${d.frame} is not in scene "${d.scene}"`;
  }
  for (const f of SCORE_FILES) {
    const v = d.files[f];
    if (v === undefined) continue;
    if (!/^\d+$/.test(v)) return `${f} holds ${JSON.stringify(v)}`;
    if (Number(v) < (bests[f] ?? 0)) return `${f} went down from ${bests[f]} to ${v}`;
    bests[f] = Number(v);
  }
  return null;
}

for (const seed of SEEDS) {
  test(`monkey seed ${seed}: ${APP_MS / 1000} s of random touches keep the app whole`, async () => {
    const t = await manualTablet(env, { query: '' });
    const random = generator(seed);
    const int = (n) => Math.floor(random() * n);
    const done = [];
    const bests = {};
    let appMs = 0, touches = 0;
    // The only way off the page is the start button's "play again" after the
    // app quit, which reloads it: the phase at leaving is noted to tell.
    let navigated = false;
    t.page.on('framenavigated', (f) => { if (f === t.page.mainFrame()) navigated = true; });
    const noteLeaving = () => addEventListener('pagehide', () => sessionStorage.setItem('monkey-left', window.tolvenira?.phase?.() ?? 'loading'));
    await t.page.evaluateOnNewDocument(noteLeaving);
    // A link out opens a tab of its own, which would hide the app's page: it is
    // closed at once and the app's page brought back to the front.
    let popups = 0;
    t.page.on('popup', async (p) => { popups += 1; await p.close().catch(() => {}); await t.page.bringToFront().catch(() => {}); });
    await t.page.evaluate(noteLeaving);
    // One touch: every draw made first, so a reload in its middle never
    // shifts the draws of the touches after it.
    async function touchOnce(d) {
      const onTarget = random() < 0.8, pickAt = random(), fx = random(), fy = random();
      const kind = random(), hold = random(), ex = random() * 800, ey = random() * 480, pause = 50 + int(1200);
      if ((await t.phase()) !== 'playing') {
        // The app quit: the start button plays again.
        const box = await (await t.page.$('#start')).boundingBox();
        if (box) await t.tapCss(box.x + box.width / 2, box.y + box.height / 2);
        return `start button after quitting`;
      }
      const targets = pressables(d.elements);
      let x = fx * 800, y = fy * 480, what = 'anywhere';
      if (onTarget && targets.length) {
        const e = targets[Math.floor(pickAt * targets.length)];
        x = e.x + e.width * (0.2 + 0.6 * fx);
        y = e.y + e.height * (0.2 + 0.6 * fy);
        what = `on ${e.name}`;
      }
      const [cx, cy] = await t.cssPoint(x, y);
      const at = `${x.toFixed(0)},${y.toFixed(0)}`;
      await t.touch('touchStart', [[cx, cy]]);
      if (kind < 0.7) {
        what = `tap ${what} at ${at}`;
        await t.step(30 + Math.floor(hold * 200));
      } else if (kind < 0.9) {
        what = `drag ${what} from ${at} to ${ex.toFixed(0)},${ey.toFixed(0)}`;
        for (let k = 1; k <= 4; ++k) {
          const [mx, my] = await t.cssPoint(x + ((ex - x) * k) / 4, y + ((ey - y) * k) / 4);
          await t.touch('touchMove', [[mx, my]]);
          await t.step(40);
        }
      } else {
        what = `hold ${1000 + Math.floor(hold * 2500)} ms ${what} at ${at}`;
        await t.step(1000 + Math.floor(hold * 2500));
      }
      await t.touch('touchEnd', []);
      await t.step(pause);
      return what;
    }

    const failure = (what, why) => `seed ${seed}, touch ${touches} (${what}): ${why}\n`
      + `touches before it:\n  ${done.slice(-12, -1).join('\n  ')}`;
    while (appMs < APP_MS) {
      const before = await t.dump();
      let what;
      try {
        what = await touchOnce(before);
      } catch (e) {
        if (!navigated) assert.fail(failure(done.at(-1), e.message));
        what = '(a touch ended by the page reloading)';
      }
      touches += 1;
      done.push(what);
      if (navigated) {
        navigated = false;
        await t.untilPhase('waiting');
        const left = await t.page.evaluate(() => sessionStorage.getItem('monkey-left'));
        assert.equal(left, 'quit', failure(what, `the page was left while ${left}`));
        await t.start();
        await t.step(6000);
      }
      const after = await t.dump();
      appMs = appMs + Math.max(0, after.time_ms - before.time_ms);
      const why = broken(t, after, bests);
      assert.equal(why, null, failure(what, `at ${after.scene} / ${after.label}: ${why}`));
    }
    console.log(`# monkey seed ${seed}: ${touches} touches in ${(appMs / 1000).toFixed(0)} s of app time, `
      + `${popups} links out, no fault; touches digest ${createHash('sha256').update(done.join('\n')).digest('hex').slice(0, 12)}`);
    await t.page.close();
  });
}
