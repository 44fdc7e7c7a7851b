#pragma once
// The props of the toss and the shows: the coin with its two faces, the cup, the celebration truck and the
// platforms the boundary shows stand on. Visual only: nothing here collides.
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class TossManager;

namespace match_build {

// The toss coin (an object with the coin's box): a gold disc, heads up, tails beneath, as the toss describes them.
void DressCoin(engine::SceneObject& coin, const TossManager& toss);
// The trophy, standing on its own object's origin.
void DressCup(engine::SceneObject& cup);
// The truck that drives out with the team's score: a flat-bed with a cab, wheels and the score board on the back.
void DressTruck(engine::World& world, engine::SceneObject& truck);
// A stage `height` tall (the figures on it stand at that height), width by depth, its foot at `at` in `parent`.
void AddStage(engine::World& world, engine::SceneObject& parent, const char* name, glm::vec3 at, float height,
              float width, float depth);

}  // namespace match_build
