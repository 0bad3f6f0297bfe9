// The app's language in the browser: the first start follows the browser's
// language, a grown-up changes it in the grown-ups' area at once (the page's
// lang too), and after a reload the choice is still there, from the browser's
// storage.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { findElement, manualTablet, openArea, press, startBrowser } from './harness.mjs';

let env;
before(async () => { env = await startBrowser(); });
after(async () => { if (env) await env.close(); });

const text = (d, name) => findElement(d.elements, name)?.text;
const pageLanguage = (t) => t.page.evaluate(() => document.documentElement.lang);

test('the first start speaks the browser\'s language: Indonesian for id, English for any other', async () => {
  for (const [tag, expected, title] of [['id-ID', 'id', 'Suara lebah'], ['en-GB', 'en', "The bee's voice"], ['fr-FR', 'en', "The bee's voice"]]) {
    const t = await manualTablet(env, { language: tag });
    assert.equal((await t.dump()).language, expected, tag);
    assert.equal(await pageLanguage(t), expected, tag);
    await openArea(t);
    assert.equal(text(await t.dump(), 'txt_judulortu'), title, tag);
    assert.deepEqual(t.errors, []);
    await t.page.close();
  }
});

test('a grown-up switches to English in the grown-ups\' area, and after a reload it is kept', async () => {
  const t = await manualTablet(env);
  await openArea(t);
  let d = await t.dump();
  assert.equal(d.language, 'id');
  assert.equal(text(d, 'txt_judulortu'), 'Suara lebah');
  await press(t, 'btn_bahasa', 200);
  assert.ok(findElement((await t.dump()).elements, 'btn_bahasa_en')?.visible, 'the language card is open');
  await press(t, 'btn_bahasa_en', 200);
  d = await t.dump();
  assert.equal(d.language, 'en');
  assert.equal(text(d, 'txt_judulortu'), "The bee's voice", 'at once, on the screen shown');
  assert.equal(await pageLanguage(t), 'en');

  await t.page.reload({ waitUntil: 'load' });
  await t.start();
  await t.step(6000);
  d = await t.dump();
  assert.equal(d.language, 'en', 'kept in the browser\'s storage');
  assert.equal(await pageLanguage(t), 'en');
  await openArea(t);
  assert.equal(text(await t.dump(), 'txt_judulortu'), "The bee's voice");
  assert.deepEqual(t.errors, []);
  await t.page.close();
});
