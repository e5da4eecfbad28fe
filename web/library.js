// The browser side of the engine's web back end (src/engine/web/), linked with --js-library.

mergeInto(LibraryManager.library, {
  // SDL's own JavaScript calls autoResumeAudioContext when it opens audio, and dynCall from its
  // audio callback; emscripten's SDL port would bring both, Debian's SDL build needs them asked
  // for. The frames start here, so they come with the frames.
  lm_frames_start__deps: ['$autoResumeAudioContext', '$dynCall'],
  lm_frames_start: function () {
    Module['lmFramesDrawn'] = 0;
  },

  // Browsers start audio only from a user's gesture, and a tap whose touch events the game takes
  // makes no click, so the first tap, click or key of any kind resumes it.
  $autoResumeAudioContext: function (context) {
    var events = ['pointerup', 'touchend', 'mousedown', 'keydown'];
    function resume() {
      context.resume().then(function () {
        if (context.state !== 'running') return;
        events.forEach(function (name) { document.removeEventListener(name, resume, true); });
      });
    }
    events.forEach(function (name) { document.addEventListener(name, resume, true); });
  },

  // Browsers let a page open a tab within a few seconds of the player's tap, which is when the
  // game asks; the new page gets no handle on the game's.
  lm_open_in_new_tab: function (urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
  },

  // Frames drawn so far, for whoever watches the page (web/check.mjs).
  lm_frame_drawn: function (count) {
    Module['lmFramesDrawn'] = count;
    if (count === 1) Module['lmFirstFrameMs'] = performance.now();
  },

  // The data folder lives in IndexedDB: loaded once at start, written back on request, one
  // write at a time (a request during a write makes one more afterwards). A write fails when a
  // file it listed is moved before it is read (the first start's example levels are), so a
  // failed write is tried again, a few times in a row at most.
  $lmStorage: {loaded: false, writing: false, again: false, writes: 0, failures: 0},

  lm_storage_mount__deps: ['$lmStorage', '$IDBFS', 'lm_storage_flush'],
  lm_storage_mount: function (folderPtr) {
    var folder = UTF8ToString(folderPtr);
    FS.mount(IDBFS, {}, folder);
    Module['lmStorage'] = lmStorage;
    Module['lmDataFolder'] = folder;
    FS.syncfs(true, function (error) {
      if (error) err('The saved data could not be read: ' + error);
      lmStorage.loaded = true;
    });
    // Files written without a safe save (the log, a deleted level) go out when the page is left.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') _lm_storage_flush();
    });
    window.addEventListener('pagehide', function () { _lm_storage_flush(); });
  },

  lm_storage_loaded__deps: ['$lmStorage'],
  lm_storage_loaded: function () {
    return lmStorage.loaded ? 1 : 0;
  },

  lm_storage_flush__deps: ['$lmStorage'],
  lm_storage_flush: function () {
    if (!lmStorage.loaded) return;
    if (lmStorage.writing) {
      lmStorage.again = true;
      return;
    }
    lmStorage.writing = true;
    FS.syncfs(false, function (error) {
      if (error) {
        err('The data could not be saved in the browser: ' + error);
        if (++lmStorage.failures < 3) lmStorage.again = true;
      } else {
        lmStorage.failures = 0;
      }
      lmStorage.writing = false;
      lmStorage.writes++;
      if (lmStorage.again) {
        lmStorage.again = false;
        _lm_storage_flush();
      }
    });
  },
});
