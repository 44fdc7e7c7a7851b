#pragma once
// The shop's item pictures: each design drawn from the very model the match shows it on (a batsman's bat, the
// stumps and bails, an umpire in his outfit), built as the match builds it in a world of its own, dressed in the
// design the shop's applier would put on, and snapshot lit and framed (engine/render/model_snapshot.h). Sprites
// named "shop/<category>/<design>" ("shop/bat/2"), painted once when first drawn and kept in the sprite atlas; a
// name outside the shop's categories or designs is left to the sprite table.
#include <string>
#include <string_view>

#include "game/match/ground_data.h"

namespace match_build {

// The sprite's name for a design of a shop category ("bat", "umpires", "wickets").
std::string ShopPictureName(std::string_view category, int design);
// Registers the painter (again replaces it); the stumps and bails are pictured at the ground's sizes.
void RegisterShopPictures(const GroundData::Stumps& stumps);

}  // namespace match_build
