#pragma once
// How a player's figure is built: his height and the breadth of his chest and shoulders, read from his record so
// that no two of an eleven stand alike and the same player looks the same wherever he is shown. Visual only: it
// scales the drawn skeleton (the frame object the skeleton hangs from), never the model's own objects, where
// the batsmen's volumes are.
#include <string_view>

#include "game/core/player_stats.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace appearance {

struct Physique {
  float height = 1.0f;  // times the skeleton's 1.8 m
  float girth = 1.0f;   // across and through the chest and shoulders
};

// The object between a drawn model and its skeleton's hips; scaling it scales the whole figure about his feet.
inline constexpr std::string_view kPhysiqueFrame = "physique";

// Quicks stand tall, keepers short; age fills a player out; the rest of the spread comes from his name, so
// two players of the same role and age still differ. Heights stay within 0.9 to 1.1, girths 0.88 to 1.16.
Physique PhysiqueOf(const PlayerStats& player);

// Shapes the drawn figure below `model` (its frame and chest); a model without a drawn skeleton is left alone.
void ApplyPhysique(engine::SceneObject& model, const Physique& physique);

}  // namespace appearance
