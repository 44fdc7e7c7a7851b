/*
 * Compares the sign of the number's horizontal texture scale with what the model asks for, and
 * turns it on a mismatch.
 */
#include "game/look/appearance_number_facing.h"

#include "engine/core/scene_object.h"
#include "game/squads/character_stats.h"


bool ShirtNumberFacing::Check() {
  // The number is material 1, so a shirt with fewer than two has nothing to turn.
  if (!model || model->mShirts.materials.size() < 2) return false;
  const bool flipped = model->mShirts.materials[1].texture_scale.x < 0.0f;
  if (flipped == model->numberTurned()) return false;
  model->changeBack();
  return true;
}
