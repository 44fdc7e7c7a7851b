#include "app/web/commentary_fetch.h"

#include <emscripten.h>

#include <string>

#include "game/sound/commentary_lines.h"

namespace {

// The package's loader unpacks it into the file system; web/pre.js hears when the last file is in and calls
// velmora_commentary_arrived.
EM_JS(void, velmora_fetch_commentary, (const char* language), {
  var name = UTF8ToString(language);
  if (!/^[a-z]+$/.test(name)) return;
  Module['velmoraCommentaryFetching'] = true;
  var script = document.createElement('script');
  script.src = 'commentary-' + name + '.js';
  script.onerror = function() { console.warn('velmora: the "' + name + '" commentary could not be fetched'); };
  document.body.appendChild(script);
});

}  // namespace

namespace app {

void FetchCommentaryWhenSpoken() {
  SetCommentaryFetcher([](const std::string& language) { velmora_fetch_commentary(language.c_str()); });
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_commentary_arrived() { CommentaryFilesArrived(); }
