#pragma once
// The three stadiums' look, built under the stadium objects the match shows by the stadium index: stands with
// their crowds (sprite sheets animated by UVAnimation, frozen by the frame-rate guard), the front walls, roofs and
// floodlights, the sight screens, the scrolling advertising boards, the big screen, and each stadium's light and
// sky. Visual only: nothing here collides, and it is built only when a window will draw it.
class ScoreCardManager;

namespace engine {
class SceneObject;
struct RenderSettings;
}  // namespace engine

namespace match_build {

inline constexpr int kStadiums = 3;

// One stadium's look under `stadium` (an index outside the stadiums is stadium 0); the big screen only where
// there is a `score` to show (the menu's view of the ground has none).
void BuildStadiumLook(engine::SceneObject& stadium, int index, float boundary, const ScoreCardManager* score);
// A stadium's sun and sky over the settings a scene starts from.
void StadiumLight(int stadium, engine::RenderSettings& s);

}  // namespace match_build
