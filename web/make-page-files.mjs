// After the browser build's link: puts the web app's files next to the page (manifest, icons,
// title art, service worker) and writes the build's version and file sizes into the page and
// the service worker, between their /*build*/ marks.
// usage: node web/make-page-files.mjs BUILD_DIR
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, readFileSync, readdirSync, statSync, writeFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const web = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.argv[2] ?? 'build-wasm');
const MARKS = /\/\*build\*\/.*?\/\*build\*\//s;

function fill(file, value) {
  const text = readFileSync(file, 'utf8');
  if (!MARKS.test(text)) throw new Error(`${file} has no /*build*/ marks`);
  writeFileSync(file, text.replace(MARKS, `/*build*/${JSON.stringify(value)}/*build*/`));
}

mkdirSync(join(build, 'icons'), {recursive: true});
const copies = {
  'ledgemaker.webmanifest': join(web, 'ledgemaker.webmanifest'),
  'title_ledgemaker.svg': join(web, '../assets/art/splash/title_ledgemaker.svg'),
};
for (const icon of readdirSync(join(web, 'icons'))) copies[`icons/${icon}`] = join(web, 'icons', icon);
for (const [name, from] of Object.entries(copies)) copyFileSync(from, join(build, name));

// What a start needs, offline too, and what the game fetches only for rare letters; the page's
// loading bar counts the page's three downloads.
const files = ['ledgemaker.html', 'ledgemaker.js', 'ledgemaker.wasm', 'ledgemaker.data',
               ...Object.keys(copies)];
const sizes = {};
for (const name of ['ledgemaker.js', 'ledgemaker.wasm', 'ledgemaker.data']) sizes[name] = statSync(join(build, name)).size;
fill(join(build, 'ledgemaker.html'), {version: '', sizes});
const hash = createHash('sha256');
for (const name of files) hash.update(name).update(readFileSync(join(build, name)));
const later = ['fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf'];
for (const name of later) hash.update(name).update(readFileSync(join(build, name)));
const version = hash.digest('hex').slice(0, 16);
fill(join(build, 'ledgemaker.html'), {version, sizes});
writeFileSync(join(build, 'service-worker.js'), readFileSync(join(web, 'service-worker.js')));
fill(join(build, 'service-worker.js'), {version, files, later});
console.log(`web app files of build ${version} written to ${build}`);
