/*
 * Converts between an enumerator and its spelling by using its value as an index into a table.
 */
#pragma once
// Name tables for the game's small enumerations: value i is names[i].
#include <array>
#include <cstdint>
#include <string_view>

template <typename E, std::size_t N>
const char* EnumNameIn(const std::array<const char*, N>& names, E value) {
  const auto i = static_cast<std::int64_t>(value);
  // With four names, 0..3 are found, while 4 and -1 give the empty string.
  return i >= 0 && static_cast<std::size_t>(i) < N ? names[static_cast<std::size_t>(i)] : "";
}

template <typename E, std::size_t N>
bool ParseEnumIn(const std::array<const char*, N>& names, std::string_view text, E& out) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text == names[i]) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}
