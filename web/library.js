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

  // A line for the player over the game: the page's notice (web/page.html).
  lm_page_notice: function (textPtr) {
    if (Module['lmNotice']) Module['lmNotice'](UTF8ToString(textPtr));
  },

  // The page preloads the fonts cut to the letters it usually needs; the whole ones lie next to
  // it and come into fonts/full/ when a text needs another letter, the bold face first, since
  // the regular one's arrival is what the game looks for.
  lm_fetch_whole_fonts: function () {
    var names = ['DejaVuSans-Bold.ttf', 'DejaVuSans.ttf'];
    Promise.all(names.map(function (name) {
      return fetch('fonts/' + name).then(function (response) {
        if (!response.ok) throw new Error(name + ': ' + response.status);
        return response.arrayBuffer();
      });
    })).then(function (fonts) {
      FS.mkdirTree('/fonts/full');
      names.forEach(function (name, i) { FS.writeFile('/fonts/full/' + name, new Uint8Array(fonts[i])); });
    }).catch(function (error) {
      err('[Warning] The whole font could not be fetched, so some letters show as boxes: ' + error);
    });
  },

  // Frames drawn so far, for whoever watches the page (web/check.mjs).
  lm_frame_drawn: function (count) {
    Module['lmFramesDrawn'] = count;
    if (count === 1) Module['lmFirstFrameMs'] = performance.now();
    if (count === 1 && Module['lmGameShown']) Module['lmGameShown']();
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

  // The page's text field (src/engine/web/PageTextField): one element over the game's field
  // while the game's keyboard is open, unseen (a composition's marks too), so that the game
  // draws the field and a tap on it lands here (phones show their keyboard only for a focus that comes from a tap). Its
  // value is the keyboard's text: typing, paste and composition all work as in any page, and a
  // composition counts as typed, as phones show it. Areas come in canvas pixels from the top.
  $lmTextField: {element: null, multiline: false, area: null, changed: false, confirmed: false,
                 composing: false},

  $lmTextFieldElement__deps: ['$lmTextField'],
  $lmTextFieldElement: function (multiline) {
    var field = lmTextField;
    if (field.element && field.multiline === multiline) return field.element;
    if (field.element) field.element.remove();
    var element = document.createElement(multiline ? 'textarea' : 'input');
    element.id = 'lm-text-field';
    element.setAttribute('autocomplete', 'off');
    element.style.cssText = 'position: fixed; display: none; box-sizing: border-box; margin: 0;' +
        ' padding: 0 4px; border: 0; outline: none; resize: none; background: transparent;' +
        ' color: transparent; caret-color: transparent; -webkit-text-fill-color: transparent;' +
        ' -webkit-tap-highlight-color: transparent; font-size: 16px; opacity: 0;';
    element.addEventListener('input', function () { field.changed = true; });
    element.addEventListener('compositionstart', function () { field.composing = true; });
    element.addEventListener('compositionend', function () {
      field.composing = false;
      field.changed = true;
    });
    // The keys typed here are the element's, not the game's: SDL listens on the window and
    // would take them as game keys (and keep backspace from deleting). Escape goes on, as the
    // game's way to cancel a keyboard; Enter on one line is the confirm key; tabs stay here.
    ['keydown', 'keypress', 'keyup'].forEach(function (name) {
      element.addEventListener(name, function (event) {
        if (event.key === 'Escape') return;
        event.stopPropagation();
        if (name !== 'keydown') return;
        if (event.key === 'Tab') event.preventDefault();
        if (event.key === 'Enter' && !multiline && !event.isComposing && event.keyCode !== 229) {
          event.preventDefault();
          field.confirmed = true;
        }
      });
    });
    document.body.appendChild(element);
    field.element = element;
    field.multiline = multiline;
    return element;
  },

  $lmTextFieldShow__deps: ['$lmTextField'],
  $lmTextFieldShow: function () {
    var field = lmTextField;
    if (!field.element || field.element.style.display === 'none' || !field.area) return;
    var canvas = Module['canvas'];
    var box = canvas.getBoundingClientRect();
    var sx = box.width / (canvas.width || 1);
    var sy = box.height / (canvas.height || 1);
    var style = field.element.style;
    style.left = (box.left + field.area[0] * sx) + 'px';
    style.top = (box.top + field.area[1] * sy) + 'px';
    style.width = (field.area[2] * sx) + 'px';
    style.height = (field.area[3] * sy) + 'px';
  },

  lm_text_field_place__deps: ['$lmTextField', '$lmTextFieldShow'],
  lm_text_field_place: function (x, y, width, height) {
    lmTextField.area = [x, y, width, height];
    lmTextFieldShow();
  },

  lm_text_field_open__deps: ['$lmTextField', '$lmTextFieldElement', '$lmTextFieldShow'],
  lm_text_field_open: function (textPtr, secure, autocorrect, multiline) {
    var field = lmTextField;
    var element = lmTextFieldElement(multiline !== 0);
    if (!multiline) element.type = secure ? 'password' : 'text';
    element.setAttribute('autocorrect', autocorrect ? 'on' : 'off');
    element.setAttribute('autocapitalize', autocorrect ? 'sentences' : 'off');
    element.spellcheck = autocorrect !== 0;
    element.setAttribute('enterkeyhint', multiline ? 'enter' : 'done');
    element.value = UTF8ToString(textPtr);
    field.changed = false;
    field.confirmed = false;
    element.style.display = 'block';
    lmTextFieldShow();
    // Right after a tap (the one that opened the game's keyboard) this shows a phone's keyboard
    // on most browsers; where it does not, the tap on the field itself will.
    element.focus({preventScroll: true});
    element.setSelectionRange(element.value.length, element.value.length);
  },

  lm_text_field_set__deps: ['$lmTextField'],
  lm_text_field_set: function (textPtr) {
    var element = lmTextField.element;
    // A composition in progress keeps its text; its end reports the value again.
    if (!element || lmTextField.composing) return;
    element.value = UTF8ToString(textPtr);
    element.setSelectionRange(element.value.length, element.value.length);
  },

  lm_text_field_close__deps: ['$lmTextField'],
  lm_text_field_close: function () {
    var field = lmTextField;
    if (!field.element) return;
    field.element.blur();
    field.element.style.display = 'none';
    field.changed = false;
    field.confirmed = false;
    field.composing = false;
  },

  lm_text_field_take__deps: ['$lmTextField', '$stringToNewUTF8'],
  lm_text_field_take: function () {
    var field = lmTextField;
    if (!field.changed || !field.element) return 0;
    field.changed = false;
    return stringToNewUTF8(field.element.value);
  },

  lm_text_field_confirmed__deps: ['$lmTextField'],
  lm_text_field_confirmed: function () {
    var confirmed = lmTextField.confirmed;
    lmTextField.confirmed = false;
    return confirmed ? 1 : 0;
  },
});
