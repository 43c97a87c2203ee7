// The web build's tests: the page in Debian's headless Chromium (WebGL2 on SwiftShader) served
// on 127.0.0.1, and the wasm bot under Node. Prints a budget report (sizes, first frame, frame
// times, the bot's time beside the native one) and closes with "N passed, N failed".
//
//   node tests/web/run.mjs [--build DIR]     (DIR defaults to build-web; the page is DIR/site)
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { Serve } from '../../web/serve.mjs';
import { DecodePng, Share } from './png.mjs';

const kRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildArg = process.argv.indexOf('--build');
const kBuild = resolve(buildArg > 0 ? process.argv[buildArg + 1] : join(kRoot, 'build-web'));
const kSite = join(kBuild, 'site');
const kViewport = { width: 405, height: 720 };  // a phone in portrait, CSS pixels
const kPixelRatio = 2;

const results = [];
let lastDrag = null;
const report = [];

async function Check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`PASS ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL ${name}: ${error && error.stack ? error.stack : error}`);
  }
}

function Expect(condition, message) {
  if (!condition) throw new Error(message);
}

function FindChromium() {
  const named = process.env.BRIGHTYARD_CHROMIUM;
  if (named) return named;
  for (const folder of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (folder && existsSync(join(folder, name))) return join(folder, name);
    }
  }
  throw new Error('no chromium on PATH (set BRIGHTYARD_CHROMIUM)');
}

const kChromium = FindChromium();
const kArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// A browser on a profile folder of its own; the same folder again is a browser restart.
function Launch(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: kChromium, args: kArgs, headless: true, viewport: kViewport,
    deviceScaleFactor: kPixelRatio, hasTouch: true, isMobile: true,
  });
}

async function Open(context, url, log) {
  const page = context.pages()[0] || await context.newPage();
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.brightyardPage && window.brightyardPage.firstFrameMs !== null,
                             null, { timeout: 60000 });
  return page;
}

const Game = (page) => page.evaluate(() => ({
  frames: Module._brightyard_frames(),
  time: Module._brightyard_game_time(),
  paused: Module._brightyard_paused(),
  x: Module._brightyard_player_axis(0),
  z: Module._brightyard_player_axis(1),
  saves: window.brightyardPage.saves,
  synced: window.brightyardPage.synced,
  syncErrors: window.brightyardPage.syncErrors,
}));

const ReadSave = (page) => page.evaluate(() => {
  try {
    return FS.readFile('/persist/data.json', { encoding: 'utf8' });
  } catch (error) {
    return null;
  }
});

