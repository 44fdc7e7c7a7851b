#pragma once
// Text in the game's own little bitmap font, for pictures painted in code (the big screen's score): capital
// letters, the digits of the shirt numbers and a few signs (space / . ( ) - : *), each 5 by 7 font pixels with
// one between letters. A small letter draws as its capital; anything else as a space.
#include <string_view>

#include "engine/core/color.h"
#include "engine/render/pixels.h"

// Whether `c` draws as a glyph of its own (rather than as a space).
bool BoardFontHas(char c);
// Pixels across `text` at `scale` pixels per font pixel.
int BoardTextWidth(std::string_view text, int scale);
// Draws `text` with its top left at (left, top), in pixel rows counted up the picture (row 0 at the bottom, as the
// uvs read it), each font pixel `scale` pixels square.
void DrawBoardText(engine::Pixels& p, std::string_view text, int left, int top, int scale, const engine::Color& ink);
