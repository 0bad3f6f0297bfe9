// A first visit over a slow connection: the start button comes once the
// bundle's first part is in, before the later parts' sounds and pictures have
// arrived; a screen whose parts are still coming waits behind the bee and its
// honeycomb bar, and plays once they arrive. The later parts' downloads are
// held by the test (and the connection throttled), so each arrives when the
// test lets it, with real touches throughout.
//   node --test tests/web/        (after bash tools/web.sh --build-only)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { findElement, openTablet, pressable, site, startBrowser } from './harness.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { if (env) await env.close(); });

const bundle = JSON.parse(fs.readFileSync(path.join(site, 'bundle.json'), 'utf8'));
const later = bundle.parts.slice(1);
const partOfFile = new Map(later.flatMap((p) => p.files.map((f) => [f, p.name])));
const laterCues = bundle.sounds.filter((s) => s.part !== bundle.parts[0].name).length;

// A page whose later parts' downloads wait until `release(part)`; `asked` lists
// the parts in the order the page first asked for one of their files. With
// `failFirst`, each later file's first request is answered 503 instead.
async function heldPage({ failFirst = false } = {}) {
  const held = new Map(), asked = [], failed = new Set();
  const t = await openTablet(env, '?nosw', {
    before: async (page) => {
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      // Slow mobile data, a little quicker than the benchmark's so the test stays short.
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 });
      await page.setRequestInterception(true);
      page.on('request', (r) => {
        const part = partOfFile.get(new URL(r.url()).pathname.slice(1));
        if (!part) return r.continue();
        if (failFirst && !failed.has(r.url())) {
          failed.add(r.url());
          return r.respond({ status: 503, body: 'busy' });
        }
        if (!asked.includes(part)) asked.push(part);
        if (!held.has(part)) held.set(part, []);
        const list = held.get(part);
        if (list === 'released') return r.continue();
        list.push(r);
      });
    },
  });
  const release = (part) => {
    const list = held.get(part);
    if (Array.isArray(list)) for (const r of list) r.continue();
    held.set(part, 'released');
  };
  return { t, asked, release, failed };
}

const waitShown = (d) => !!findElement(d.elements, 'mc_tunggu');
const wired = (e) => !!e && e.visible && e.events.length > 0;

test('the start button comes before the later sounds, and each later screen waits for its parts, then plays', async () => {
  const cases = [
    // [the main menu's button, the scene it leads to, a control there, the parts it waits for]
    ['btn_mulaibelajar', 'menu belajar', 'btn_belajar1', ['huruf', 'belajar']],
    ['btn_safari', 'menusafari', 'btn_safarihijaiyah', ['huruf', 'safari']],
  ];
  for (const [button, scene, control, needs] of cases) {
    const { t, asked, release } = await heldPage();
    await t.untilPhase('waiting');
    const early = await t.page.evaluate(() => ({ parts: window.tolvenira.partsArrived(), sound: window.tolvenira.sound() }));
    assert.deepEqual(early.parts, [bundle.parts[0].name], 'the start button waits for the first part alone');
    assert.equal(early.sound.cues, bundle.sounds.length - laterCues, 'the later parts\' cues have not arrived');
    assert.ok(laterCues > bundle.sounds.length / 2, `most cues come later (${laterCues} of ${bundle.sounds.length})`);

    await t.start({ streaming: true });
    await t.until('the main menu', (d) => d.label === 'awal' && pressable(findElement(d.elements, button)), 30000);
    await t.tapElement(button);
    const waiting = await t.until('the wait for the parts', waitShown, 30000);
    assert.equal(waiting.scene, 'menu awal', 'the move is held on the screen shown');
    // The wait covers the stage: a touch on it leads nowhere.
    await t.tapDesign(400, 240);
    assert.ok(waitShown(await t.dump()));

    for (const [i, part] of needs.entries()) {
      await t.untilPage(`the page asking for ${part}`, () => 0, () => asked.includes(part), 20000);
      assert.ok(!asked.some((p) => !needs.includes(p)), `the parts the screen waits for come first, asked ${asked}`);
      release(part);
      await t.untilPage(`${part} arrived`, () => window.tolvenira.partsArrived(), (v) => v.includes(part), 30000);
      if (i < needs.length - 1) assert.ok(waitShown(await t.dump()), `still waiting after ${part} alone`);
    }
    const there = await t.until(scene, (d) => d.scene === scene && !waitShown(d) && wired(findElement(d.elements, control)), 30000);
    assert.equal(there.scene, scene);
    for (const p of later) release(p.name);
    await t.untilPage('every part', () => window.tolvenira.partsArrived().length, (n) => n === bundle.parts.length, 30000);
    assert.equal((await t.page.evaluate(() => window.tolvenira.sound())).cues, bundle.sounds.length);
    assert.deepEqual(t.errors, []);
    await t.page.close();
  }
});

test('a later part that did not come is asked for again, and the screen waiting for it plays once it is there', async () => {
  const { t, release, failed } = await heldPage({ failFirst: true });
  for (const p of later) release(p.name);
  await t.start({ streaming: true });
  await t.until('the main menu', (d) => d.label === 'awal' && pressable(findElement(d.elements, 'btn_bermain')), 30000);
  await t.tapElement('btn_bermain');
  await t.until('the game menu', (d) => d.scene === 'menu bermain' && !waitShown(d) && wired(findElement(d.elements, 'btn_bermain1')), 60000);
  await t.untilPage('every part', () => window.tolvenira.partsArrived().length, (n) => n === bundle.parts.length, 60000);
  assert.equal(failed.size, later.reduce((n, p) => n + p.files.length, 0), 'every later file failed once');
  assert.equal((await t.page.evaluate(() => window.tolvenira.sound())).cues, bundle.sounds.length);
  assert.deepEqual(t.errors, []);
  await t.page.close();
});

test('the start button stands where the module places it, under the preloader\'s count, on a tablet and on a phone', async () => {
  const phone = { width: 800, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
  for (const viewport of [undefined, phone]) {
    const t = await openTablet(env, '?nosw', viewport ? { viewport } : {});
    await t.untilPhase('waiting');
    // Its layout box (its beat scales it, and a translate centres it on its left and top).
    const box = await t.page.evaluate(() => {
      const b = document.getElementById('start');
      return { x: b.offsetLeft, y: b.offsetTop, width: b.offsetWidth, height: b.offsetHeight };
    });
    const [cx, cy] = await t.cssPoint(400, 412);
    const [left] = await t.cssPoint(340, 412);
    const across = 2 * (cx - left);  // 120 design units in CSS pixels
    assert.ok(Math.abs(box.x - cx) < 1.5 && Math.abs(box.y - cy) < 1.5, `centred at ${cx},${cy}: ${JSON.stringify(box)}`);
    assert.ok(Math.abs(box.width - across) < 1.5 && Math.abs(box.height - across) < 1.5, `${across} px across: ${JSON.stringify(box)}`);
    await t.page.close();
  }
});
