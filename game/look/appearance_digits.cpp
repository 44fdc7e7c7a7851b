#include "game/look/appearance_digits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace appearance {

namespace {

// Rows from the top, the leftmost font pixel in the highest of the five bits.
constexpr std::uint8_t kFont[10][kDigitHeight] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
};

}  // namespace

bool DigitPixel(int d, int x, int y) {
  if (d < 0 || d > 9 || x < 0 || x >= kDigitWidth || y < 0 || y >= kDigitHeight) return false;
  return (kFont[d][y] >> (kDigitWidth - 1 - x)) & 1u;
}

void DrawNumber(engine::Pixels& p, int number, int cx, int cy, int scale, const engine::Color& ink,
                const engine::Color& outline) {
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(number)));
  if (scale < 1) scale = 1;
  const int count = static_cast<int>(digits.size());
  const int width = (count * kDigitWidth + (count - 1) * kDigitGap) * scale;
  const int height = kDigitHeight * scale;
  const int left = cx - width / 2, top = cy + height / 2;  // rows count up: the cell's top is the highest row
  const bool outlined = outline.a > 0.0f;
  // The outline first, every inked font pixel grown by one; then the ink over it.
  for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
    for (int k = 0; k < count; ++k) {
      const int d = digits[static_cast<std::size_t>(k)] - '0';
      const int cell_left = left + k * (kDigitWidth + kDigitGap) * scale;
      for (int fy = 0; fy < kDigitHeight; ++fy) {
        for (int fx = 0; fx < kDigitWidth; ++fx) {
          if (!DigitPixel(d, fx, fy)) continue;
          const int x0 = cell_left + fx * scale, y1 = top - fy * scale;
          const int grow = pass == 0 ? (scale + 1) / 2 : 0;
          p.FillRect(x0 - grow, y1 - scale - grow, x0 + scale + grow, y1 + grow, pass == 0 ? outline : ink);
        }
      }
    }
  }
}

}  // namespace appearance
