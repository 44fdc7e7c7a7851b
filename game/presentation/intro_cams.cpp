/*
 * Runs a timed sequence from activation that brings three cameras live in turn; deactivation stops
 * it through the stored handle, so no later cut arrives.
 */
#include "game/presentation/intro_cams.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"

namespace {
// A missing camera is skipped while the sequence's waits still run, so the other cuts keep their
// times, 18 s and 33 s.
void GoLive(engine::VirtualCamera* camera, int priority) {
  if (!camera) return;
  camera->set_priority(priority);
  camera->set_enabled(true);
  camera->object().SetActive(true);
}
}  // namespace

void introCams::OnActivate() { moving_ = StartSequence(moveCameras()); }

void introCams::OnDeactivate() { StopSequence(moving_); }

engine::Sequence introCams::moveCameras() {
  GoLive(_cams, 20);
  co_await engine::Wait(18.0f);
  if (_t1Ref) _t1Ref->SetActive(true);
  GoLive(_t1cam, 23);
  co_await engine::Wait(15.0f);
  if (_t2Ref) _t2Ref->SetActive(true);
  GoLive(_t2cam, 24);
  co_await engine::Wait(15.0f);
}
