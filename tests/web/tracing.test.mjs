// The tracing screen in Debian's Chromium with real touches: a letter written
// stroke by stroke while a second finger wanders over the card (the first
// finger owns the gesture), and the letter drawn where its strokes are.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { manualTablet, startBrowser } from './harness.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { if (env) await env.close(); });

const SMALL = { width: 800, height: 480, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };

// The points of a stroke at most `step` design units apart.
function densify(points, step) {
  const out = [points[0]];
  for (let i = 1; i < points.length; ++i) {
    const [ax, ay] = points[i - 1], [bx, by] = points[i];
    const n = Math.max(1, Math.ceil(Math.hypot(bx - ax, by - ay) / step));
    for (let k = 1; k <= n; ++k) out.push([ax + (bx - ax) * k / n, ay + (by - ay) * k / n]);
  }
  return out;
}

test('a letter written with real touches; a second finger changes nothing', async () => {
  const t = await manualTablet(env, { viewport: SMALL });
  await t.tapElement('btn_mulaibelajar');
  await t.step(5000);
  await t.tapElement('btn_tulishuruf');
  await t.step(200);
  await t.tapElement('btn_tulisjim');
  await t.step(200);
  let d = await t.dump();
  assert.equal(d.trace.letter, 'ج');
  assert.equal(d.trace.index, 5);
  const strokes = d.trace.strokes;
  for (const [i, s] of strokes.entries()) {
    const pts = densify(s.points, 6);
    const css = [];
    for (const [x, y] of pts) css.push(await t.cssPoint(x, y));
    await t.touch('touchStart', [[...css[0], 0]]);
    const stray = await t.cssPoint(700, 440);
    if (i === 0) await t.touch('touchStart', [[...css[0], 0], [...stray, 1]]);
    for (const [k, p] of css.entries()) {
      // The second finger sweeps across the card, far from the guide, for the first half of the stroke.
      const second = await t.cssPoint(200 + (k * 37) % 480, 40 + (k * 53) % 400);
      const half = i === 0 && k < css.length / 2;
      await t.touch('touchMove', half ? [[...p, 0], [...second, 1]] : [[...p, 0]]);
      if (k % 8 === 0) await t.step(40);
    }
    await t.touch('touchEnd', []);
    await t.step(40);
    d = await t.dump();
    assert.equal(d.trace.current, i + 1, `stroke ${i + 1} of ${strokes.length} written`);
  }
  assert.equal(d.trace.done, true);
  assert.equal(d.trace.lettersDone, 1);
  assert.ok(d.sounds.includes('huruf_jim'), `the bee says the letter's name: ${d.sounds}`);
  assert.ok(!d.sounds.includes('lembut'), 'no stroke was undone');

  // The written letter stands where its strokes are: the page's pixels under the guides are the letter's colour.
  await t.page.waitForFunction(() => window.tolvenira.drawStats().picturesPending === 0, { timeout: 20000 });
  await t.step(40);
  const shot = await t.page.screenshot({ type: 'png', encoding: 'base64', clip: { x: 0, y: 0, width: 800, height: 480 } });
  if (process.env.TRACING_SHOT) (await import('node:fs')).writeFileSync(process.env.TRACING_SHOT, Buffer.from(shot, 'base64'));
  const points = strokes.flatMap((s) => densify(s.points, 4));
  const onLetter = await t.page.evaluate(async (b64, pts) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    const ctx = new OffscreenCanvas(800, 480).getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const px = ctx.getImageData(0, 0, 800, 480).data;
    const berry = (x, y) => {
      const i = (y * 800 + x) * 4;
      return Math.abs(px[i] - 0xb0) + Math.abs(px[i + 1] - 0x6a) + Math.abs(px[i + 2] - 0xd9) < 60;
    };
    let on = 0;
    for (const [x, y] of pts) {
      let hit = false;
      for (let dy = -3; dy <= 3 && !hit; ++dy)
        for (let dx = -3; dx <= 3 && !hit; ++dx) hit = berry(Math.round(x) + dx, Math.round(y) + dy);
      on += hit;
    }
    return on / pts.length;
  }, shot, points);
  assert.ok(onLetter >= 0.95, `${(onLetter * 100).toFixed(1)} % of the points along the strokes lie on the drawn letter`);
  assert.deepEqual(t.errors, []);
  await t.page.close();
});
