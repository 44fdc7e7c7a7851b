#pragma once
// The shop's item pictures: each design drawn as the prop it is (a bat, a set of stumps with bails, an umpire
// in his outfit), in the colours it wears on the field (props_looks.h). Sprites named "shop/<category>/<design>"
// ("shop/bat/2"); a name outside the shop's categories or designs is left to the sprite table.
#include <string>
#include <string_view>

namespace match_build {

// The sprite's name for a design of a shop category ("bat", "umpires", "wickets").
std::string ShopPictureName(std::string_view category, int design);
// Registers the painter (again is harmless).
void RegisterShopPictures();

}  // namespace match_build
