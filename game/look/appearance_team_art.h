#pragma once
// Each team's flag, logo and captain's picture drawn from the team data: the flag's stripes, their direction and
// its emblem; the logo a roundel in the team's colour carrying the emblem; the captain a head and shoulders in his
// skin tone and the team's shirt. The sprites are named "flag/<id>", "logo/<id>" and "captain/<id>"; a name whose
// team is not in the registry is left to the UI's plain pictures.
#include <string_view>

#include "engine/render/sprite_painter.h"
#include "game/core/team.h"

namespace appearance {

// Registers the three painters (again is harmless); they read the registry when a picture is painted.
void RegisterTeamArtPainters();

engine::SpritePicture PaintFlag(const FlagDesign& flag, int width, int height);
engine::SpritePicture PaintLogo(const Team& team, int width, int height);
engine::SpritePicture PaintCaptain(const Team& team, const engine::Color& skin, int width, int height);

}  // namespace appearance
