#pragma once
// A picture in memory: RGBA bytes, rows from the top. What the generators paint and the renderer uploads.
#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  static Pixels Filled(int width, int height, const Color& color);
  bool empty() const { return width <= 0 || height <= 0; }
  // Outside the picture: Set does nothing and At gives clear.
  void Set(int x, int y, const Color& color);
  Color At(int x, int y) const;
  // The picture's colour seen from afar: its colours weighted by how opaque each is, with the mean opacity;
  // white for a picture without pixels, clear for one wholly see-through.
  Color Mean() const;
  // The rectangle [x0, x1) x [y0, y1), clipped to the picture.
  void FillRect(int x0, int y0, int x1, int y1, const Color& color);
};

}  // namespace engine
