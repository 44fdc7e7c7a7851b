#pragma once
// RGBA colour with components in 0..1.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  bool operator==(const Color&) const = default;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // t is not clamped, so values outside 0..1 extrapolate: from 0 to 1 at t = 1.5 gives 1.5.
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA"; false on anything else.
  static bool FromHex(std::string_view text, Color& out);
  std::string ToHex() const;

  // Relative luminance of an sRGB colour (0 black .. 1 white), and the contrast of two colours (1 .. 21), as the
  // readable-text guideline measures them; alpha is ignored.
  static float Luminance(const Color& c);
  static float Contrast(const Color& a, const Color& b);
  // The colour shaded towards black, as little as will do, until `text` on it has at least `ratio` contrast.
  static Color DarkenedFor(const Color& background, const Color& text, float ratio);

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
