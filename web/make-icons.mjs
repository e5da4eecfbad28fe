// Draws the web app's icons from the game's art (the hero leaping over a grassy ledge under the
// sky) with headless Chromium, into web/icons/. The PNGs are committed; run this again after the
// art changes.
// usage: node web/make-icons.mjs
import {spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const web = dirname(fileURLToPath(import.meta.url));
const art = pathToFileURL(resolve(web, '../assets/art')).href;

// `inset` is the share of the side kept clear around the picture: a maskable icon's launcher may
// cut everything outside the middle 80 % circle, and an ordinary one gets rounded corners.
const ICONS = [
  {file: 'icon-192.png', side: 192, inset: 0.06, round: 0.22},
  {file: 'icon-512.png', side: 512, inset: 0.06, round: 0.22},
  {file: 'icon-maskable-512.png', side: 512, inset: 0.16, round: 0},
];

function page({side, inset, round}) {
  const tile = (side * (1 - 2 * inset)) / 4;
  const ground = Array.from({length: 8}, (_, i) =>
    `<img src="${art}/pieces/ground_top.svg" style="left:${i * tile - tile * 2}px;bottom:${side * inset}px;width:${tile}px;height:${tile}px">` +
    `<img src="${art}/pieces/ground_fill.svg" style="left:${i * tile - tile * 2}px;bottom:${side * inset - tile}px;width:${tile}px;height:${tile}px">`).join('');
  const hero = tile * 2.1;
  return `<!doctype html><html><body style="margin:0;background:transparent">
<div style="position:relative;width:${side}px;height:${side}px;overflow:hidden;border-radius:${side * round}px;background:#8fd4ff">
<style>img{position:absolute;display:block}</style>
<img src="${art}/pieces/end_door.svg" style="right:${side * inset}px;bottom:${side * inset + tile}px;width:${tile * 1.3}px;height:${tile * 1.95}px">
${ground}
<img src="${art}/character/hero_jump.svg" style="left:${side * inset + tile * 0.35}px;bottom:${side * inset + tile * 1.45}px;width:${hero * 0.6}px;height:${hero}px">
</div></body></html>`;
}

const out = join(web, 'icons');
mkdirSync(out, {recursive: true});
const scratch = mkdtempSync(join(tmpdir(), 'lm-icons-'));
try {
  for (const icon of ICONS) {
    const html = join(scratch, `${icon.file}.html`);
    writeFileSync(html, page(icon));
    const args = ['--headless', '--disable-gpu', '--hide-scrollbars', '--allow-file-access-from-files',
                  '--default-background-color=00000000', `--window-size=${icon.side},${icon.side}`,
                  `--user-data-dir=${join(scratch, 'profile')}`, `--screenshot=${join(out, icon.file)}`,
                  pathToFileURL(html).href];
    // Chromium refuses to start as root with its sandbox on.
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    const run = spawnSync(process.env.LM_CHROMIUM ?? 'chromium', args, {encoding: 'utf8'});
    if (run.status !== 0) throw new Error(`chromium failed on ${icon.file}: ${run.stderr}`);
    console.log(`${join(out, icon.file)}: ${icon.side}x${icon.side}`);
  }
} finally {
  rmSync(scratch, {recursive: true, force: true});
}
