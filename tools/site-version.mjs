// The service worker of a built site: the list of every file and a version
// made from all their bytes, filled into the worker's template (web/sw.js).
// A site whose content changed gets a new version, so its worker makes a new
// cache and drops the old one. Used by tools/web-site.mjs and by the tests.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

export function sealSite(out, template) {
  const files = [];
  const walk = (dir) => {
    for (const f of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
      const p = path.join(dir, f.name);
      if (f.isDirectory()) walk(p); else files.push(path.relative(out, p).split(path.sep).join('/'));
    }
  };
  walk(out);
  const content = files.filter((f) => f !== 'sw.js');
  const hash = createHash('sha256');
  for (const f of content) hash.update(f).update('\0').update(fs.readFileSync(path.join(out, f)));
  const version = hash.digest('hex').slice(0, 16);
  const sw = fs.readFileSync(template, 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(['./', ...content]));
  fs.writeFileSync(path.join(out, 'sw.js'), sw);
  return { files: ['./', ...content, 'sw.js'], version };
}
