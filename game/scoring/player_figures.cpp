/*
 * Hands player records to characters and poses presentation figures, with every null object or
 * missing component ending the call quietly, so callers need no checks of their own.
 */
#include "game/scoring/player_figures.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/squads/character_stats.h"
#include "game/squads/show_player.h"

namespace player_figures {

void Dress(engine::SceneObject* character, const PlayerRef& player) {
  if (!character || !player) return;
  CharacterStats* looks = character->GetComponentInChildren<CharacterStats>(true);
  if (!looks) return;
  // The record has to be in place before ApplyPhyisque runs.
  looks->_playerStats = player;
  looks->ApplyPhyisque();
}

void Pose(ShowPlayer* figure, int team_id, int row, int animation) {
  if (!figure) return;
  figure->_t1ID = team_id;
  // A negative row keeps the player already on the figure, as DoCelebrate relies on.
  if (row >= 0) figure->_playerID = row;
  if (animation >= 0) figure->_animationID = animation;
  figure->UpdateCaptain();
}

void SetShown(ShowPlayer* figure, bool shown) {
  if (figure) figure->object().SetActive(shown);
}

void Pose(engine::SceneObject* figure_object, int team_id, int row, int animation) {
  if (figure_object) Pose(figure_object->GetComponent<ShowPlayer>(), team_id, row, animation);
}

}  // namespace player_figures
