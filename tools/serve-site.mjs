// Serves a folder of static files on the loopback interface:
//   node tools/serve-site.mjs DIR [PORT]     (PORT 0: any free port, printed)
// Paths resolve inside DIR only; nothing else of the machine is reachable.
// Every answer carries validators (an ETag and Last-Modified), so a browser's
// repeat visit costs a 304 per file; a file the build compressed (FILE.br,
// FILE.gz beside it, no older than it) goes out compressed to a browser that
// takes that encoding.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.ttf': 'font/ttf', '.ogg': 'audio/ogg', '.tsv': 'text/tab-separated-values',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The encodings a request's Accept-Encoding allows (q=0 refuses one).
function accepted(header) {
  const ok = new Set();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) ok.add(name);
  }
  return ok;
}

// The file to send for `file`: its compressed sibling when the browser takes
// that encoding and the sibling was made from the file as it is now.
function chooseBody(file, st, acceptEncoding) {
  const ok = accepted(acceptEncoding);
  for (const [encoding, ext] of ENCODINGS) {
    if (!ok.has(encoding)) continue;
    try {
      const cst = fs.statSync(file + ext);
      if (cst.isFile() && cst.mtimeMs >= st.mtimeMs) return { path: file + ext, st: cst, encoding };
    } catch (e) { /* none made */ }
  }
  return { path: file, st, encoding: null };
}

// `onRequest(path, status, bytes)`: each answer, for tests that count the downloads.
export function serve(dir, port = 0, { onRequest } = {}) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, `.${rel}`);
    const answer = (status, headers, bodyPath, bytes) => {
      onRequest?.(rel, status, bytes);
      res.writeHead(status, headers);
      if (!bodyPath || req.method === 'HEAD') res.end(); else fs.createReadStream(bodyPath).pipe(res);
    };
    if (file !== root && !file.startsWith(root + path.sep)) {
      answer(404, {}, null, 0);
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        onRequest?.(rel, 404, 0);
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const body = chooseBody(file, st, req.headers['accept-encoding']);
      // One validator per file version and encoding.
      const etag = `"${st.size.toString(36)}-${Math.floor(st.mtimeMs).toString(36)}${body.encoding ? `-${body.encoding}` : ''}"`;
      const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000);
      const headers = {
        'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': modified.toUTCString(),
        Vary: 'Accept-Encoding',
      };
      const match = req.headers['if-none-match'];
      const since = Date.parse(req.headers['if-modified-since'] ?? '');
      if (match ? match.split(',').map((t) => t.trim().replace(/^W\//, '')).includes(etag) : since >= modified.getTime()) {
        answer(304, headers, null, 0);
        return;
      }
      if (body.encoding) headers['Content-Encoding'] = body.encoding;
      headers['Content-Length'] = body.st.size;
      answer(200, headers, body.path, body.st.size);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node tools/serve-site.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, Number(port ?? 8080));
  console.log(`serving ${dir} on http://127.0.0.1:${server.address().port}/`);
}
