/*
 * Stores and reads colours as four bytes a pixel, row after row, converting to and from 0..1
 * floats. Filled and FillRect write through Set, so its bounds check and rounding hold for them
 * too.
 */
#include "engine/render/pixels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clamping first keeps the cast within a byte; 0.5 becomes 127.5 and is rounded to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Pixels Pixels::Filled(int width, int height, const Color& color) {
  Pixels p;
  p.width = std::max(0, width);
  p.height = std::max(0, height);
  // Sized before the fill, since Set writes straight into the buffer.
  p.rgba.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
  p.FillRect(0, 0, p.width, p.height, color);
  return p;
}

void Pixels::Set(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  rgba[at] = Byte(c.r);
  rgba[at + 1] = Byte(c.g);
  rgba[at + 2] = Byte(c.b);
  rgba[at + 3] = Byte(c.a);
}

Color Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

Color Pixels::Mean() const {
  if (empty() || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return Color::White();
  }
  double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
  for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
    const double opacity = rgba[at + 3];
    // Weighting by opacity keeps the hidden colour of clear pixels out of the mean: one opaque red
    // and one clear pixel give full red at alpha 0.5.
    r += rgba[at] * opacity;
    g += rgba[at + 1] * opacity;
    b += rgba[at + 2] * opacity;
    a += opacity;
  }
  if (a <= 0.0) return Color::Clear();
  const double count = static_cast<double>(rgba.size() / 4);
  return {static_cast<float>(r / a / 255.0), static_cast<float>(g / a / 255.0), static_cast<float>(b / a / 255.0),
          static_cast<float>(a / count / 255.0)};
}

void Pixels::FillRect(int x0, int y0, int x1, int y1, const Color& color) {
  // Clipping up front bounds the loops by the picture; a rectangle wholly outside leaves them
  // empty.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width);
  y1 = std::min(y1, height);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) Set(x, y, color);
  }
}

}  // namespace engine
