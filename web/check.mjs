// Runs the browser build in headless Chromium, drives it with a script of the game's own
// script commands (as touches or mouse input through the browser), takes screenshots and fails
// when one of them is blank, the page reports an error or a file it asks for is missing.
//
// usage: node web/check.mjs [--dir build-wasm] [--out DIR] [--size 1280x720] [--scale N]
//                           [--query Q] [--timeout SECONDS] [--no-indexeddb] [--profile DIR]
//                           [--port N] [--network KBITS,MS] [--loading-shot FILE.png] [SCRIPT]
// --size is the page's size in CSS pixels; --scale above 1 makes it a phone of that pixel ratio;
// --no-indexeddb gives the page a browser without IndexedDB; --profile keeps the browser's profile
// (its storage) in DIR, for a later run, instead of a new one that goes with the run; --port
// serves the page on that port (a page's storage belongs to its origin, port included);
// --network emulates a link of that many kbit/s each way with that round trip from the start;
// --loading-shot takes a screenshot of the page's loading screen half-way through the download.
// Script lines: wait SECONDS | frames N | tap X Y | down X Y | move X Y | up |
//   drag X1 Y1 X2 Y2 SECONDS | key NAME down|up | type TEXT | scroll AMOUNT | screenshot FILE.png |
//   pointer touch|mouse | reload | resize WIDTH HEIGHT (the page, as a turned phone or a resized
//   window) | expect-tab ADDRESS (within 5 s a new tab opens at an address that starts so, with no
//   handle on the game's page) | expect-audio suspended|running (the state of the game's audio)
//   | expect-file NAME TEXT (the file NAME of the game's data folder
//   holds TEXT, which runs to the end of the line) | finger ID down X Y | finger ID move X Y |
//   finger ID up (any number of fingers at once, each a touch of its own) | state (print the
//   game's state line) | expect-state KEY=VALUE... (within 5 s the game's state line holds each
//   pair; KEY>N and KEY<N compare its number, of X,Y the x, with N or with "last", the number
//   in the state line before) | expect-focus X Y (the game's text field has the focus and lies
//   over the page point X Y, where a tap lands on it) | insert TEXT (TEXT goes into the focused
//   element at once, as a phone's keyboard, a paste or an input method commits it) | compose
//   TEXT (an input method's composition, not yet committed) | tab open (a second tab of the
//   page, with the same browser profile, becomes the one the script drives) | tab N (the script
//   drives the Nth tab opened, the first being 1) | storage full|free (from now on the browser
//   refuses every write of the page to IndexedDB as over its quota, or takes them again) |
//   listing FOLDER (print the names in the game's data folder FOLDER in the order the game lists
//   them, and keep them) | expect-listing FOLDER (the same names in the same order as kept) | offline (the server stops and the
//   page's network is cut) | online (both come back) | reopen (the page's address opened anew, as
//   a player starting the game again: through the service worker and the browser's cache) |
//   figures (prints the bytes sent and the times of the last load) | expect-installable (the
//   page's manifest parses and Chromium names no reason it could not be installed) |
//   expect-notice TEXT (within 5 s the page shows a notice over the game that holds TEXT) |
//   expect-fetched FILE (within 5 s the page has fetched FILE, a path next to the page, since
//   it last loaded).
//   Coordinates are page pixels from
//   the top-left corner. Without a script: wait 4 seconds after the first frame, then
//   `screenshot start.png`.
// Prints the time to the first frame and a line per screenshot; exits 1 on a failure.
import {spawn} from 'node:child_process';
import {mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync, accessSync, constants} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, join, resolve} from 'node:path';
import {inflateSync} from 'node:zlib';
import {serve} from './serve.mjs';

