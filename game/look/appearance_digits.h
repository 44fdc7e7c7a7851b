#pragma once
// Numbers drawn by the game's own little bitmap font: the shirt numbers, the coin's value, the stadium boards.
#include "engine/core/color.h"
#include "engine/render/pixels.h"

namespace appearance {

// Draws the decimal digits of `number` (0 and up; a negative one draws its size) centred at (cx, cy) in pixel
// rows counted up the picture (row 0 at the bottom, as the uvs read it), each font pixel `scale` pixels wide, with
// a one-font-pixel outline when the outline colour is not clear.
void DrawNumber(engine::Pixels& p, int number, int cx, int cy, int scale, const engine::Color& ink,
                const engine::Color& outline);

// The font's cell: 5 pixels wide, 7 high, one pixel between digits.
inline constexpr int kDigitWidth = 5;
inline constexpr int kDigitHeight = 7;
inline constexpr int kDigitGap = 1;

// Whether the font pixel (x, y) of digit d (0..9) is inked; y counted from the top of the cell.
bool DigitPixel(int d, int x, int y);

}  // namespace appearance
