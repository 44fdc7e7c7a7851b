#pragma once
// The pictures of the ground, painted in code: the mown outfield and the strip with its creases.
#include "engine/render/texture.h"
#include "game/match/ground_data.h"

namespace match_build {

// The three pitch and ground pairs the pitch index picks: 0 a green top on lush grass, 1 a dry strip on
// summer grass, 2 a dusty turner on a worn outfield. An index outside them is pair 0.
inline constexpr int kPitchKinds = 3;

// Registers the painters (once is enough; again is harmless) and gives the ground's textures.
engine::TextureRef MownGrassTexture(int kind = 0);
engine::TextureRef PitchTexture(const GroundData& ground, int kind = 0);

// Across the 400 m outfield plane, how often the mown pattern repeats: a light and a dark band each repeat.
constexpr float kMownRepeats = 50.0f;

}  // namespace match_build
