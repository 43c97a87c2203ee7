// The page's side of the game: the canvas, the game's command line from a few known query
// switches, the progress folder on IndexedDB (read before the game starts, written after each
// save the game makes), the first frame's time, the drawing buffer's resolution, and the
// offline copy (sw.js).
'use strict';

(function () {
  const kPersistentFolder = '/persist';
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');

  // What the page saw, for its status line and the browser tests.
  const page = {
    firstFrameMs: null,  // since navigation
    saves: 0,            // atomic writes into the progress folder
    synced: 0,           // copies of that folder to IndexedDB that finished
    syncErrors: [],
    lastFrameTimes: '',
    pixelRatio: 1,       // drawing-buffer pixels per CSS pixel
    pixelRatios: [],     // each ratio the page chose, in order
    frameTimes: null,    // at the present ratio: { frames, meanMs }
  };
  window.brightyardPage = page;

  // Only these switches reach the game, each with a checked value.
  function ArgumentsFromQuery() {
    const query = new URLSearchParams(window.location.search);
    const args = [];
    if (query.has('autoplay')) args.push('--autoplay');
    const level = query.get('debug-level');
    if (level && /^[1-8]$/.test(level)) args.push('--debug-level', level);
    const seed = query.get('seed');
    if (seed && /^[0-9]{1,9}$/.test(seed)) args.push('--seed', seed);
    return args;
  }

  // One copy to IndexedDB at a time; a change during a copy asks for one more after it.
  let syncing = false;
  let pending = false;
  function SyncToStorage() {
    if (syncing) {
      pending = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) page.syncErrors.push(String(error));
      else page.synced += 1;
      if (pending) {
        pending = false;
        SyncToStorage();
      }
    });
  }

  function WatchFirstFrame() {
    if (typeof Module._brightyard_frames === 'function' && Module._brightyard_frames() > 0) {
      page.firstFrameMs = performance.now();
      status.classList.add('gone');
      WatchFrameRate();
      console.log('First frame ' + page.firstFrameMs.toFixed(0) + ' ms after navigation');
      return;
    }
    requestAnimationFrame(WatchFirstFrame);
  }

  // The drawing buffer's resolution. A phone's third device pixel per CSS pixel costs fill rate
  // nobody sees, so the ratio is the device's but at most kMaxPixelRatio. Where frames stay
  // slow, it steps down towards one CSS pixel, between drags only: the game's joystick counts
  // in buffer pixels. `?pixel-ratio=R` fixes it (for comparisons).
  const kMaxPixelRatio = 2;
  const kPixelRatioStep = 0.5;
  const kSettleMs = 1500;       // play after the start or a change that is not judged (loading)
  const kJudgedFrames = 40;     // frames whose median decides
  const kSlowFrameMs = 20;      // a median above this is slow: most frames missed a 60 Hz refresh
  const fixedRatio = (function () {
    const asked = new URLSearchParams(window.location.search).get('pixel-ratio');
    const ratio = asked && /^[0-9](\.[0-9]{1,2})?$/.test(asked) ? Number(asked) : 0;
    return ratio >= 0.5 && ratio <= 4 ? ratio : 0;
  })();
  const deviceRatio = window.devicePixelRatio || 1;
  const lowestRatio = Math.min(1, deviceRatio);
  let fingersDown = 0;
  document.addEventListener('touchstart', function (event) { fingersDown = event.touches.length; },
                            { passive: true, capture: true });
  for (const name of ['touchend', 'touchcancel']) {
    document.addEventListener(name, function (event) { fingersDown = event.touches.length; },
                              { passive: true, capture: true });
  }

  function SetPixelRatio(ratio) {
    page.pixelRatio = ratio;
    page.pixelRatios.push(ratio);
    page.frameTimes = { frames: 0, meanMs: 0 };
    Module.renderPixelRatio = ratio;
    // SDL reads the ratio again on a resize and sizes the buffer, and the game, to it.
    window.dispatchEvent(new Event('resize'));
  }

  function WatchFrameRate() {
    let last = null;
    let settledAt = performance.now() + kSettleMs;
    let judged = [];
    let frames = 0;
    let total = 0;
    function Frame(now) {
      requestAnimationFrame(Frame);
      const interval = last === null || document.hidden ? null : now - last;
      last = document.hidden ? null : now;
      if (interval === null || now < settledAt) return;
      total += interval;
      page.frameTimes = { frames: ++frames, meanMs: total / frames };
      if (fixedRatio || page.pixelRatio <= lowestRatio) return;
      judged.push(interval);
      if (judged.length < kJudgedFrames) return;
      judged.sort(function (a, b) { return a - b; });
      const median = judged[judged.length >> 1];
      judged = [];
      if (median <= kSlowFrameMs || fingersDown > 0) return;
      SetPixelRatio(Math.max(lowestRatio, page.pixelRatio - kPixelRatioStep));
      console.log('Frames at ' + median.toFixed(1) + ' ms: drawing at ' + page.pixelRatio +
                  ' pixels per CSS pixel');
      settledAt = now + kSettleMs;
      frames = 0;
      total = 0;
    }
    requestAnimationFrame(Frame);
  }

  page.pixelRatio = fixedRatio || Math.min(deviceRatio, kMaxPixelRatio);
  page.pixelRatios.push(page.pixelRatio);

  window.Module = {
    canvas: canvas,
    renderPixelRatio: page.pixelRatio,
    arguments: ArgumentsFromQuery(),
    preRun: [function () {
      FS.mkdir(kPersistentFolder);
      FS.mount(IDBFS, {}, kPersistentFolder);
      Module.addRunDependency('progress');
      FS.syncfs(true, function (error) {
        if (error) page.syncErrors.push(String(error));
        Module.removeRunDependency('progress');
      });
    }],
    // Called by the game after each atomic write, with the written file's folder.
    persistChanged: function (folder) {
      if (folder !== kPersistentFolder && folder.indexOf(kPersistentFolder + '/') !== 0) return;
      page.saves += 1;
      SyncToStorage();
    },
    print: function (text) {
      if (text.indexOf('Frame times: ') === 0) page.lastFrameTimes = text.slice(13);
      console.log(text);
    },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () { requestAnimationFrame(WatchFirstFrame); },
    onAbort: function (what) { status.textContent = 'The game stopped: ' + what; },
  };

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  // No pinch, double-tap zoom or page scroll while playing.
  document.addEventListener('touchmove', function (event) { event.preventDefault(); },
                            { passive: false });
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('No offline copy: ' + error);
      });
    });
  }
})();
