// Runs before the game in the page: the command line from the address, the saves' folder kept
// in IndexedDB, files a test hands over, and the hooks the game calls (saves written, run ended).
//   index.html?args=--dev%20--ads%20nofill      options as on the desktop, separated by spaces
// A test may set window.ironpulseArgs (an array) and window.ironpulseFiles ({path: text})
// before the page loads; it reads window.ironpulseExitCode when the run ends.
var SAVES = '/save';
(function () {
  var args = ['--data-dir', SAVES + '/ironpulse'];
  var given = typeof window !== 'undefined' && window.ironpulseArgs;
  if (!given) {
    var q = new URLSearchParams(location.search).get('args');
    given = q ? q.split(' ').filter(function (a) { return a.length > 0; }) : [];
  }
  args = args.concat(given);
  // The canvas takes the page's shape unless the options name a size.
  if (args.indexOf('--window-size') < 0 && args.indexOf('--headless') < 0 && args.indexOf('--script') < 0) {
    args.push('--window-size', Math.max(1, window.innerWidth) + 'x' + Math.max(1, window.innerHeight));
  }
  Module.arguments = args;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(SAVES);
  FS.mount(IDBFS, {}, SAVES);
  var files = (typeof window !== 'undefined' && window.ironpulseFiles) || {};
  Object.keys(files).forEach(function (path) {
    var parts = path.split('/').filter(Boolean);
    for (var i = 1; i < parts.length; i++) {
      var dir = '/' + parts.slice(0, i).join('/');
      if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
    }
    FS.writeFile(path, files[path]);
  });
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('The saved game could not be read from the browser storage: ' + err);
    removeRunDependency('saves');
  });
});

// One write to IndexedDB at a time; a request during a write makes one more after it.
(function () {
  var writing = false, again = false;
  function write() {
    writing = true;
    again = false;
    window.ironpulseSaving = true;  // tests wait for the storage to settle before leaving the page
    FS.syncfs(false, function (err) {
      if (err) console.error('The game could not be saved to the browser storage: ' + err);
      writing = false;
      if (again) write();
      else window.ironpulseSaving = false;
    });
  }
  Module.ironpulsePersist = function () {
    if (writing) again = true;
    else write();
  };
  // A tab put away or closed writes whatever is still waiting.
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module.ironpulsePersist();
    });
    window.addEventListener('pagehide', function () { Module.ironpulsePersist(); });
  }
})();

Module.ironpulseExit = function (code) {
  window.ironpulseExitCode = code;
  if (Module.ironpulseOnExit) Module.ironpulseOnExit(code);
};
