#pragma once
// The jointed figures of the match, given their look: the players (their parts on the skeleton, dressed by
// CharacterStats, with the shop's bats in the hand), the umpires in the shop's outfits, the cheerleaders and the
// dancing fans. Drawn figures only: a headless run never builds a skeleton for them.
#include <memory>

#include "engine/render/mesh.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class CharacterStats;

namespace match_build {

using MeshPtr = std::shared_ptr<const engine::Mesh>;
// One copy of each shape for the whole scene: a thousand objects share a few dozen meshes.
MeshPtr Shared(engine::Mesh mesh);

// A player: skeleton, parts, the three bats under BatSkin, and the number kept the right way round.
void DressPlayerFigure(engine::World& world, CharacterStats& model);
// An umpire (an object with the umpire's animator): a figure in one outfit picture, dressed by UmpireSkins.
void DressUmpireFigure(engine::World& world, engine::SceneObject& umpire);
// A cheerleader or a dancing fan, in plain colours picked by a hash of its name.
void DressDancerFigure(engine::World& world, engine::SceneObject& dancer, bool cheerleader);

}  // namespace match_build
