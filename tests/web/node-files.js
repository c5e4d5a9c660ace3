// The wasm test programs under node: the source tree is mounted at its own path (the tests read
// the assets and scripts there), everything else (their temporary folders) is the programs' own
// memory file system, on which standard error can be captured as on the desktop.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = process.env.IRONPULSE_SOURCE_DIR;
  if (!root) return;
  FS.mkdirTree(root);
  FS.mount(NODEFS, { root: root }, root);
});
