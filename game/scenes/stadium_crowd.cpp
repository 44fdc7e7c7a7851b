/*
 * Prepares the moving parts of a stadium's crowd: one animator per block, cut to the same grid
 * constants the crowd painter draws with, and a single guard object under the field.
 */
#include "game/scenes/stadium_crowd.h"

#include "engine/core/scene_object.h"
#include "game/match/match_manager.h"
#include "game/presentation/audience_optimizer.h"
#include "game/presentation/uv_animation.h"
#include "game/scenes/match_build.h"
#include "game/scenes/stadium_textures.h"

namespace match_build {

void AnimateCrowd(engine::SceneObject& block, engine::MeshRenderer& sheet) {
  UVAnimation& frames = block.AddComponent<UVAnimation>();
  frames.textureMatrix = {static_cast<float>(kCrowdColumns), static_cast<float>(kCrowdRows)};
  frames.timeBetweenFrames = 0.25f;
  frames.minStartDelay = 0.2f;
  frames.maxStartDelay = 1.5f;
  frames._renderer = &sheet;
}

void GuardCrowds(Build& b) {
  AudienceOptimizer& guard = b.Object("AudienceOptimizer", b.field).AddComponent<AudienceOptimizer>();
  // b.match must already be set, since the stadium is read from it here.
  guard._stadium = b.match->_stadium;
}

}  // namespace match_build
