/*
 * Starts a crowd sheet playing on its block. The frame grid comes from the constants the sheet is
 * painted with, so the steps always land on whole frames.
 */
#include "game/look/stadium/stadium_crowd.h"

#include "engine/core/scene_object.h"
#include "game/look/stadium/stadium_textures.h"
#include "game/look/stadium/uv_animation.h"

namespace match_build {

void AnimateCrowd(engine::SceneObject& block, engine::MeshRenderer& sheet) {
  UVAnimation& frames = block.AddComponent<UVAnimation>();
  frames.textureMatrix = {static_cast<float>(kCrowdColumns), static_cast<float>(kCrowdRows)};
  frames.timeBetweenFrames = 0.25f;
  frames.minStartDelay = 0.2f;
  frames.maxStartDelay = 1.5f;
  frames._renderer = &sheet;
}

}  // namespace match_build
