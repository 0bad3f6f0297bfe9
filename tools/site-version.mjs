// The service worker of a built site: the list of every file the app needs
// offline with the hash of its bytes, and a version made from all of them,
// filled into the worker's template (web/sw.js). A site whose content changed
// gets a new version, so its worker makes a new cache and drops the old one;
// the hashes let the worker take a file from the browser's own cache when it
// is the build's (what the first visit already fetched) instead of fetching it
// again. Used by tools/web-site.mjs and by the tests.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

// Not kept offline: the compressed copies a server sends in place of a file,
// and the manifest's screenshots (for the browser's install offer only).
export const offlineFile = (f) => !/\.(br|gz)$/.test(f) && !f.startsWith('screens/');

const digest = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);

export function sealSite(out, template) {
  const files = [];
  const walk = (dir) => {
    for (const f of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
      const p = path.join(dir, f.name);
      if (f.isDirectory()) walk(p); else files.push(path.relative(out, p).split(path.sep).join('/'));
    }
  };
  walk(out);
  const content = files.filter((f) => f !== 'sw.js' && offlineFile(f));
  const hashes = new Map(content.map((f) => [f, digest(fs.readFileSync(path.join(out, f)))]));
  const hash = createHash('sha256');
  for (const f of content) hash.update(f).update('\0').update(hashes.get(f));
  const version = hash.digest('hex').slice(0, 16);
  // The page once, as './' (the address a visit opens; the worker answers every navigation with it).
  const list = [['./', hashes.get('index.html')], ...content.filter((f) => f !== 'index.html').map((f) => [f, hashes.get(f)])];
  const sw = fs.readFileSync(template, 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(list));
  fs.writeFileSync(path.join(out, 'sw.js'), sw);
  return { files: ['./', ...content, 'sw.js'], version };
}
