#pragma once
// The painters of a player's pictures (the patterns "uniform", "kit", "skin", "face", "face_mask" and "number",
// whose fields engine/render/texture.h describes), laid out as appearance_layout.h says. Registered by whatever
// scene will draw players; painting happens the first time a window draws a picture.
#include "engine/render/pixels.h"
#include "engine/render/texture.h"

namespace appearance {

// Registers every player painter (again is harmless).
void RegisterAppearancePainters();

engine::Pixels PaintUniform(const engine::TextureDesc& d);
engine::Pixels PaintKit(const engine::TextureDesc& d);
engine::Pixels PaintSkin(const engine::TextureDesc& d);
engine::Pixels PaintFace(const engine::TextureDesc& d);
engine::Pixels PaintFaceMask(const engine::TextureDesc& d);
engine::Pixels PaintNumber(const engine::TextureDesc& d);

// A repeatable value in -1 .. 1 for a pixel and a seed: the same picture always paints the same way.
float Speckle(int x, int y, unsigned seed);
engine::Color Shade(const engine::Color& c, float amount);

}  // namespace appearance
