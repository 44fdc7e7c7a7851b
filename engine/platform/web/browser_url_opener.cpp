#include "engine/platform/web/browser_url_opener.h"

#include <emscripten.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// A browser may refuse a new tab (a pop-up blocker): that is a failure to open, not a crash.
EM_JS(int, velmora_open_in_new_tab, (const char* url), {
  try {
    return window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer') !== undefined ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

}  // namespace

bool BrowserUrlOpener::Launch(const std::string& url) {
  if (velmora_open_in_new_tab(url.c_str())) return true;
  Log::Warning("the browser would not open '" + url + "'");
  return false;
}

}  // namespace engine
