#pragma once
// A command-line value as a number: the whole text must be one, with nothing left over.
#include <charconv>
#include <string>

namespace app {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace app
