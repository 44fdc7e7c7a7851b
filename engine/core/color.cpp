/*
 * Converts colours to and from hex text with one byte per channel, so a colour written and read
 * back is rounded to steps of 1/255.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::FromHex(std::string_view text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  // Each pass reads the two digits after text[i]; with seven characters the loop ends after blue
  // and alpha stays 1.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string Color::ToHex() const {
  // Clamped so that a value above 1 cannot need a third digit; 0.5 becomes 127.5, rounded to 128,
  // or 80 in hex.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

}  // namespace engine
