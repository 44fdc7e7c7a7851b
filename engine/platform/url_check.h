#pragma once
// What may be handed to the system to open. Addresses come from configuration and promotion data, so they are
// checked like any outside input: an allowed scheme, a real target, and only characters a URL may hold, so
// nothing that reaches the opener can be read as an option or as shell syntax.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Schemes the game opens: web pages and the phone stores' own links. Compared without regard to case.
inline constexpr std::string_view kAllowedUrlSchemes[] = {"https", "http", "market", "itms-apps"};
inline constexpr std::size_t kMaxUrlLength = 2048;

// Why url may not be opened; nothing when it may.
std::optional<std::string> UrlProblem(std::string_view url);
inline bool IsAllowedUrl(std::string_view url) { return !UrlProblem(url).has_value(); }

}  // namespace engine
