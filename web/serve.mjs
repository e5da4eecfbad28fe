// A static file server for the browser build, on the loopback address only: compressed answers
// (brotli or gzip, as the browser accepts), validators (ETag → 304) and a count of bytes sent.
// usage: node web/serve.mjs DIR [PORT]   (prints the game's address)
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readFileSync, statSync} from 'node:fs';
import {extname, join, normalize, sep} from 'node:path';
import {pathToFileURL} from 'node:url';
import {brotliCompressSync, constants as zlib, gzipSync} from 'node:zlib';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};
// Already compressed: sent as they are.
const STORED = new Set(['.png', '.ico']);

// A file's bytes, ETag and compressed forms, made once for each version of the file.
const prepared = new Map();
function prepare(file, stat) {
  const key = `${file}:${stat.size}:${stat.mtimeMs}`;
  let entry = prepared.get(file);
  if (entry?.key === key) return entry;
  const body = readFileSync(file);
  entry = {key, body, etag: `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`,
           br: null, gzip: null};
  prepared.set(file, entry);
  return entry;
}

function encodedBody(entry, file, accepted) {
  if (STORED.has(extname(file)) || entry.body.length < 1024) return [null, entry.body];
  if (/\bbr\b/.test(accepted)) {
    entry.br ??= brotliCompressSync(entry.body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 9}});
    return ['br', entry.br];
  }
  if (/\bgzip\b/.test(accepted)) {
    entry.gzip ??= gzipSync(entry.body, {level: 9});
    return ['gzip', entry.gzip];
  }
  return [null, entry.body];
}

// Serves DIR on 127.0.0.1:PORT (0: any free port); resolves to the server once it listens.
// server.bytesSent counts the bytes of the bodies sent so far.
export function serve(dir, port = 0) {
  const root = normalize(dir) + sep;
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path === '/' ? 'ledgemaker.html' : path));
    let stat = null;
    try {
      if (file.startsWith(root) && statSync(file).isFile()) stat = statSync(file);
    } catch {
      stat = null;
    }
    if (!stat) {
      response.writeHead(404).end();
      return;
    }
    const entry = prepare(file, stat);
    // Every answer is checked again before use: a new build shows at once.
    const headers = {'Cache-Control': 'no-cache', ETag: entry.etag, Vary: 'Accept-Encoding'};
    if (request.headers['if-none-match'] === entry.etag) {
      response.writeHead(304, headers).end();
      return;
    }
    const [encoding, body] = encodedBody(entry, file, request.headers['accept-encoding'] ?? '');
    if (encoding) headers['Content-Encoding'] = encoding;
    response.writeHead(200, {...headers, 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
                             'Content-Length': body.length});
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    server.bytesSent += body.length;
    response.end(body);
  });
  server.bytesSent = 0;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, Number(port ?? 8080));
  console.log(`Serving ${dir} at http://127.0.0.1:${server.address().port}/ledgemaker.html (Ctrl-C stops)`);
}
