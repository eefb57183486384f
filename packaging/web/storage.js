// The page's side of the game's folders (a --pre-js of the browser build). The save,
// settings and achievements live in /save, kept in the browser's IndexedDB (IDBFS): it is
// read back before the game starts, and every atomic write the game makes (write, flush,
// rename, flush the folder) ends in the flush of the folder, which stores the folder's new
// state in one IndexedDB transaction (emscripten's fsync on IDBFS, with asyncify). So a
// reload or a closed tab loses at most the step in progress. The log and the caches stay
// in memory: they are made again.
if (typeof ENVIRONMENT_IS_PTHREAD === 'undefined' || !ENVIRONMENT_IS_PTHREAD) {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = '/save';
    ENV.XDG_CONFIG_HOME = '/save';
    ENV.XDG_STATE_HOME = '/tmp';
    ENV.XDG_CACHE_HOME = '/cache';
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('saved-files');
    FS.syncfs(true, function (error) {
      if (error) console.warn('玄溟行记: the saved files cannot be read back', error);
      removeRunDependency('saved-files');
    });
  });
}
