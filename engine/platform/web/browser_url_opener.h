#pragma once
// Opens a checked address in a new tab of the browser the game runs in. The address goes to window.open as a
// string and nothing else; the new page gets no handle back to the game's.
#include <string>

#include "engine/platform/url_opener.h"

namespace engine {

class BrowserUrlOpener : public UrlOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace engine
