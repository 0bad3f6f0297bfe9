// Puts the web edition's site together (static files only):
//   node tools/web-site.mjs --module build-web --bundle build/assets --out build-web/site
// The page and its scripts from web/, the module (tolvenira.js, tolvenira.wasm),
// the bundle under bundle/, its list in bundle.json, the icons, and the service
// worker with the list of every file and a version from their content.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { sealSite } from './site-version.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) => {
  if (a.startsWith('--')) acc.push([a.slice(2), all[i + 1]]);
  return acc;
}, []));
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const moduleDir = path.resolve(args.module ?? 'build-web');
const bundleDir = path.resolve(args.bundle ?? 'build/assets');
const program = path.resolve(args.program ?? path.join(bundleDir, '..', 'tolvenira'));
// The content tables' printer (tools/ExportContent.cpp): which part of the bundle each file lies in.
const exporter = path.resolve(args.export ?? path.join(path.dirname(program), 'tolvenira_export'));
const out = path.resolve(args.out ?? 'build-web/site');
const webDir = path.join(root, 'web');

for (const f of ['cues.tsv', 'art', 'fonts', 'sounds']) {
  if (!fs.existsSync(path.join(bundleDir, f))) {
    console.error(`web-site: no ${f} in the bundle ${bundleDir}; build the desktop bundle first`);
    process.exit(1);
  }
}

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(path.join(out, 'icons'), { recursive: true });

// The house colours, written once for every front end (src/frontend/portable/HouseColours.h).
const houseSource = fs.readFileSync(path.join(root, 'src', 'frontend', 'portable', 'HouseColours.h'), 'utf8');
const house = {};
for (const m of houseSource.matchAll(/constexpr uint32_t k(\w+) = 0x([0-9a-f]{6})[0-9a-f]{2};/g)) house[m[1].toUpperCase()] = `#${m[2]}`;
if (!house.LETTERBOX || !house.HONEY) {
  console.error('web-site: src/frontend/portable/HouseColours.h lacks the letterbox or the honey colour');
  process.exit(1);
}
// The page's words before the app runs, in the default language: the first of
// src/content/Languages.cpp, its texts from the table that function returns.
const contentDir = path.join(root, 'src', 'content');
const firstLanguage = fs.readFileSync(path.join(contentDir, 'Languages.cpp'), 'utf8')
  .match(/\.code = "([^"]+)"[^\n]*\.texts = (\w+)\(\)/);
const tableFile = firstLanguage && fs.readdirSync(contentDir).find((f) => f.endsWith('.cpp') &&
  fs.readFileSync(path.join(contentDir, f), 'utf8').includes(`std::span<const TextRow> ${firstLanguage[2]}()`));
