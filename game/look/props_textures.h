#pragma once
// The pictures of the match's props, painted in code: the bats' stickers and grain, the stumps' designs and their
// decorations, the umpires' outfits, the coin's two faces. Each function registers its painter (again is harmless)
// and describes the texture.
#include "engine/render/texture.h"

namespace match_build {

// The shop's designs of each category, in item order (assets/data/shop.json names them).
inline constexpr int kBatDesigns = 4;
inline constexpr int kUmpireOutfits = 3;
inline constexpr int kWicketDesigns = 3;

engine::TextureRef BatBladeTexture(int design);
engine::TextureRef BatStickerTexture(int design);
engine::TextureRef StumpTexture(int design);
engine::TextureRef StumpTattoTexture(int design);
// The umpire's whole figure in one picture (regions in props_umpires.cpp): coat, trousers, hat, skin, shoes.
engine::TextureRef UmpireOutfitTexture(int outfit);
// The pattern the toss's "coin" textures are painted by (value 0 heads, 1 tails; colours: the metal).
void RegisterCoinPainter();

// The umpire picture's regions.
struct UmpireRegion {
  float u0, v0, u1, v1;
};
inline constexpr UmpireRegion kUmpireCoat{0.0f, 0.0f, 0.5f, 1.0f};
inline constexpr UmpireRegion kUmpireTrousers{0.5f, 0.0f, 0.75f, 1.0f};
inline constexpr UmpireRegion kUmpireHat{0.75f, 0.5f, 1.0f, 1.0f};
inline constexpr UmpireRegion kUmpireSkin{0.75f, 0.25f, 1.0f, 0.5f};
inline constexpr UmpireRegion kUmpireShoes{0.75f, 0.0f, 1.0f, 0.25f};

}  // namespace match_build
