#pragma once
// The training nets (scene 3): the match's ground, batsman, bowler and delivery controls, with nets of cloth
// round the striker's end, no fielders, no match controller and nothing scored; the tutorial comes up paused
// and the practice manager runs delivery after delivery. A keyboard ball launcher stands at the bowler's end.
#include "engine/core/world.h"
#include "game/scenes/game_data.h"

// Builds the nets in the world's active scene; a broken layout is a DataError naming the file and the element.
void BuildTrainingScene(engine::World& world, const GameData& data);
// Builds the nets once in a scratch world and throws them away, so a broken training layout stops start-up.
void CheckTrainingScene(const GameData& data);
