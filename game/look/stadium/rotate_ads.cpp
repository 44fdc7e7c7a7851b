/*
 * Runs one scroll-and-rest cycle at a time as a sequence; _bStartRot keeps OnFrame from starting a
 * second until Rotate clears it.
 */
#include "game/look/stadium/rotate_ads.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

void RotateAds::OnStart() {
  if (!ThisBannerAd) ThisBannerAd = object().GetComponent<engine::MeshRenderer>();
}

void RotateAds::OnFrame() {
  if (_bStartRot) return;
  _bStartRot = true;
  StartSequence(Rotate());
}

void RotateAds::SetOffset(float x) {
  if (ThisBannerAd && !ThisBannerAd->materials.empty()) ThisBannerAd->materials[0].texture_offset.x = x;
}

engine::Sequence RotateAds::Rotate() {
  while (TimetoRot >= 0.0f) {
    TimetoRot -= world().time().delta_time;
    SetOffset(TimetoRot * scrollSpeed);
    co_await engine::NextFrame();
  }
  co_await engine::Wait(WaitTime);
  // The last step can carry the offset slightly below 0, so it is set to exactly 0 here.
  SetOffset(0.0f);
  TimetoRot = 2.0f;
  _bStartRot = false;
}
