#pragma once
// Reading command lines: an option's value, and a value as a number (the whole text must be one, with nothing
// left over).
#include <charconv>
#include <string>
#include <vector>

namespace app {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// An argument quoted in a message, cut to its first 60 bytes (never inside a UTF-8 sequence) with "..." marking
// the cut: a pasted page of text is named, not echoed whole.
inline std::string ShownArgument(const std::string& text) {
  constexpr std::size_t kLimit = 60;
  if (text.size() <= kLimit) return text;
  std::size_t cut = kLimit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

// The value after the option at args[i], moving i onto it; null, with `error` set, when the line ends first.
inline const std::string* OptionValue(const std::vector<std::string>& args, std::size_t& i, const char* name,
                                      std::string& error) {
  if (i + 1 >= args.size()) {
    error = std::string(name) + " needs a value";
    return nullptr;
  }
  return &args[++i];
}

}  // namespace app
