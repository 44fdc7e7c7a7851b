#pragma once
// The shapes of a player's parts, hung on the joints of the shared skeleton (engine/anim/skeleton.h) and uv-mapped
// into the pictures they wear (appearance_layout.h). Built once; every figure shares them.
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"

class CharacterStats;
struct ModelPart;

namespace appearance {

struct FigurePiece {
  FigurePiece(ModelPart CharacterStats::*part, const char* joint, std::shared_ptr<const engine::Mesh> mesh,
              bool overlay = false)
      : part(part), joint(joint), mesh(std::move(mesh)), overlay(overlay) {}

  ModelPart CharacterStats::*part;
  const char* joint;
  std::shared_ptr<const engine::Mesh> mesh;
  bool overlay = false;  // drawn by the part's overlay renderers: the face mask, the shirt number
  std::shared_ptr<const engine::Mesh> far_mesh;  // the same cut coarser, for a figure seen small
};

// Every piece of a player figure but the bat (the bats are the shop's, props_bats.h): each part may cover several
// joints (the trousers, both legs). The number on the shirt's back and the mask over the face are overlay
// pieces, drawn only for a player who has one.
const std::vector<FigurePiece>& FigurePieces();

// The number patch on its own, for checking how it reads: its uvs span appearance::kNumberU0 .. kNumberU1 from the
// left to the right of someone standing behind the player.
engine::Mesh NumberPatch();

}  // namespace appearance
