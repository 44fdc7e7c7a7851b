#pragma once
// The three stadiums' look, built under the stadium objects the match shows by the stadium index: stands with
// their crowds (sprite sheets animated by UVAnimation, frozen by the frame-rate guard), the front walls, roofs and
// floodlights, the sight screens, the scrolling advertising boards, the big screen, and each stadium's light and
// sky. Visual only: nothing here collides, and it is built only when a window will draw it.
namespace match_build {

struct Build;

void BuildStadiumLooks(Build& b);

}  // namespace match_build
