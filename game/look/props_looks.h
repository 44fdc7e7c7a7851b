#pragma once
// The colours each of the shop's prop designs wears: the bats' blades and stickers, the stumps' wood and paint,
// the umpires' outfits. The props' textures and the shop's item pictures both paint from these, so an item looks
// in the shop as it will on the field.
#include "engine/core/color.h"
#include "game/look/props_textures.h"

namespace match_build {

struct BatLook {
  engine::Color blade, sticker_ground, sticker_ink;
};
// Willow classic, red striker, gold edge, night blade.
inline constexpr BatLook kBats[kBatDesigns] = {
    {{0.93f, 0.83f, 0.62f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.80f, 0.10f, 0.12f, 1.0f}},
    {{0.92f, 0.80f, 0.60f, 1.0f}, {0.82f, 0.10f, 0.12f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{0.14f, 0.14f, 0.16f, 1.0f}, {0.10f, 0.10f, 0.12f, 1.0f}, {0.95f, 0.75f, 0.20f, 1.0f}},
    {{0.08f, 0.09f, 0.16f, 1.0f}, {0.06f, 0.08f, 0.22f, 1.0f}, {0.75f, 0.80f, 0.90f, 1.0f}},
};

struct StumpLook {
  engine::Color wood, paint, second, tatto;
};
// Plain ash, striped, flame.
inline constexpr StumpLook kStumps[kWicketDesigns] = {
    {{0.93f, 0.87f, 0.72f, 1.0f}, {0.93f, 0.87f, 0.72f, 1.0f}, {0.93f, 0.87f, 0.72f, 1.0f}, {0, 0, 0, 0}},
    {{0.95f, 0.95f, 0.95f, 1.0f}, {0.12f, 0.3f, 0.8f, 1.0f}, {0.97f, 0.97f, 0.97f, 1.0f}, {0.12f, 0.3f, 0.8f, 1.0f}},
    {{0.85f, 0.12f, 0.1f, 1.0f}, {0.85f, 0.12f, 0.1f, 1.0f}, {1.0f, 0.62f, 0.1f, 1.0f}, {1.0f, 0.8f, 0.15f, 1.0f}},
};

struct UmpireLook {
  engine::Color coat, trousers, hat;
};
// White coat, sky blue, maroon.
inline constexpr UmpireLook kUmpires[kUmpireOutfits] = {
    {{0.95f, 0.95f, 0.93f, 1.0f}, {0.12f, 0.12f, 0.14f, 1.0f}, {0.95f, 0.95f, 0.93f, 1.0f}},
    {{0.45f, 0.70f, 0.92f, 1.0f}, {0.10f, 0.16f, 0.35f, 1.0f}, {0.10f, 0.16f, 0.35f, 1.0f}},
    {{0.50f, 0.10f, 0.16f, 1.0f}, {0.10f, 0.10f, 0.12f, 1.0f}, {0.10f, 0.10f, 0.12f, 1.0f}},
};

}  // namespace match_build
