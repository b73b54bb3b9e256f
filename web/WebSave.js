// The save's folder in the browser: /data (XDG_DATA_HOME) on IndexedDB through IDBFS. Read back before the
// game starts; written back after every frame that changed it, on pagehide and when the page goes into
// the background. Module.qvSave says how it stands: `ready` once read back, `synced` counts the finished
// write-backs, `writing` while one is under way, `error` the last failure.
mergeInto(LibraryManager.library, {
  qv_web_mount_save__deps: ['$FS', '$IDBFS', '$MEMFS'],
  qv_web_mount_save: function() {
    var save = Module.qvSave = {ready: false, synced: 0, writing: false, again: false, writes: 0, seen: 0,
                                error: ''};
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    // Every write into the save's folder is counted: the frame that made one writes the folder back.
    var fileOps = MEMFS.ops_table.file.stream;
    var write = fileOps.write;
    fileOps.write = function(stream) {
      if (stream.node.mount.type === IDBFS) save.writes++;
      return write.apply(this, arguments);
    };
    // Files added, removed, renamed or cut short are seen by their names and sizes.
    save.fingerprint = function() {
      var parts = [];
      (function walk(path) {
        FS.readdir(path).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var st = FS.stat(path + '/' + name);
          if (FS.isDir(st.mode)) walk(path + '/' + name);
          else parts.push(path + '/' + name + ':' + st.size);
        });
      })('/data');
      return parts.join('|');
    };
    save.sync = function() {
      if (!save.ready) return;  // nothing read back yet: writing now would lose the stored save
      if (save.writing) {
        save.again = true;
        return;
      }
      save.writing = true;
      FS.syncfs(false, function done(err) {
        if (err) {
          save.error = String(err);
          console.error('quivanta: the save could not be written to the browser storage: ' + err);
        }
        if (save.again) {
          save.again = false;
          FS.syncfs(false, done);
          return;
        }
        save.writing = false;
        save.synced++;
      });
    };
    addEventListener('pagehide', save.sync);
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') save.sync();
    });
    FS.syncfs(true, function(err) {
      if (err) {
        save.error = String(err);
        console.error('quivanta: the save could not be read from the browser storage: ' + err);
      }
      save.print = save.fingerprint();
      save.ready = true;
    });
  },

  qv_web_save_ready: function() {
    return Module.qvSave.ready ? 1 : 0;
  },

  // After each frame: a write, or a file added, removed or resized in the save's folder, starts a write-back.
  qv_web_sync_if_changed: function() {
    var save = Module.qvSave;
    var print = save.fingerprint();
    if (save.writes !== save.seen || print !== save.print) {
      save.seen = save.writes;
      save.print = print;
      save.sync();
    }
  },

  qv_web_stopped: function(code) {
    Module.qvExitCode = code;
    if (Module.onGameStopped) Module.onGameStopped(code);
  },
});
