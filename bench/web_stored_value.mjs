// Start-up of the web edition with one huge value stored under a recording's
// key in the page's database: how long from the reload to the main menu, the
// module's memory then, and the page's errors (a module that runs out of
// memory aborts). Prints one line per run.
//   node bench/web_stored_value.mjs [MB=1100]      TOLVENIRA_SITE picks the built site
// This Chromium never completes a put of one value over about 128 MiB, so a
// larger value is stood in for: a one-byte value is stored, and the database's
// cursor hands the page MB megabytes in its place, as a browser that stores
// such a value would.
import { openTablet, startBrowser } from '../tests/web/harness.mjs';

const mb = Number(process.argv[2] ?? 1100);
const standIn = mb > 120;
const env = await startBrowser();
try {
  const t = await openTablet(env, '?nosw&manualclock&seed=1', {
    before: (page) => standIn && page.evaluateOnNewDocument((n) => {
      const value = Object.getOwnPropertyDescriptor(IDBCursorWithValue.prototype, 'value');
      let big = null;
      Object.defineProperty(IDBCursorWithValue.prototype, 'value', {
        get() {
          const v = value.get.call(this);
          if (this.key !== 'tolvenira/suara-a.wav' || !(v instanceof Uint8Array) || v.length !== 1) return v;
          big ??= new Uint8Array(n).fill(82);
          return big;
        },
      });
    }, mb * 1024 * 1024),
  });
  await t.untilPhase('waiting');
  // Written in 100 MB pieces and joined in the page: one value of `mb` MB.
  await t.page.evaluate((n) => new Promise((resolve, reject) => {
    const bytes = new Uint8Array(n);
    for (let at = 0; at < n; at += 4096) bytes[at] = 82;
    const r = indexedDB.open('tolvenira', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('files');
    r.onsuccess = () => {
      const tx = r.result.transaction('files', 'readwrite');
      try { tx.objectStore('files').put(bytes, 'tolvenira/suara-a.wav'); } catch (e) { reject(e); return; }
      tx.oncomplete = () => { r.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    r.onerror = () => reject(r.error);
  }), standIn ? 1 : mb * 1024 * 1024);
  console.error(`stored ${mb} MB`);
  const began = Date.now();
  await t.page.reload({ waitUntil: 'load' });
  let outcome = 'main menu';
  try {
    await t.start();
    await t.step(6000);
    const d = await t.dump();
    if (d.label !== 'awal') outcome = `at ${d.scene} / ${d.label}`;
  } catch (e) {
    outcome = `never started (${String(e.message ?? e).slice(0, 120)})`;
  }
  const ms = Date.now() - began;
  const wasm = await t.page.evaluate(() => window.tolvenira?.memory?.().wasmBytes ?? null).catch(() => null);
  const heap = await t.page.evaluate(() => performance.memory?.usedJSHeapSize ?? null).catch(() => null);
  console.log(`stored value ${mb} MB${standIn ? ' (stood in)' : ''}: ${outcome} after ${ms} ms; module memory ${wasm === null ? '-' : (wasm / 2 ** 20).toFixed(0) + ' MB'}; `
    + `JS heap ${heap === null ? '-' : (heap / 2 ** 20).toFixed(0) + ' MB'}; page errors ${JSON.stringify(t.errors.map((e) => e.slice(0, 80)))}`);
} finally {
  await env.close();
}
