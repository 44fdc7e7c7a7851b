/*
 * Converts colours to and from hex text and darkens a background to make text on it readable, with
 * DarkenedFor testing each shade through Contrast, which rests on Luminance.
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
  // Two digits per channel: seven characters give i = 0, 2, 4 and leave alpha at 1, nine add i =
  // 6.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written only once every digit has parsed, so a failure leaves out untouched.
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string Color::ToHex() const {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

float Color::Luminance(const Color& c) {
  const auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Color::Contrast(const Color& a, const Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Color::DarkenedFor(const Color& background, const Color& text, float ratio) {
  Color shaded = background;
  // Five per cent a step: few enough steps, fine enough that the team's colour stays its own.
  for (int step = 0; step < 60 && Contrast(shaded, text) < ratio; ++step) {
    // Sixty steps leave about 4.6% of each channel, and that shade is returned even if ratio is
    // still unmet.
    shaded = {shaded.r * 0.95f, shaded.g * 0.95f, shaded.b * 0.95f, shaded.a};
  }
  return shaded;
}

}  // namespace engine
