#include "engine/platform/platform_config.h"

#include <cctype>

namespace engine {

namespace {
// An identifier is data; it must not add query parameters or path segments to the address it goes into.
std::string Encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return out;
}

// Every "{id}" of the pattern becomes the encoded identifier.
std::string Filled(std::string url, std::string_view raw_id) {
  const std::string id = Encode(raw_id);
  constexpr std::string_view kSlot = "{id}";
  for (std::size_t at = url.find(kSlot); at != std::string::npos; at = url.find(kSlot, at + id.size())) {
    url.replace(at, kSlot.size(), id);
  }
  return url;
}

}  // namespace

std::string PlatformConfig::StorePageUrl(std::string_view app_id) const { return Filled(store_page_url, app_id); }

std::string PlatformConfig::DeveloperPageUrl(std::string_view developer_id) const {
  return Filled(developer_page_url, developer_id);
}

}  // namespace engine
