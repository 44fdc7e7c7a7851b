// Runs in the page before the game starts: the page's address becomes the game's command line, and the stored
// progress is read back from the browser's storage before the game opens it.
(function () {
  // "?autoplay&mode=1" is "--autoplay --mode 1". Only names an option could have are passed on; the game's own
  // parser judges the rest, as it does a command line.
  function commandLine(search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, name) {
      if (!/^[a-z][a-z0-9-]*$/.test(name)) {
        console.warn('velmora: ignored the address part "' + name + '"');
        return;
      }
      args.push('--' + name);
      if (value !== '') args.push(value);
    });
    return args;
  }
  if (!Module['arguments']) Module['arguments'] = commandLine(location.search);
  // A commentary package fetched while the game runs is in once nothing is left to wait for.
  var monitor = Module['monitorRunDependencies'];
  Module['monitorRunDependencies'] = function (left) {
    if (monitor) monitor(left);
    if (left === 0 && Module['calledRun'] && Module['velmoraCommentaryFetching']) {
      Module['velmoraCommentaryFetching'] = false;
      Module['_velmora_commentary_arrived']();
    }
  };
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    ENV['VELMORA_ASSETS'] = '/velmora/assets';
    ENV['VELMORA_DATA_DIR'] = '/velmora/data';
    ENV['VELMORA_COMMENTARY'] = '/velmora/commentary';
    FS.mkdirTree('/velmora/data');
    FS.mkdirTree('/velmora/commentary');
    FS.mount(IDBFS, {}, '/velmora/data');
    addRunDependency('velmora-storage');
    FS.syncfs(true, function (error) {
      if (error) console.warn('velmora: the stored progress could not be read: ' + error);
      removeRunDependency('velmora-storage');
    });
  });
})();