if (!tableFile) {
  console.error('web-site: no default language and table in src/content/Languages.cpp');
  process.exit(1);
}
const table = fs.readFileSync(path.join(contentDir, tableFile), 'utf8');
const word = (key) => {
  const m = table.match(new RegExp(`\\{"${key.replace('.', '\\.')}", "((?:[^"\\\\]|\\\\.)*)"\\}`));
  if (!m) {
    console.error(`web-site: ${tableFile} has no ${key}`);
    process.exit(1);
  }
  return m[1].replace(/\\"/g, '"').replace(/&/g, '&amp;').replace(/</g, '&lt;');
};
const words = { LANG: firstLanguage[1], PLAY: word('web.play'), TURN: word('web.turn'), DESCRIPTION: word('app.description') };
const coloured = (text) => text.replace(/@(LETTERBOX|HONEY)@/g, (_, name) => house[name])
  .replace(/@(LANG|PLAY|TURN|DESCRIPTION)@/g, (_, name) => words[name]);

const templates = new Set(['sw.js', 'index.html', 'manifest.webmanifest']);
for (const f of fs.readdirSync(webDir)) if (!templates.has(f)) fs.copyFileSync(path.join(webDir, f), path.join(out, f));
for (const f of ['tolvenira.js', 'tolvenira.wasm', 'mixer.wasm']) fs.copyFileSync(path.join(moduleDir, f), path.join(out, f));
fs.mkdirSync(path.join(out, 'bundle', 'fonts'), { recursive: true });
fs.copyFileSync(path.join(bundleDir, 'cues.tsv'), path.join(out, 'bundle', 'cues.tsv'));

// The icon: the app's bee on a round of honey colour, drawn from the bundle's own parts.
const part = (key) => `data:image/svg+xml;base64,${fs.readFileSync(path.join(bundleDir, 'art', `${key}.svg`)).toString('base64')}`;
const bee = ['shell_bee_wings_up', 'shell_bee_body', 'shell_bee_eyes_open', 'shell_bee_mouth_smile']
  .map((k) => `<image href="${part(k)}" x="76" y="96" width="360" height="324"/>`).join('');
const icon = (safe) => `<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
<rect width="512" height="512" rx="${safe ? 0 : 112}" fill="${house.LETTERBOX}"/><circle cx="256" cy="256" r="${safe ? 200 : 230}" fill="${house.HONEY}"/>
<g transform="${safe ? 'translate(51 51) scale(0.8)' : ''}">${bee}</g></svg>`;
const iconWork = fs.mkdtempSync(path.join(out, '.icon-'));
for (const [name, size, safe] of [['icon-192', 192, false], ['icon-512', 512, false], ['icon-maskable-512', 512, true]]) {
  const svg = path.join(iconWork, `${name}.svg`);
  fs.writeFileSync(svg, icon(safe));
  execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', path.join(out, 'icons', `${name}.png`), svg]);
}
fs.rmSync(iconWork, { recursive: true, force: true });

// The manifest's screenshots: the app's own screens, drawn by the desktop
// program's offscreen renderer at the design size (the same as the tour's).
const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8'));
fs.mkdirSync(path.join(out, 'screens'), { recursive: true });
const screens = {
  'main-menu': 'until "menu awal" awal',
  lesson: 'until "menu awal" awal\npress btn_mulaibelajar\nwait 5000\ntouch btn_belajar1\nwait 3000\n'
    + 'press btn_ber1a\npress btn_ber1b\nrelease mc_berbaba1b\nwait 300',
  'game-menu': 'until "menu awal" awal\npress btn_bermain\nwait 5000',
};
for (const s of manifest.screenshots) {
  const name = path.basename(s.src, '.png');
  if (!screens[name]) {
    console.error(`web-site: no way to the manifest's screenshot ${s.src}`);
    process.exit(1);
  }
  execFileSync(program, ['--headless', '--assets', bundleDir],
    { input: `${screens[name]}\nshot ${path.join(out, s.src)}\n`, stdio: ['pipe', 'ignore', 'inherit'] });
}

// The bundle in parts (src/content/BundleParts.cpp), fetched one after another
// in the table's order: the first is what the preloader, the opening and the
// main menu need, so the start waits for it alone. Each part is one JSON of its
// pictures' SVGs, one binary of its cues' Ogg bytes (indexed in bundle.json)
// and its faces; each file carries its bytes for the preloader's count.
const families = { 'Andika-Regular.ttf': 'TolveniraLatin', 'Amiri-Regular.ttf': 'TolveniraArabic', 'AmiriQuran.ttf': 'TolveniraQuran' };
const faceName = (family) => family.replace(/^Tolvenira/, '').toLowerCase();  // "latin", as the table names faces
const listed = (dir, ext) => fs.readdirSync(path.join(bundleDir, dir)).filter((f) => f.endsWith(ext)).sort()
  .map((f) => ({ key: f.slice(0, -ext.length), file: path.join(bundleDir, dir, f) }));
const fontFiles = listed('fonts', '.ttf').filter((f) => families[`${f.key}.ttf`]);
if (fontFiles.length !== 3) {
  console.error('web-site: the bundle lacks one of the three faces');
  process.exit(1);
}
const artFiles = listed('art', '.svg'), soundFiles = listed('sounds', '.ogg');
const asked = [...artFiles.map((a) => `art ${a.key}`), ...soundFiles.map((s) => `cue ${s.key}`),
  ...fontFiles.map((f) => `face ${faceName(families[`${f.key}.ttf`])}`)];
let answer;
try {
  answer = execFileSync(exporter, ['parts'], { input: `${asked.join('\n')}\n`, encoding: 'utf8', stdio: ['pipe', 'pipe', 'inherit'] });
} catch (e) {
  console.error(`web-site: ${exporter} parts failed: every file of the bundle must lie in a part`);
  process.exit(1);
}
const partNames = [], partOf = new Map();
for (const line of answer.split('\n').filter(Boolean)) {
  const [what, part] = line.split('\t');
  if (what === 'part') partNames.push(part);
  else partOf.set(what, part);
}
const parts = partNames.map((name) => ({ name, bytes: 0, files: [] }));
const inPart = (name) => parts.find((p) => p.name === name);
const fileOf = (part, entry) => {
  part.files.push(entry.path);
  part.bytes += entry.bytes;
  return { ...entry, part: part.name };
};
const fonts = fontFiles.map((f) => {
  fs.copyFileSync(f.file, path.join(out, 'bundle', 'fonts', `${f.key}.ttf`));
  const family = families[`${f.key}.ttf`];
  return fileOf(inPart(partOf.get(`face ${faceName(family)}`)), { family, path: `bundle/fonts/${f.key}.ttf`, bytes: fs.statSync(f.file).size });
});
const packs = [];
const sounds = [];
for (const part of parts) {
  const art = Object.fromEntries(artFiles.filter((a) => partOf.get(`art ${a.key}`) === part.name).map((a) => [a.key, fs.readFileSync(a.file, 'utf8')]));
  if (Object.keys(art).length) {
    const file = `bundle/art-${part.name}.json`;
    fs.writeFileSync(path.join(out, file), JSON.stringify(art));
    packs.push(fileOf(part, { kind: 'art', path: file, bytes: fs.statSync(path.join(out, file)).size }));
  }
  const chunks = [];
  let offset = 0;
  for (const s of soundFiles.filter((x) => partOf.get(`cue ${x.key}`) === part.name)) {
    const bytes = fs.readFileSync(s.file);
    sounds.push({ key: s.key, part: part.name, offset, bytes: bytes.length });
    chunks.push(bytes);
    offset += bytes.length;
  }
  if (chunks.length) {
    const file = `bundle/sounds-${part.name}.bin`;
    fs.writeFileSync(path.join(out, file), Buffer.concat(chunks));
    packs.push(fileOf(part, { kind: 'sounds', path: file, bytes: offset }));
  }
}
const total = parts.reduce((n, p) => n + p.bytes, 0);
fs.writeFileSync(path.join(out, 'bundle.json'), JSON.stringify({ cues: 'bundle/cues.tsv', total, parts, fonts, packs, sounds }));

// The page asks for the first part's files before any script runs (its face
// first: the preloader draws with it); the later parts wait for the page,
// which fetches them once the start is in, so they never take the start's bandwidth.
const preloaderFace = fonts.find((f) => f.family === families['Andika-Regular.ttf']);
const first = parts[0].files;
const early = [...first.filter((f) => f === preloaderFace.path), 'bundle/cues.tsv', ...first.filter((f) => f !== preloaderFace.path)];
const hints = early.map((p) => `<link rel="preload" href="${p}" as="fetch" crossorigin>`);
const page = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
if (!page.includes('<!-- @BUNDLE@ -->')) {
  console.error('web-site: web/index.html lacks the place for the bundle\'s hints');
  process.exit(1);
}
fs.writeFileSync(path.join(out, 'index.html'), coloured(page.replace('<!-- @BUNDLE@ -->', hints.join('\n'))));
fs.writeFileSync(path.join(out, 'manifest.webmanifest'), coloured(fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8')));

const { files, version } = sealSite(out, path.join(webDir, 'sw.js'));

// Each file that compresses well, compressed once here: FILE.br and FILE.gz
// beside it, which tools/serve-site.mjs (or any server set up for it) sends
// to a browser that takes them. The sounds are Ogg already and stay as they are.
let sent = 0;
for (const f of files) {
  const file = path.join(out, f === './' ? 'index.html' : f);
  if (f === './') continue;
  const bytes = fs.readFileSync(file);
  const br = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  if (br.length > bytes.length * 0.9) {
    sent += bytes.length;
    continue;
  }
  fs.writeFileSync(`${file}.br`, br);
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(bytes, { level: 9 }));
  sent += br.length;
}
console.log(`web-site: ${files.length} files, ${(total / 1e6).toFixed(2)} MB of bundle, ${(sent / 1e6).toFixed(2)} MB to send `
  + `compressed, version ${version} in ${path.relative(process.cwd(), out) || out}`);
