#pragma once
// The stands' crowds as the stadium builder puts them up: each crowd block's sprite sheet set playing, and the
// frame-rate guard over the stadium on show. Drawn stadiums only: a headless run builds no crowd to animate.
namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace match_build {

// Plays the crowd sheet drawn by `sheet` on `block`, a quarter of a second a frame, the blocks starting apart.
void AnimateCrowd(engine::SceneObject& block, engine::MeshRenderer& sheet);

}  // namespace match_build
