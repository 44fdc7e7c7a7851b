#pragma once
// The pictures of the stadiums, painted in code: the crowd's sprite sheet, the advertising boards, the stands'
// concrete and seats, the big screen's face. Each function registers its painter and describes the texture.
#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace match_build {

// The crowd sheet's frames: columns along u, rows along v.
inline constexpr int kCrowdColumns = 4;
inline constexpr int kCrowdRows = 2;

// Spectators in rows on their seats, in the two teams' colours and the stadium's own; every frame of the sheet
// has them in another pose (sitting, cheering, arms up), so moving the offset from frame to frame animates them.
// `detail` (1 to 3) is how many times finer than 4 by 8 texels a seat is painted: at 1 a spectator is a block of
// shirt under a block of face, from 2 on a head (with hair or a cap) on shoulders, arms raised as arms, so the
// stands read as people from the cameras near the rope; the graphics quality picks it.
engine::TextureRef CrowdTexture(int stadium, const engine::Color& team1, const engine::Color& team2,
                                const engine::Color& seats, int detail);
// A run of invented sponsors' panels; `stadium` varies their order and colours.
engine::TextureRef AdBoardTexture(int stadium);
// Weathered concrete, tinted by the colour.
engine::TextureRef ConcreteTexture(const engine::Color& tint);

}  // namespace match_build