// Hides the page as a phone's app switch does: the document says hidden and tells its listeners.
const SetHidden = (page, hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                     get: () => (hidden ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

async function WaitFrames(page, count) {
  const start = (await Game(page)).frames;
  await page.waitForFunction((target) => Module._brightyard_frames() >= target, start + count,
                             { timeout: 60000 });
}

// A drag of finger 1 from `from` to `to`, reached in the first third of `steps` frames and held
// there; with `other`, a second finger comes down a few frames later and drags the other way.
async function Drag(page, from, to, steps, other = null) {
  const session = await page.context().newCDPSession(page);
  const lerp = (a, b, t) => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });
  const points = (i) => {
    const list = [{ ...lerp(from, to, Math.min(1, (3 * i) / steps)), id: 1 }];
    if (other && i >= 5) list.push({ ...lerp(other.from, other.to, Math.min(1, (3 * (i - 5)) / steps)), id: 2 });
    return list;
  };
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
  for (let i = 1; i <= steps; ++i) {
    const type = other && i === 5 ? 'touchStart' : 'touchMove';
    await session.send('Input.dispatchTouchEvent', { type, touchPoints: points(i) });
    await WaitFrames(page, 1);
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

function Sizes() {
  let total = 0;
  for (const name of ['brightyard.wasm', 'brightyard.js', 'brightyard.data', 'main.js', 'index.html']) {
    const bytes = readFileSync(join(kSite, name));
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    report.push(`${name}: ${(bytes.length / 1e6).toFixed(2)} MB, ${(gzipped / 1e6).toFixed(2)} MB gzipped`);
  }
  report.push(`download (wasm, JavaScript, data, page): ${(total / 1e6).toFixed(2)} MB gzipped (budget 3 MB)`);
}

function RunBot(command, args, env) {
  const started = process.hrtime.bigint();
  const run = spawnSync(command, args, { encoding: 'utf8', env: { ...process.env, ...env },
                                         timeout: 600000 });
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  return { run, seconds };
}

async function Main() {
  Expect(existsSync(join(kSite, 'index.html')), `no page in ${kSite}: run tools/web.sh first`);
  Sizes();
  const server = await Serve(kSite, '127.0.0.1', 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'brightyard-web-'));
  const log = [];
  let context = await Launch(profile);
  let page = null;
  let saved = null;
  try {
    await Check('a fresh profile opens the page with a WebGL2 context and draws a first frame', async () => {
      page = await Open(context, url, log);
      const first = await page.evaluate(() => window.brightyardPage.firstFrameMs);
      report.push(`first frame: ${first.toFixed(0)} ms after navigation, fresh profile (budget 1500 ms)`);
      const gl = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { webgl2: typeof GLctx !== 'undefined' && GLctx instanceof WebGL2RenderingContext,
                 width: c.width, height: c.height, css: c.clientWidth };
      });
      Expect(gl.webgl2, 'the game draws without a WebGL2 context');
      Expect(gl.width === kViewport.width * kPixelRatio && gl.height === kViewport.height * kPixelRatio,
             `the canvas is ${gl.width}x${gl.height}, not the screen at the pixel ratio`);
      await WaitFrames(page, 30);
    });

    await Check('the screenshot shows the lawn, the worker and the HUD counters', async () => {
      const shot = DecodePng(await page.screenshot({ path: join(kBuild, 'web-yard.png') }));
      const lawn = Share(shot, [0, 0, 1, 1], (r, g, b) => g > 150 && g > r + 30 && g > b + 40);
      const worker = Share(shot, [0.35, 0.38, 0.65, 0.62], (r, g, b) => b > 180 && r < 120 && b > g + 40);
      const pills = Share(shot, [0.02, 0.02, 0.27, 0.17], (r, g, b) => r < 70 && g < 70 && b < 70);
      const digits = Share(shot, [0.02, 0.02, 0.27, 0.17], (r, g, b) => r > 220 && g > 220 && b > 220);
      const title = Share(shot, [0.3, 0.02, 0.7, 0.07], (r, g, b) => r < 70 && g < 70 && b < 70);
      Expect(lawn > 0.35, `lawn green covers ${(lawn * 100).toFixed(1)}% of the screen`);
      Expect(worker > 0.02, `the worker's blue covers ${(worker * 100).toFixed(2)}% of the middle`);
      Expect(pills > 0.15 && digits > 0.003, `HUD counters: dark ${pills.toFixed(3)}, white ${digits.toFixed(4)}`);
      Expect(title > 0.2, `the level label's dark band covers ${title.toFixed(3)}`);
    });

    await Check('a touch drag moves the worker', async () => {
      const centre = { x: kViewport.width / 2, y: kViewport.height * 0.75 };
      const up = { x: centre.x, y: centre.y - 80 };
      const start = await Game(page);
      await Drag(page, centre, up, 40);
      const mid = await Game(page);
      const first = { x: mid.x - start.x, z: mid.z - start.z };
      Expect(Math.hypot(first.x, first.z) > 1.0, `the worker moved ${Math.hypot(first.x, first.z).toFixed(2)} units`);
      // No scroll or zoom came with it.
      const view = await page.evaluate(() => ({ x: window.scrollX, y: window.scrollY,
                                                 scale: window.visualViewport.scale }));
      Expect(view.x === 0 && view.y === 0 && view.scale === 1, `the page scrolled or zoomed: ${JSON.stringify(view)}`);
      lastDrag = { first, centre, mid };
    });

    // The first drag leaves the worker against the yard's far side, so this one steers back
    // towards the start while a second finger drags across: only the first finger may steer.
    await Check('a second finger does not take over the steering', async () => {
      const { first, centre, mid } = lastDrag;
      const down = { x: centre.x, y: centre.y + 80 };
      const other = { from: { x: centre.x - 120, y: kViewport.height * 0.4 },
                      to: { x: centre.x + 120, y: kViewport.height * 0.4 } };
      await Drag(page, centre, down, 40, other);
      const end = await Game(page);
      const second = { x: end.x - mid.x, z: end.z - mid.z };
      const length = Math.hypot(first.x, first.z);
      const back = -(first.x * second.x + first.z * second.z) / length;
      const across = Math.abs(first.x * second.z - first.z * second.x) / length;
      Expect(back > 1.0, `with a second finger the worker moved ${back.toFixed(2)} units the first finger's way`);
      Expect(across < 0.5 * back, `the second finger steered: ${across.toFixed(2)} units across, ${back.toFixed(2)} along`);
    });

    await Check('a hidden page stops game time and saves the progress to IndexedDB', async () => {
      await page.waitForTimeout(3500);  // a pause saves only after the first seconds
      const before = await Game(page);
      await SetHidden(page, true);
      await page.waitForFunction((n) => window.brightyardPage.synced > n, before.synced, { timeout: 10000 });
      const hidden = await Game(page);
      await page.waitForTimeout(1000);
      const later = await Game(page);
      Expect(hidden.paused === 1, 'the game does not report the pause');
      Expect(later.time === hidden.time && later.frames === hidden.frames,
             `game time went on while hidden: ${hidden.time} -> ${later.time}`);
      Expect(hidden.saves > before.saves, 'no save came with the pause');
      Expect(hidden.syncErrors.length === 0, `IndexedDB: ${hidden.syncErrors.join('; ')}`);
      saved = await ReadSave(page);
      Expect(saved && saved.length > 2, 'no progress file after the pause');
      await SetHidden(page, false);
      await WaitFrames(page, 10);
      const shown = await Game(page);
      Expect(shown.paused === 0 && shown.time > later.time, 'the game did not resume when shown');
      Expect(shown.time - later.time < 1.0, `the hidden second was played: ${shown.time - later.time}`);
    });

    await Check('the progress survives a reload', async () => {
      await page.reload();
      await page.waitForFunction(() => window.brightyardPage && window.brightyardPage.firstFrameMs !== null,
                                 null, { timeout: 60000 });
      Expect(await ReadSave(page) === saved, 'the reloaded page has another progress file');
      Expect(log.some((line) => line.includes('DATA LOADING (/persist/data.json)')),
             'the game did not load its progress');
    });

    await Check('the progress survives a browser restart on the same profile', async () => {
      await context.close();
      context = await Launch(profile);
      page = await Open(context, url, log);
      Expect(await ReadSave(page) === saved, 'the restarted browser has another progress file');
    });

    await Check('the page works offline once its offline copy is in place', async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => window.brightyardPage && window.brightyardPage.firstFrameMs !== null,
                                 null, { timeout: 60000 });
      await WaitFrames(page, 10);
      await context.setOffline(false);
    });

    await Check('frame times with the full yard (debug level 6: every machine, all three jobs)', async () => {
      await page.goto(url + '?debug-level=6&autoplay');
      await page.waitForFunction(() => window.brightyardPage && window.brightyardPage.firstFrameMs !== null,
                                 null, { timeout: 60000 });
      // Slow frames lower the drawing buffer's resolution; measure once it has settled.
      await page.waitForFunction(() => window.brightyardPage.frameTimes &&
                                       window.brightyardPage.frameTimes.frames >= 120, null, { timeout: 90000 });
      const times = await page.evaluate(() => UTF8ToString(Module._brightyard_frame_times()));
      const seen = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { ratios: window.brightyardPage.pixelRatios, ratio: window.brightyardPage.pixelRatio,
                 frames: window.brightyardPage.frameTimes, width: c.width, height: c.height,
                 buffer: GLctx.drawingBufferWidth };
      });
      Expect(/frames, mean/.test(times), `no frame times: ${times}`);
      report.push(`frame times, full yard, ${kViewport.width}x${kViewport.height} at ${kPixelRatio}x, SwiftShader: ${times} (the game's, all frames)`);
      report.push(`  drawing at ${seen.ratios.join(' -> ')} pixels per CSS pixel; at ${seen.ratio}: ` +
                  `${seen.frames.frames} frames, mean ${seen.frames.meanMs.toFixed(2)} ms ` +
                  `(${(1000 / seen.frames.meanMs).toFixed(1)} fps) (the page's)`);
      // SDL sizes the buffer by dropping the fraction: 405 CSS pixels at 1.5 are 607.
      Expect(seen.width === Math.floor(kViewport.width * seen.ratio) &&
             seen.height === Math.floor(kViewport.height * seen.ratio) && seen.buffer === seen.width,
             `at ${seen.ratio} the buffer is ${seen.width}x${seen.height} (${seen.buffer})`);
      // The game drew the whole screen at the buffer's new size: the HUD sits in its corner
      // and the level label at the top, as laid out for the new screen size.
      const shot = DecodePng(await page.screenshot({ path: join(kBuild, 'web-full-yard.png') }));
      const pills = Share(shot, [0.02, 0.02, 0.27, 0.17], (r, g, b) => r < 70 && g < 70 && b < 70);
      const digits = Share(shot, [0.02, 0.02, 0.27, 0.17], (r, g, b) => r > 220 && g > 220 && b > 220);
      const title = Share(shot, [0.3, 0.02, 0.7, 0.07], (r, g, b) => r < 70 && g < 70 && b < 70);
      Expect(pills > 0.15 && digits > 0.003 && title > 0.2,
             `at ${seen.ratio}: HUD dark ${pills.toFixed(3)}, white ${digits.toFixed(4)}, label ${title.toFixed(3)}`);
    });
  } finally {
    await context.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }

  await Check('the wasm bot completes level 1 under Node', async () => {
    const data = mkdtempSync(join(tmpdir(), 'brightyard-node-'));
    const args = ['--headless', '--autoplay', '--levels', '1', '--seed', '7', '--data-dir', data];
    const wasm = RunBot(process.execPath, ['--no-experimental-fetch', join(kBuild, 'brightyard-node.js'), ...args], {});
    rmSync(data, { recursive: true, force: true });
    const line = (wasm.run.stdout || '').split('\n').find((l) => l.startsWith('Level 1')) || '';
    Expect(wasm.run.status === 0 && /completed/.test(line),
           `exit ${wasm.run.status}: ${line || (wasm.run.stderr || '').slice(-400)}`);
    let native = '';
    const nativeGame = join(kRoot, 'build', 'app', 'brightyard');
    if (existsSync(nativeGame)) {
      const nativeData = mkdtempSync(join(tmpdir(), 'brightyard-native-'));
      const run = RunBot(nativeGame, [...args.slice(0, -1), nativeData], {});
      rmSync(nativeData, { recursive: true, force: true });
      native = `, native ${run.seconds.toFixed(2)} s (${(wasm.seconds / run.seconds).toFixed(2)}x)`;
    }
    report.push(`wasm bot, level 1 under Node: ${wasm.seconds.toFixed(2)} s${native}; ${line}`);
  });

  console.log('\nWeb budget report:');
  for (const line of report) console.log('  ' + line);
  const passed = results.filter(Boolean).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  if (log.some((line) => line.startsWith('page error'))) {
    console.log('page errors:\n' + log.filter((line) => line.startsWith('page error')).join('\n'));
  }
  process.exit(passed === results.length ? 0 : 1);
}

Main().catch((error) => {
  console.log(`FAIL the test program: ${error.stack || error}`);
  console.log(`0 passed, 1 failed`);
  process.exit(1);
});
