#pragma once
// The pictures of the ground, painted in code: the mown outfield and the strip with its creases.
#include "engine/render/texture.h"
#include "game/scenes/ground_data.h"

namespace match_build {

// Registers the painters (once is enough; again is harmless) and gives the ground's textures.
engine::TextureRef MownGrassTexture();
engine::TextureRef PitchTexture(const GroundData& ground);

// Across the 400 m outfield plane, how often the mown pattern repeats: a light and a dark band each repeat.
constexpr float kMownRepeats = 50.0f;

}  // namespace match_build
