// The page's side of the game: the canvas, the game's command line from a few known query
// switches, the progress folder on IndexedDB (read before the game starts, written after each
// save the game makes), the first frame's time, and the offline copy (sw.js).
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
      console.log('First frame ' + page.firstFrameMs.toFixed(0) + ' ms after navigation');
      return;
    }
    requestAnimationFrame(WatchFirstFrame);
  }

  window.Module = {
    canvas: canvas,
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
