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

  // The data folder lives in the page's memory and, file by file, in IndexedDB, in the database
  // and layout that emscripten's IDBFS kept it in before (a database named after the folder, a
  // FILE_DATA store of {timestamp, mode, contents} by path), so what a player saved then still
  // loads. Each tab writes only the files it changed or removed since its last write, so it never
  // removes a file that another tab made; the tabs write one at a time (a Web Lock) and tell each
  // other what they wrote (a BroadcastChannel), and the others bring those files into their copy.
  // The `order` of a record is where its file stood in its folder, so that a reload lists the
  // files as the game listed them before. Without IndexedDB the folder is kept in memory only.
  // A failed write keeps its files for a later one; a write never stays unfinished.
  $lmStorage: {
    loaded: false,
    memoryOnly: false,
    folder: '',
    db: null,
    channel: null,
    changed: {},  // path: true, for the files changed or removed since the last write
    own: {},      // path: true, for the files this tab changed or removed since it started
    orders: {},   // path: the file's place in its folder
    nextOrder: 0,
    applying: false,  // the files coming from another tab are no changes of this one
    writing: false,
    again: false,
    timer: null,
    failuresInRow: 0,
    failedWrites: 0,    // in all, for the game's notice
    changesFromOthers: 0,  // in all, for the game's listing
    STORE: 'FILE_DATA',

    inFolder: function (path) {
      return path === lmStorage.folder || path.indexOf(lmStorage.folder + '/') === 0;
    },

    // A place after every file listed so far, also after those that other tabs placed before.
    newOrder: function () {
      lmStorage.nextOrder = Math.max(lmStorage.nextOrder + 1, Date.now() * 1024);
      return lmStorage.nextOrder;
    },

    note: function (path) {
      if (lmStorage.applying) return;
      path = PATH_FS.resolve(path);
      if (!lmStorage.inFolder(path) || path === lmStorage.folder) return;
      lmStorage.changed[path] = true;
      lmStorage.own[path] = true;
      if (!(path in lmStorage.orders)) lmStorage.orders[path] = lmStorage.newOrder();
      // The files written without a safe save (the log, a deleted level) follow soon.
      if (lmStorage.loaded && lmStorage.timer === null)
        lmStorage.timer = setTimeout(function () { lmStorage.timer = null; _lm_storage_flush(); }, 500);
    },

    // A folder's files too, for a folder moved or removed as a whole.
    noteTree: function (path) {
      lmStorage.note(path);
      try {
        if (!FS.isDir(FS.stat(path).mode)) return;
        FS.readdir(path).forEach(function (name) {
          if (name !== '.' && name !== '..') lmStorage.noteTree(PATH.join2(path, name));
        });
      } catch (e) {
        // gone already: nothing below it to note
      }
    },

    // Every way that the game's files change in memory goes through one of these.
    watch: function () {
      function wrap(name, before, after) {
        var original = FS[name];
        FS[name] = function () {
          if (before) before.apply(null, arguments);
          var result = original.apply(FS, arguments);
          if (after) after.apply(null, arguments);
          return result;
        };
      }
      wrap('open', null, function (path, flags) {
        var writes = typeof flags === 'string' ? flags !== 'r' : (flags & 3) !== 0 || (flags & 512) !== 0;
        if (writes && typeof path === 'string') lmStorage.note(path);
      });
      wrap('write', function (stream) { if (stream.path) lmStorage.note(stream.path); });
      wrap('truncate', function (path) { if (typeof path === 'string') lmStorage.note(path); });
      wrap('ftruncate', function (fd) {
        var stream = FS.getStream(fd);
        if (stream && stream.path) lmStorage.note(stream.path);
      });
      wrap('mkdir', function (path) { lmStorage.note(path); });
      wrap('unlink', function (path) { lmStorage.note(path); });
      wrap('rmdir', function (path) { lmStorage.note(path); });
      wrap('rename', function (from) { lmStorage.noteTree(from); },
           function (from, to) { lmStorage.noteTree(to); });
    },

    // The IDBFS database, made when it is not there yet.
    open: function (whenOpen) {
      var answered = false;
      var done = function (error, db) {
        if (answered) return;
        answered = true;
        whenOpen(error, db);
      };
      var factory = null;
      try {
        factory = typeof indexedDB !== 'undefined' ? indexedDB : null;
      } catch (e) {
        // a page that may not use storage
      }
      if (!factory) return done(new Error('this browser has no IndexedDB'));
      var request;
      try {
        request = factory.open(lmStorage.folder, 21);
      } catch (e) {
        return done(e);
      }
      request.onupgradeneeded = function () {
        var db = request.result;
        var store = db.objectStoreNames.contains(lmStorage.STORE)
                        ? request.transaction.objectStore(lmStorage.STORE)
                        : db.createObjectStore(lmStorage.STORE);
        if (!store.indexNames.contains('timestamp'))
          store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = function () { done(null, request.result); };
      request.onerror = function (event) {
        event.preventDefault();
        done(request.error || new Error('IndexedDB could not be opened'));
      };
      request.onblocked = function () { done(new Error('IndexedDB is held by an older page')); };
    },

    // Puts a stored file or folder into memory as its record says; false for what is no file.
    place: function (path, record) {
      if (FS.isDir(record.mode)) {
        FS.mkdirTree(path, record.mode);
      } else if (FS.isFile(record.mode) && record.contents) {
        FS.mkdirTree(PATH.dirname(path));
        FS.writeFile(path, record.contents, {canOwn: true});
        FS.utime(path, record.timestamp, record.timestamp);
      } else {
        return false;
      }
      return true;
    },

    // All of the folder's records, in the order that their files stood in their folders. Records
    // written before places were kept come first, in the order of their paths.
    load: function (db, done) {
      var records = [];
      var transaction = db.transaction([lmStorage.STORE], 'readonly');
      transaction.objectStore(lmStorage.STORE).openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) return;
        records.push({path: String(cursor.key), record: cursor.value, index: records.length});
        cursor.continue();
      };
      transaction.oncomplete = function () {
        var placeOf = function (r) { return typeof r.record.order === 'number' ? r.record.order : r.index; };
        records.sort(function (a, b) { return placeOf(a) - placeOf(b) || a.index - b.index; });
        lmStorage.applying = true;
        try {
          records.forEach(function (r) {
            if (!lmStorage.inFolder(r.path)) return;
            try {
              if (lmStorage.place(r.path, r.record)) lmStorage.orders[r.path] = placeOf(r);
            } catch (e) {
              err('A saved file could not be read back: ' + r.path + ': ' + e);
            }
          });
        } finally {
          lmStorage.applying = false;
        }
        done(null);
      };
      transaction.onerror = function (event) {
        event.preventDefault();
        done(transaction.error);
      };
    },

    // What the files to write hold now: memory is read at once, so the write is of one moment.
    snapshot: function (paths) {
      var puts = [];
      var removes = [];
      paths.forEach(function (path) {
        var stat = null;
        try {
          stat = FS.stat(path);
        } catch (e) {
          // removed
        }
        var record = null;
        if (stat && FS.isDir(stat.mode)) {
          record = {timestamp: stat.mtime, mode: stat.mode};
        } else if (stat && FS.isFile(stat.mode)) {
          record = {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
        }
        if (record) {
          record.order = lmStorage.orders[path];
          puts.push([path, record]);
        } else {
          delete lmStorage.orders[path];
          removes.push(path);
        }
      });
      return {puts: puts, removes: removes};
    },

    // Writes the snapshot in one transaction; settles once, within 20 seconds at most.
    store: function (snapshot) {
      return new Promise(function (resolve, reject) {
        var timeout = setTimeout(function () { reject(new Error('the write took too long')); }, 20000);
        var settle = function (error) {
          clearTimeout(timeout);
          if (error) reject(error);
          else resolve();
        };
        try {
          var transaction = lmStorage.db.transaction([lmStorage.STORE], 'readwrite');
          var store = transaction.objectStore(lmStorage.STORE);
          snapshot.puts.forEach(function (put) { store.put(put[1], put[0]); });
          snapshot.removes.forEach(function (path) { store.delete(path); });
          transaction.oncomplete = function () { settle(null); };
          transaction.onabort = function () { settle(transaction.error || new Error('the write was refused')); };
        } catch (e) {
          settle(e);
        }
      });
    },

    // Brings another tab's written files into memory. A file that this tab changed itself stays
    // as this tab has it (its own log, a level it edits), as does a file it has open.
    receive: function (paths) {
      if (!lmStorage.db) return;
      var open = {};
      FS.streams.forEach(function (stream) { if (stream && stream.path) open[stream.path] = true; });
      var records = {};
      var transaction;
      try {
        transaction = lmStorage.db.transaction([lmStorage.STORE], 'readonly');
      } catch (e) {
        return;
      }
      var store = transaction.objectStore(lmStorage.STORE);
      paths.forEach(function (path) {
        store.get(path).onsuccess = function (event) { records[path] = event.target.result; };
      });
      transaction.oncomplete = function () {
        var applied = 0;
        lmStorage.applying = true;
        try {
          paths.forEach(function (path) {
            if (!lmStorage.inFolder(path) || lmStorage.own[path] || open[path]) return;
            var record = records[path];
            try {
              if (record) {
                if (lmStorage.place(path, record) && typeof record.order === 'number') {
                  lmStorage.orders[path] = record.order;
                  lmStorage.nextOrder = Math.max(lmStorage.nextOrder, record.order);
                }
              } else if (FS.analyzePath(path).exists) {
                if (FS.isDir(FS.stat(path).mode)) FS.rmdir(path);
                else FS.unlink(path);
                delete lmStorage.orders[path];
              } else {
                return;
              }
              ++applied;
            } catch (e) {
              // a folder that still holds files here, or a file that can't be placed: kept as is
            }
          });
        } finally {
          lmStorage.applying = false;
        }
        if (applied > 0) lmStorage.changesFromOthers++;
      };
      transaction.onerror = function (event) { event.preventDefault(); };
    },
  },

  lm_storage_mount__deps: ['$lmStorage', '$FS', '$PATH', '$PATH_FS', 'lm_storage_flush'],
  lm_storage_mount: function (folderPtr) {
    var folder = PATH_FS.resolve(UTF8ToString(folderPtr));
    lmStorage.folder = folder;
    Module['lmStorage'] = lmStorage;
    Module['lmDataFolder'] = folder;
    FS.mkdirTree(folder);
    lmStorage.watch();
    var start = function (error) {
      if (error) {
        lmStorage.memoryOnly = true;
        lmStorage.db = null;
        err('The levels are kept in memory only: ' + error);
      }
      lmStorage.loaded = true;
    };
    lmStorage.open(function (error, db) {
      if (error) return start(error);
      lmStorage.db = db;
      // Another page that opens a newer database closes this one; this tab's later changes then
      // stay in its memory.
      db.onversionchange = function () {
        db.close();
        lmStorage.db = null;
      };
      try {
        lmStorage.load(db, function (loadError) {
          if (loadError) err('The saved data could not be read: ' + loadError);
          start(null);
        });
      } catch (e) {
        start(e);
      }
    });
    if (typeof BroadcastChannel === 'function') {
      lmStorage.channel = new BroadcastChannel('lm-storage:' + folder);
      lmStorage.channel.onmessage = function (event) {
        if (event.data && Array.isArray(event.data.paths)) lmStorage.receive(event.data.paths);
      };
    }
    // Browsers may clear a site's storage when space runs low, unless it is kept for good.
    if (navigator.storage && navigator.storage.persisted && navigator.storage.persist) {
      navigator.storage.persisted().then(function (persisted) {
        if (!persisted) return navigator.storage.persist();
      }).catch(function () {});
    }
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') _lm_storage_flush();
    });
    window.addEventListener('pagehide', function () { _lm_storage_flush(); });
  },

  lm_storage_loaded__deps: ['$lmStorage'],
  lm_storage_loaded: function () {
    return lmStorage.loaded ? 1 : 0;
  },

  lm_storage_memory_only__deps: ['$lmStorage'],
  lm_storage_memory_only: function () {
    return lmStorage.memoryOnly ? 1 : 0;
  },

  lm_storage_failed_writes__deps: ['$lmStorage'],
  lm_storage_failed_writes: function () {
    return lmStorage.failedWrites;
  },

  lm_storage_changes_from_others__deps: ['$lmStorage'],
  lm_storage_changes_from_others: function () {
    return lmStorage.changesFromOthers;
  },

  // One write at a time in this tab (a request during a write makes one more afterwards) and
  // across the tabs of the page. A failed write tries again later, a little later each time in
  // a row, and says so in the log when it keeps failing (a first failure alone is no news: the
  // next write most often works).
  lm_storage_flush__deps: ['$lmStorage'],
  lm_storage_flush: function () {
    if (!lmStorage.loaded || !lmStorage.db) return;
    if (lmStorage.writing) {
      lmStorage.again = true;
      return;
    }
    var paths = Object.keys(lmStorage.changed);
    if (paths.length === 0) return;
    lmStorage.changed = {};
    var snapshot = lmStorage.snapshot(paths);
    lmStorage.writing = true;
    var write = function () { return lmStorage.store(snapshot); };
    var locked = navigator.locks && navigator.locks.request
                     ? navigator.locks.request('lm-storage:' + lmStorage.folder, write)
                     : write();
    locked.then(function () {
      lmStorage.failuresInRow = 0;
      if (lmStorage.channel) lmStorage.channel.postMessage({paths: paths});
    }, function (error) {
      // Written again with the next write, unless written or removed since.
      paths.forEach(function (path) { lmStorage.changed[path] = true; });
      lmStorage.failedWrites++;
      if (++lmStorage.failuresInRow === 3) err('The data could not be saved in the browser: ' + error);
      // The retry writes what was asked for meanwhile too.
      lmStorage.again = false;
      var delay = Math.min(30000, 2000 * lmStorage.failuresInRow);
      if (lmStorage.timer === null)
        lmStorage.timer = setTimeout(function () { lmStorage.timer = null; _lm_storage_flush(); }, delay);
    }).then(function () {
      lmStorage.writing = false;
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
