#pragma once
// The match scene: everything a match needs, assembled from data. The screens come from the layouts under
// <assets>/ui/match/, the characters' motion from the animation sets under <assets>/anim/, and every reference
// between the match's components is set here. What the match plays (mode, teams, overs, stadium) is read by the
// match controller itself when the scene starts, so one builder serves every mode.
#include "engine/core/world.h"
#include "game/scenes/game_data.h"

// Builds the match in the world's active scene. A missing, malformed or incomplete layout, or a missing
// animation set, is a DataError naming the file and the element; nothing of the scene is left behind then.
void BuildMatchScene(engine::World& world, const GameData& data);

// Builds the match once in a scratch world and throws it away: the layouts and animation sets are checked at
// start-up, so a broken file stops the game with its message instead of failing when the first match loads.
void CheckMatchScene(const GameData& data);

// Takes the real deliveries out of a built match, so that a stand-in answering every new delivery (the
// whole-match tests' scripted source) is the only one: the bowling controls keep announcing deliveries and
// showing their controls, but have no bowler to run in (the computer's choice bowls nothing, and the Bowl
// button takes no touch) and no bowler turned fielder; the bats, the Run button, the fielders and the keeper
// stand down, so nothing of the field reacts to the stand-in's ball. Call it after the scene is built, before
// its first frame.
void UseStandInDeliveries(engine::World& world);
