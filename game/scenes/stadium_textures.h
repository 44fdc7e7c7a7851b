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
engine::TextureRef CrowdTexture(int stadium, const engine::Color& team1, const engine::Color& team2,
                                const engine::Color& seats);
// A run of invented sponsors' panels; `stadium` varies their order and colours.
engine::TextureRef AdBoardTexture(int stadium);
// Weathered concrete, tinted by the colour.
engine::TextureRef ConcreteTexture(const engine::Color& tint);

}  // namespace match_build
