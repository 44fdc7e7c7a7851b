/*
 * Keeps the store's files by starting an asynchronous copy after each commit; flags on the page's
 * Module fold overlapping requests into one follow-up.
 */
#include "engine/platform/web/browser_storage.h"

#include <emscripten.h>

#include "engine/store/key_value_store.h"

namespace engine {

namespace {

// `saved` counts the copies that reached the browser's storage, for the page's own tests.
EM_JS(void, velmora_sync_storage, (), {
  var state = Module['velmoraStorage'] || (Module['velmoraStorage'] = {running : false, again : false, saved : 0});
  if (state.running) {
    // Three requests during one copy cause a single further copy, which carries all their changes.
    state.again = true;
    return;
  }
  state.running = true;
  FS.syncfs(false, function done(error) {
    if (error) console.warn('velmora: the progress could not be kept in the browser: ' + error);
    else state.saved++;
    if (state.again) {
      state.again = false;
      // running stays true here, so a request made meanwhile sets again and starts no parallel
      // copy.
      FS.syncfs(false, done);
      return;
    }
    state.running = false;
  });
});

}  // namespace

void UseBrowserStorage() {
  KeyValueStore::SetFileMode({.write_ahead_log = false, .after_commit = SaveToBrowserStorage});
}

void SaveToBrowserStorage() { velmora_sync_storage(); }

}  // namespace engine
