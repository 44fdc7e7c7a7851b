/*
 * Tests an address step by step and returns the first problem found as text, or nullopt when every
 * test passes. The order matters: the empty test comes before url[0] is read, and the characters
 * are checked before the scheme is quoted in a message. Web addresses must name a host, while the
 * other schemes need only something after the colon.
 */
#include "engine/platform/url_check.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Unreserved, reserved and '%' of RFC 3986; anything else (spaces, quotes, backquotes, braces, control and
// non-ASCII bytes) has to arrive percent-encoded.
bool IsUrlCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=%";
  return kOthers.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

std::optional<std::string> UrlProblem(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxUrlLength) return "the address is longer than " + std::to_string(kMaxUrlLength);
  for (unsigned char c : url) {
    if (!IsUrlCharacter(c)) return "the address holds a character a URL may not hold";
  }
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
    return "the address has no scheme";
  }
  // Lowered first, so "HTTPS:" matches the list's "https".
  const std::string scheme = Lower(url.substr(0, colon));
  if (std::find(std::begin(kAllowedUrlSchemes), std::end(kAllowedUrlSchemes), scheme) == std::end(kAllowedUrlSchemes)) {
    return "the scheme '" + scheme + "' is not allowed";
  }
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.substr(0, 2) != "//") return "a web address needs '//' after its scheme";
    // For "//a.b/c" the search from 2 stops at 5, giving the 3 characters "a.b". With no delimiter
    // the count is huge and substr stops at the end.
    const std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (host.empty() || host.front() == '-' || host.front() == '.') return "a web address needs a host";
  } else if (rest.empty() || rest == "//") {
    return "the address has nothing after its scheme";
  }
  return std::nullopt;
}

}  // namespace engine