function parseArgs(argv) {
  const options = {dir: 'build-wasm', out: 'build-wasm/screenshots', size: '1280x720', scale: 1,
                   query: '', timeout: 60, noIndexedDB: false, profile: null, port: 0, script: null};
  for (let i = 0; i < argv.length; ++i) {
    const flag = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${flag} needs a value`);
      return argv[++i];
    };
    if (flag === '--dir') options.dir = value();
    else if (flag === '--out') options.out = value();
    else if (flag === '--size') options.size = value();
    else if (flag === '--scale') options.scale = Number(value());
    else if (flag === '--query') options.query = value();
    else if (flag === '--timeout') options.timeout = Number(value());
    else if (flag === '--no-indexeddb') options.noIndexedDB = true;
    else if (flag === '--profile') options.profile = value();
    else if (flag === '--port') options.port = Number(value());
    else if (flag === '--network') options.network = parseNetwork(value());
    else if (flag === '--loading-shot') options.loadingShot = value();
    else if (flag.startsWith('--')) throw new Error(`unknown option ${flag}`);
    else options.script = flag;
  }
  const [width, height] = options.size.split('x').map(Number);
  if (!(width > 0 && height > 0)) throw new Error(`bad size ${options.size}`);
  if (!(options.scale >= 1)) throw new Error(`bad scale ${options.scale}`);
  return {...options, width, height};
}

// The script's commands, each with its line number; a bad line throws before anything runs.
function parseScript(text, name) {
  const counts = {wait: 1, frames: 1, tap: 2, down: 2, move: 2, up: 0, drag: 5, scroll: 1, reload: 0,
                  resize: 2, 'expect-focus': 2, offline: 0, online: 0, reopen: 0, figures: 0,
                  'expect-installable': 0};
  const commands = [];
  text.split('\n').forEach((raw, index) => {
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) return;
    const [word, ...rest] = line.split(/\s+/);
    const fail = (message) => { throw new Error(`${name}:${index + 1}: ${message}`); };
    const command = {kind: word, line: index + 1};
    if (word in counts) {
      if (rest.length !== counts[word]) fail(`${word} takes ${counts[word]} numbers`);
      command.numbers = rest.map(Number);
      if (command.numbers.some((n) => !Number.isFinite(n))) fail('not a number');
    } else if (word === 'screenshot') {
      if (rest.length !== 1 || !rest[0].endsWith('.png')) fail('screenshot takes a FILE.png');
      command.file = rest[0];
    } else if (word === 'pointer') {
      if (rest.length !== 1 || !['touch', 'mouse'].includes(rest[0])) fail('pointer touch|mouse');
      command.touch = rest[0] === 'touch';
    } else if (word === 'key') {
      if (rest.length !== 2 || !['down', 'up'].includes(rest[1])) fail('key NAME down|up');
      command.key = rest[0];
      command.down = rest[1] === 'down';
    } else if (word === 'expect-audio') {
      if (rest.length !== 1 || !['suspended', 'running'].includes(rest[0])) fail('expect-audio suspended|running');
      command.state = rest[0];
    } else if (word === 'expect-tab') {
      if (rest.length !== 1) fail('expect-tab ADDRESS');
      command.address = rest[0];
    } else if (word === 'expect-file') {
      if (rest.length < 2) fail('expect-file NAME TEXT');
      command.file = rest[0];
      command.text = line.slice(line.indexOf(rest[0]) + rest[0].length).trim();
    } else if (word === 'finger') {
      const [id, action, ...at] = rest;
      if (!/^\d+$/.test(id ?? '') || !['down', 'move', 'up'].includes(action) ||
          at.length !== (action === 'up' ? 0 : 2))
        fail('finger ID down X Y, finger ID move X Y or finger ID up');
      command.finger = Number(id);
      command.action = action;
      command.numbers = at.map(Number);
      if (command.numbers.some((n) => !Number.isFinite(n))) fail('not a number');
    } else if (word === 'state') {
      if (rest.length !== 0) fail('state takes nothing');
    } else if (word === 'expect-state') {
      if (rest.length === 0 || rest.some((pair) => !/^[a-z]+(=\S+|[<>](-?[\d.]+|last))$/.test(pair)))
        fail('expect-state KEY=VALUE|KEY>NUMBER|KEY<NUMBER...');
      command.pairs = rest;
    } else if (word === 'type') {
      command.text = line.slice(5).replace(/\\(.)/g, (_, c) => ({n: '\r', b: '\b', t: '\t'})[c] ?? c);
    } else if (word === 'storage') {
      if (rest.length !== 1 || !['full', 'free'].includes(rest[0])) fail('storage full|free');
      command.full = rest[0] === 'full';
    } else if (word === 'listing' || word === 'expect-listing') {
      if (rest.length !== 1) fail(`${word} FOLDER`);
      command.folder = rest[0];
    } else if (word === 'tab') {
      if (rest.length !== 1 || !/^(open|[1-9]\d*)$/.test(rest[0])) fail('tab open|N');
      command.tab = rest[0] === 'open' ? 'open' : Number(rest[0]);
    } else if (word === 'expect-fetched') {
      if (rest.length !== 1) fail('expect-fetched FILE');
      command.file = rest[0];
    } else if (word === 'expect-notice') {
      if (rest.length === 0) fail('expect-notice TEXT');
      command.text = line.slice(word.length + 1);
    } else if (word === 'insert' || word === 'compose') {
      if (rest.length === 0) fail(`${word} TEXT`);
      command.text = line.slice(word.length + 1);
    } else {
      fail(`unknown command "${word}"`);
    }
    commands.push(command);
  });
  return commands;
}

// KBITS,MS: a link's speed each way in kbit/s and its round trip in milliseconds.
function parseNetwork(text) {
  const [kbits, ms] = text.split(',').map(Number);
  if (!(kbits > 0 && ms >= 0)) throw new Error(`bad network ${text} (KBITS,MS)`);
  return {kbits, ms};
}

// The page's network as the options or the offline command want it.
function emulateNetwork(page, network, offline = false) {
  const speed = network ? (network.kbits * 1000) / 8 : -1;
  return page('Network.emulateNetworkConditions', {offline, latency: network?.ms ?? 0,
                                                   downloadThroughput: speed, uploadThroughput: speed});
}

// What one load of the page cost: the bytes the server sent for it, what the page took from
// where, and when it first painted (the loading screen) and drew the game's first frame.
class LoadFigures {
  constructor(server) {
    this.server = server;
    this.requests = new Map();
    this.start();
    this.listener = (message) => {
      const params = message.params;
      if (message.method === 'Network.responseReceived') {
        const {response} = params;
        this.requests.set(params.requestId, {url: response.url, status: response.status, bytes: 0,
                                             from: response.fromServiceWorker ? 'service worker'
                                                 : response.fromDiskCache ? 'cache' : 'network'});
      } else if (message.method === 'Network.loadingFinished') {
        const request = this.requests.get(params.requestId);
        if (request) request.bytes = params.encodedDataLength;
      }
    };
  }

  start() {
    this.serverBytes = this.server.bytesSent;
    this.requests.clear();
  }

  // Fails unless within 5 s the page has fetched `file` (a path under `root`) since it loaded.
  async expectFetched({line, file}, root) {
    const fetched = () => [...this.requests.values()].find((request) => request.url === root + file && request.status === 200);
    for (const until = Date.now() + 5000; !fetched() && Date.now() < until;)
      await new Promise((done) => setTimeout(done, 100));
    const request = fetched();
    if (!request) throw new Error(`line ${line}: the page fetched no ${file}`);
    console.log(`the page fetched ${file} from the ${request.from}`);
  }

  async print(evaluate) {
    const times = await evaluate(`({paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
                                     frame: Module.lmFirstFrameMs,
                                     build: typeof lmBuild === 'object' ? lmBuild.version : ''})`);
    const seconds = (ms) => (ms === undefined || ms === null ? 'none' : `${(ms / 1000).toFixed(2)} s`);
    for (const request of this.requests.values()) {
      const name = request.url.replace(/^https?:\/\/[^/]+\//, '');
      console.log(`  ${name}: ${request.status} from the ${request.from}, ${request.bytes} bytes`);
    }
    const bytes = this.server.bytesSent - this.serverBytes;
    console.log(`figures: build ${times.build || 'unknown'}; the server sent ${bytes} bytes (${(bytes / 1e6).toFixed(3)} MB) of bodies;` +
                ` first paint ${seconds(times.paint)}, first game frame ${seconds(times.frame)}`);
  }
}

// Fails unless the manifest parses and Chromium names no reason the page could not be installed.
async function expectInstallable(page, line) {
  const manifest = await page('Page.getAppManifest');
  if (!manifest.url) throw new Error(`line ${line}: the page names no manifest`);
  if (manifest.errors.length > 0)
    throw new Error(`line ${line}: the manifest: ${manifest.errors.map((e) => e.message).join('; ')}`);
  const {installabilityErrors} = await page('Page.getInstallabilityErrors');
  if (installabilityErrors.length > 0)
    throw new Error(`line ${line}: not installable: ${installabilityErrors.map((e) => e.errorId).join(', ')}`);
  const icons = (JSON.parse(manifest.data).icons ?? []).map((icon) => `${icon.src} ${icon.sizes}`);
  console.log(`the manifest ${manifest.url} is installable; icons: ${icons.join(', ')}`);
}

// Fails unless within 5 s the page's notice (#lm-notice) is shown and holds the command's text.
async function expectNotice(evaluate, {line, text}) {
  let shown = '';
  for (const until = Date.now() + 5000; Date.now() < until;) {
    shown = await evaluate("(() => { const n = document.getElementById('lm-notice'); return n && !n.hidden ? n.textContent : ''; })()");
    if (shown.includes(text)) {
      console.log(`the page shows the notice "${shown}"`);
      return;
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`line ${line}: no notice holds "${text}"; shown: "${shown}"`);
}

// The loading screen's picture once half the download is in (Module.lmLoaded, 0 to 1).
async function loadingShot(page, evaluate, file) {
  for (;;) {
    const state = await evaluate("typeof Module === 'object' ? [Module.lmLoaded || 0, Module.lmFramesDrawn || 0] : [0, 0]");
    if (state[1] > 0) throw new Error('the game started before the loading screen was half-way');
    if (state[0] >= 0.5) break;
    await new Promise((done) => setTimeout(done, 20));
  }
  const {data} = await page('Page.captureScreenshot', {format: 'png'});
  writeFileSync(file, Buffer.from(data, 'base64'));
  console.log(`${file}: the loading screen at ${Math.round((await evaluate('Module.lmLoaded')) * 100)} %`);
}

function findChromium() {
  const names = process.env.LM_CHROMIUM ? [process.env.LM_CHROMIUM]
                                        : ['chromium', 'chromium-browser', 'google-chrome'];
  for (const name of names) {
    const candidates = name.includes('/') ? [name]
                                          : (process.env.PATH ?? '').split(delimiter).map((d) => join(d, name));
    for (const path of candidates) {
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // the next one
      }
    }
  }
  throw new Error('no Chromium found on PATH (set LM_CHROMIUM to its path)');
}

// The DevTools protocol over the pipe that --remote-debugging-pipe opens on fds 3 and 4.
class DevTools {
  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = '';
    child.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const {resolve: done, reject} = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
          else done(message.result);
        } else if (message.method) {
          this.listeners.forEach((listener) => listener(message));
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.child.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
    return new Promise((done, reject) => this.pending.set(id, {resolve: done, reject}));
  }
}

// Run in each page before its own scripts for --no-indexeddb: the page sees a browser without it.
const WITHOUT_INDEXEDDB = `Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});`;

// Run in the page for \`storage full|free\`: while full, a transaction that puts a record aborts as
// a browser's does when the origin is over its quota.
function refuseWrites(full) {
  const prototype = IDBObjectStore.prototype;
  if (!prototype.lmPut) {
    prototype.lmPut = prototype.put;
    prototype.put = function (...args) {
      const request = prototype.lmPut.apply(this, args);
      if (window.lmStorageFull) this.transaction.abort();
      return request;
    };
  }
  window.lmStorageFull = full;
}

// A new tab of the browser's one profile (so its storage is the other tabs'), attached, with its
// console and touch on; its session goes into \`sessions\` before anything of it is reported.
// Returns its target, its session and the function that sends it a command.
async function openTab(devtools, options, sessions) {
  const {targetId} = await devtools.send('Target.createTarget', {url: 'about:blank'});
  const {sessionId} = await devtools.send('Target.attachToTarget', {targetId, flatten: true});
  sessions.add(sessionId);
  const page = (method, params) => devtools.send(method, params, sessionId);
  if (options.noIndexedDB) await page('Page.addScriptToEvaluateOnNewDocument', {source: WITHOUT_INDEXEDDB});
  await page('Runtime.enable');
  await page('Page.enable');
  await page('Network.enable');
  if (options.network) await emulateNetwork(page, options.network);
  await page('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  return {targetId, sessionId, page};
}

// Decodes Chromium's screenshots (8-bit RGB or RGBA, not interlaced) and counts their colours.
function distinctColours(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = {2: 3, 6: 4}[png[25]];
  if (png[24] !== 8 || !channels || png[28] !== 0) throw new Error('unexpected PNG format');
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    if (type === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const previous = Buffer.alloc(stride);
  const row = Buffer.alloc(stride);
  const colours = new Set();
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? row[x - channels] : 0;
      const b = previous[x];
      const c = x >= channels ? previous[x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = value & 0xff;
    }
    for (let x = 0; x < stride; x += channels * 4)
      colours.add((row[x] << 16) | (row[x + 1] << 8) | row[x + 2]);
    row.copy(previous);
  }
  return colours.size;
}

// A key's DOM key, its DOM code (which SDL's browser driver reads) and its key code.
const KEYS = {
  left: ['ArrowLeft', 'ArrowLeft', 37], right: ['ArrowRight', 'ArrowRight', 39],
  up: ['ArrowUp', 'ArrowUp', 38], down: ['ArrowDown', 'ArrowDown', 40], space: [' ', 'Space', 32],
  escape: ['Escape', 'Escape', 27], enter: ['Enter', 'Enter', 13],
  backspace: ['Backspace', 'Backspace', 8],
};
const keyOf = (name) => KEYS[name] ?? [name, `Key${name.toUpperCase()}`, name.toUpperCase().charCodeAt(0)];

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const commands = options.script
    ? parseScript(readFileSync(options.script, 'utf8'), options.script)
    : parseScript('wait 4\nscreenshot start.png\n', 'default script');
  mkdirSync(options.out, {recursive: true});
  const server = await serve(resolve(options.dir), options.port);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/ledgemaker.html${options.query ? '?' + options.query : ''}`;
  const profile = options.profile ?? mkdtempSync(join(tmpdir(), 'lm-chromium-'));
  mkdirSync(profile, {recursive: true});
  const args = ['--headless', '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--mute-audio', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                `--user-data-dir=${profile}`, `--window-size=${options.width},${options.height}`];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const child = spawn(findChromium(), [...args, 'about:blank'],
                      {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let chromiumLog = '';
  child.stderr.on('data', (chunk) => { chromiumLog = (chromiumLog + chunk).slice(-4000); });
  const devtools = new DevTools(child);
  const errors = [];
  let stateLine = null;  // the one the game printed since it was last asked
  let lastState = null;  // the last one it printed
  const deadline = setTimeout(() => {
    console.error(`browser check: no result within ${options.timeout} s`);
    child.kill('SIGKILL');
    process.exit(1);
  }, options.timeout * 1000);

  try {
    const sessions = new Set();
    devtools.listeners.push((message) => {
      if (!sessions.has(message.sessionId)) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        // The console level too, where it says more than a line of output would.
        const level = ['warning', 'error'].includes(message.params.type) ? ` ${message.params.type}` : '';
        console.log(`  page${level}: ${text}`);
        if (text.startsWith('state ')) stateLine = lastState = text;
        // The game's error and exception log lines, a fatal error, emscripten's abort and a write
        // to the browser's storage that keeps failing.
        if (/^\[(Error|Exception|Assert)\]|^ledgemaker: |^Aborted\(|^The data could not be saved/.test(text))
          errors.push(text);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        const text = details.exception?.description ?? details.text;
        console.log(`  page exception: ${text}`);
        errors.push(text);
      }
    });
    // The tabs of the page that the script drives; `page` sends to the one it drives now.
    const pageTabs = [await openTab(devtools, options, sessions)];
    let {page} = pageTabs[0];
    // Tabs the game opens.
    const tabs = [];
    await devtools.send('Target.setDiscoverTargets', {discover: true});
    devtools.listeners.push((message) => {
      const info = message.params?.targetInfo;
      if (!info || info.type !== 'page' || pageTabs.some((tab) => tab.targetId === info.targetId)) return;
      if (message.method === 'Target.targetCreated' || message.method === 'Target.targetInfoChanged')
        tabs.push(info);
    });
    const figures = new LoadFigures(server);
    devtools.listeners.push((message) => {
      if (!sessions.has(message.sessionId)) return;
      figures.listener(message);
      // Every file the page asks the game's server for is there (a missing icon fails too).
      const response = message.method === 'Network.responseReceived' ? message.params.response : null;
      if (response && response.url.startsWith(`http://127.0.0.1:${port}/`) && response.status >= 400)
        errors.push(`${response.url}: ${response.status}`);
    });
    // The page is exactly the size asked for (a headless window keeps some of its height).
    const resize = (width, height) =>
      page('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: options.scale,
                                                  mobile: options.scale > 1});
    await resize(options.width, options.height);
    const evaluate = async (expression) =>
      (await page('Runtime.evaluate', {expression, returnByValue: true})).result.value;
    const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
    const framesDrawn = async () => (await evaluate("typeof Module === 'object' && Module.lmFramesDrawn || 0"));
    const firstFrame = async () => {
      const started = Date.now();
      while ((await framesDrawn()) === 0) {
        if (errors.length > 0) throw new Error(`the page failed: ${errors[0]}`);
        await sleep(50);
      }
      const ms = await evaluate('Module.lmFirstFrameMs');
      console.log(`first frame ${(ms / 1000).toFixed(2)} s after the page started loading` +
                  ` (${((Date.now() - started) / 1000).toFixed(2)} s of waiting here)`);
    };

    const started = Date.now();
    await page('Page.navigate', {url});
    if (options.loadingShot) await loadingShot(page, evaluate, join(options.out, options.loadingShot));
    await firstFrame();
    let touch = true;
    const listings = new Map();  // the names that \`listing\` kept, by folder
    let pointer = null;  // where the finger or the pressed button is
    // The touches down now by their touch id: the pointer's is 1, a script's finger N is 100 + N.
    // The protocol wants every touch that is down in each event, and tells the changes apart.
    const touches = new Map();
    const sendTouches = async (type) => {
      const touchPoints = [...touches].map(([id, at]) => ({x: at.x, y: at.y, id}));
      await page('Input.dispatchTouchEvent', {type: touchPoints.length === 0 ? 'touchEnd' : type, touchPoints});
    };
    const touchAt = async (id, type, x, y) => {
      const kinds = {down: 'touchStart', move: 'touchMove', up: 'touchEnd'};
      if (type === 'up') touches.delete(id);
      else touches.set(id, {x, y});
      await sendTouches(kinds[type]);
    };
    // The game prints its state line to the console when asked; none before it runs.
    const readState = async () => {
      stateLine = null;
      const asked = await evaluate(
        "typeof Module === 'object' && typeof Module._lm_print_state === 'function' && (Module._lm_print_state(), true)");
      if (!asked) throw new Error('the page has no state line to print (Module._lm_print_state)');
      for (const until = Date.now() + 1000; stateLine === null && Date.now() < until;) await sleep(10);
      return stateLine;
    };
    const press = async (type, x, y) => {
      if (touch) {
        await touchAt(1, type, x, y);
      } else {
        // A mouse is over the place before it presses there; SDL takes a press where the pointer
        // last moved to.
        if (type === 'down') await page('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
        const kinds = {down: 'mousePressed', move: 'mouseMoved', up: 'mouseReleased'};
        await page('Input.dispatchMouseEvent',
                   {type: kinds[type], x, y, button: type === 'move' && !pointer ? 'none' : 'left',
                    buttons: type === 'up' ? 0 : pointer || type === 'down' ? 1 : 0, clickCount: 1});
      }
      pointer = type === 'up' ? null : {x, y};
    };
    for (const command of commands) {
      const n = command.numbers ?? [];
      switch (command.kind) {
        case 'wait': await sleep(n[0] * 1000); break;
        case 'frames': {
          const until = (await framesDrawn()) + n[0];
          while ((await framesDrawn()) < until) await sleep(10);
          break;
        }
        case 'pointer': touch = command.touch; break;
        case 'resize': await resize(n[0], n[1]); break;
        case 'down': await press('down', n[0], n[1]); break;
        case 'move': await press('move', n[0], n[1]); break;
        case 'up': await press('up', pointer?.x ?? 0, pointer?.y ?? 0); break;
        case 'finger': {
          const id = 100 + command.finger;
          const down = touches.has(id);
          if (down === (command.action === 'down'))
            throw new Error(`line ${command.line}: finger ${command.finger} is ${down ? 'down already' : 'not down'}`);
          const at = touches.get(id);
          await touchAt(id, command.action, n[0] ?? at.x, n[1] ?? at.y);
          break;
        }
        case 'state':
          if (!(await readState())) throw new Error(`line ${command.line}: the game printed no state line`);
          break;
        case 'expect-state': {
          let line = null;
          const before = lastState;
          // KEY>N and KEY<N compare the number of KEY (of X,Y the x); N "last" is its number in
          // the state line read before this command.
          const field = (text, key) => ` ${text ?? ''} `.match(new RegExp(` ${key}=(\\S+) `))?.[1];
          const numberOf = (text, key) => Number((field(text, key) ?? 'NaN').split(',')[0]);
          const holds = (pair) => {
            const [, key, op, value] = pair.match(/^([a-z]+)([=<>])(.*)$/);
            if (op === '=') return field(line, key) === value;
            const number = numberOf(line, key);
            const bound = value === 'last' ? numberOf(before, key) : Number(value);
            return op === '>' ? number > bound : number < bound;
          };
          const missing = () => command.pairs.filter((pair) => !holds(pair));
          for (const until = Date.now() + 5000; ;) {
            line = (await readState()) ?? line;
            if (missing().length === 0 || Date.now() >= until) break;
            await sleep(100);
          }
          if (missing().length > 0)
            throw new Error(`line ${command.line}: the state line lacks ${missing().join(' ')}; the last one: ${line}`);
          console.log(`the state holds ${command.pairs.join(' ')}`);
          break;
        }
        case 'tap':
          await press('down', n[0], n[1]);
          await sleep(80);
          await press('up', n[0], n[1]);
          break;
        case 'drag': {
          const steps = Math.max(2, Math.round(n[4] * 30));
          await press('down', n[0], n[1]);
          for (let s = 1; s <= steps; ++s) {
            await sleep((n[4] * 1000) / steps);
            await press('move', n[0] + ((n[2] - n[0]) * s) / steps, n[1] + ((n[3] - n[1]) * s) / steps);
          }
          await press('up', n[2], n[3]);
          break;
        }
        case 'scroll':
          await page('Input.dispatchMouseEvent', {type: 'mouseWheel', x: options.width / 2,
                                                  y: options.height / 2, deltaX: 0, deltaY: -n[0] * 100});
          break;
        case 'key': {
          const [key, code, keyCode] = keyOf(command.key);
          await page('Input.dispatchKeyEvent', {type: command.down ? 'rawKeyDown' : 'keyUp', key, code,
                                                windowsVirtualKeyCode: keyCode});
          break;
        }
        case 'type':
          for (const character of command.text)
            await page('Input.dispatchKeyEvent', {type: 'keyDown', text: character, key: character});
          break;
        case 'reload': {
          // The saved data must be in the browser's storage before the page goes: no write under
          // way, and none waiting (a page that has no storage waits for none).
          const unwritten = `(() => { const s = Module.lmStorage;
            return !s || s.writing || s.again || (s.changed && !s.memoryOnly && Object.keys(s.changed).length > 0); })()`;
          for (const until = Date.now() + 5000; Date.now() < until && (await evaluate(unwritten));)
            await sleep(20);
          figures.start();
          await page('Page.reload', {ignoreCache: true});
          await sleep(100);
          await firstFrame();
          break;
        }
        case 'expect-audio': {
          const state = async () => evaluate(
            "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
          for (let waited = 0; (await state()) !== command.state && waited < 2000; waited += 50)
            await sleep(50);
          const now = await state();
          if (now !== command.state) throw new Error(`line ${command.line}: the audio is ${now}`);
          console.log(`the audio is ${now}`);
          break;
        }
        case 'expect-tab': {
          const opened = () => tabs.find((tab) => tab.url.startsWith(command.address));
          for (let waited = 0; !opened() && waited < 5000; waited += 50) await sleep(50);
          const tab = opened();
          if (!tab) throw new Error(`line ${command.line}: no tab opened at ${command.address}`);
          if (tab.canAccessOpener) throw new Error(`line ${command.line}: the new tab can reach the game's page`);
          console.log(`a new tab opened at ${tab.url}`);
          break;
        }
        case 'tab': {
          if (command.tab === 'open') {
            pageTabs.push(await openTab(devtools, options, sessions));
            ({page} = pageTabs[pageTabs.length - 1]);
            await resize(options.width, options.height);
            await page('Page.navigate', {url});
            await firstFrame();
          } else {
            const tab = pageTabs[command.tab - 1];
            if (!tab) throw new Error(`line ${command.line}: there is no tab ${command.tab}`);
            ({page} = tab);
            await page('Page.bringToFront');
          }
          // What is down stays with the tab it went down in.
          touches.clear();
          pointer = null;
          console.log(`the script drives tab ${pageTabs.findIndex((tab) => tab.page === page) + 1}`);
          break;
        }
        case 'listing':
        case 'expect-listing': {
          const names = await evaluate(`(() => {
            try {
              return Module.FS.readdir(Module.lmDataFolder + '/' + ${JSON.stringify(command.folder)})
                  .filter((name) => name !== '.' && name !== '..');
            } catch (e) {
              return null;
            }
          })()`);
          if (names === null) throw new Error(`line ${command.line}: no folder ${command.folder}`);
          const shown = names.join(' | ');
          if (command.kind === 'listing') {
            listings.set(command.folder, shown);
          } else if (listings.get(command.folder) !== shown) {
            throw new Error(`line ${command.line}: ${command.folder} lists ${shown}, not ${listings.get(command.folder)}`);
          }
          console.log(`${command.folder} lists ${shown}`);
          break;
        }
        case 'storage':
          await evaluate(`(${refuseWrites})(${command.full})`);
          console.log(`the browser's storage is ${command.full ? 'full' : 'free'}`);
          break;
        case 'offline':
          server.close();
          server.closeAllConnections();
          await emulateNetwork(page, options.network, true);
          console.log('offline');
          break;
        case 'online':
          await new Promise((done) => server.listen(port, '127.0.0.1', done));
          await emulateNetwork(page, options.network);
          console.log('online');
          break;
        case 'reopen':
          figures.start();
          const {errorText} = await page('Page.navigate', {url});
          if (errorText) throw new Error(`line ${command.line}: the page did not open: ${errorText}`);
          await sleep(100);
          await firstFrame();
          break;
        case 'figures': await figures.print(evaluate); break;
        case 'expect-installable': await expectInstallable(page, command.line); break;
        case 'expect-notice': await expectNotice(evaluate, command); break;
        case 'expect-fetched': await figures.expectFetched(command, `http://127.0.0.1:${port}/`); break;
        case 'insert':
          await page('Input.insertText', {text: command.text});
          break;
        case 'compose':
          await page('Input.imeSetComposition', {text: command.text, selectionStart: command.text.length,
                                                  selectionEnd: command.text.length});
          break;
        case 'expect-focus': {
          const [x, y] = n;
          const focus = await evaluate(`(() => {
            const field = document.getElementById('lm-text-field');
            if (!field) return 'the page has no text field';
            if (document.activeElement !== field) return 'the focus is on ' + (document.activeElement?.id || document.activeElement?.tagName);
            const box = field.getBoundingClientRect();
            if (!(box.left <= ${x} && ${x} <= box.right && box.top <= ${y} && ${y} <= box.bottom))
              return 'the field lies at ' + [box.left, box.top, box.width, box.height].map(Math.round).join(' ');
            if (document.elementFromPoint(${x}, ${y}) !== field) return 'a tap there lands elsewhere';
            return '';
          })()`);
          if (focus) throw new Error(`line ${command.line}: ${focus}`);
          console.log(`the text field has the focus, over ${x} ${y}`);
          break;
        }
        case 'expect-file': {
          const text = await evaluate(`(() => {
            try {
              return new TextDecoder().decode(Module.FS.readFile(Module.lmDataFolder + '/' + ${JSON.stringify(command.file)}));
            } catch (e) {
              return null;
            }
          })()`);
          if (text === null) throw new Error(`line ${command.line}: no file ${command.file}`);
          if (!text.includes(command.text))
            throw new Error(`line ${command.line}: ${command.file} lacks "${command.text}": ${text}`);
          console.log(`${command.file} holds ${command.text}`);
          break;
        }
        case 'screenshot': {
          const {data} = await page('Page.captureScreenshot', {format: 'png'});
          const png = Buffer.from(data, 'base64');
          const file = join(options.out, command.file);
          writeFileSync(file, png);
          const colours = distinctColours(png);
          console.log(`${file}: ${colours} colours, ${((Date.now() - started) / 1000).toFixed(1)} s`);
          if (colours < 3) throw new Error(`${file} is blank (line ${command.line})`);
          break;
        }
      }
      if (errors.length > 0) throw new Error(`the page failed: ${errors[0]}`);
    }
    console.log('browser check passed');
  } catch (error) {
    console.error(`browser check failed: ${error.message}`);
    if (chromiumLog) console.error(`Chromium's last words:\n${chromiumLog}`);
    process.exitCode = 1;
  } finally {
    clearTimeout(deadline);
    child.kill();
    server.close();
    await new Promise((done) => child.once('exit', done));
    // Chromium's helpers may still be leaving; a profile left in the temporary folder is harmless.
    try {
      if (!options.profile) rmSync(profile, {recursive: true, force: true, maxRetries: 5, retryDelay: 200});
    } catch {
      // left for the system to clean
    }
  }
}

main().catch((error) => {
  console.error(`browser check: ${error.message}`);
  process.exit(1);
});
