#pragma once
// What a team's flag and kit are generated from. The sprites and textures of a team only name the picture; the
// renderer and the team views draw it from these descriptions.
#include <string>
#include <vector>

#include "engine/core/color.h"

struct FlagDesign {
  std::vector<engine::Color> stripes;  // 1..5 equal bands, first at the top (or left)
  bool vertical = false;               // bands side by side instead of stacked
  std::string emblem = "none";         // one of FlagEmblems()
  engine::Color emblemColor = engine::Color::White();
};

// Emblems the flag generator knows how to draw.
inline const std::vector<std::string>& FlagEmblems() {
  static const std::vector<std::string> emblems{"none", "star", "circle", "crescent", "diamond",
                                                "cross", "chevron", "sun", "triangle", "bird"};
  return emblems;
}

struct KitDesign {
  engine::Color shirt = engine::Color::White();
  engine::Color trousers = engine::Color::White();
  engine::Color trim = engine::Color::Black();
  engine::Color helmet = engine::Color::Black();
  engine::Color pads = engine::Color::White();
};
