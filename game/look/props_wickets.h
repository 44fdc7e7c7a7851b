#pragma once
// The stumps and bails as turned wood rather than their boxes, in the shop's design (WicketSkins) with the design's
// decoration on the middle stump (WicketTattos). Each piece keeps its body and box; its look hangs on a child,
// so what falls is what the physics moves.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace match_build {

// `set` holds the Wickets component and its Stump0..2 and Bail0..1 pieces; the decoration faces the pitch's
// middle (x = 0).
void DressWickets(engine::World& world, engine::SceneObject& set);

}  // namespace match_build
