#pragma once
// How the scorers put players on figures: the on-field characters take the player records of the batsmen and
// the bowler in, and the presentation figures (the walking batsman, the celebrating batsman) are posed as one
// player of one team. Kept in one place so the cards and the scoring manager all dress figures the same way.
#include "game/core/team.h"

namespace engine {
class SceneObject;
}
class ShowPlayer;

namespace player_figures {

// The character (or the model below it) takes the player's record and dresses itself; nothing happens without
// a player or a character.
void Dress(engine::SceneObject* character, const PlayerRef& player);
// The figure shows player `row` of team `team_id`, in pose `animation` when one is given (negative: keep).
void Pose(ShowPlayer* figure, int team_id, int row, int animation = -1);
// Shows or hides the figure's object.
void SetShown(ShowPlayer* figure, bool shown);
// The same for the player show on `figure_object`, if it has one.
void Pose(engine::SceneObject* figure_object, int team_id, int row, int animation = -1);

}  // namespace player_figures
