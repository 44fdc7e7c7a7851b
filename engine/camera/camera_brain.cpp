/*
 * Drives the object's pose and field of view from the winning virtual camera, once per late frame.
 * UpdateBrain compares the system's winner with active_; a change captures the current view as the
 * start of a blend, and CameraBlendWeight then eases from that snapshot to the winner's live
 * state. Activation joins the camera system, and without that membership UpdateBrain does nothing.
 */
#include "engine/camera/camera_brain.h"

#include <algorithm>

#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

float CameraBlendWeight(CameraBlend style, float t) {
  // Half way, EaseIn gives 0.625, EaseOut 0.375 and EaseInOut 0.5.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (style) {
    case CameraBlend::Cut: return 1.0f;
    case CameraBlend::Linear: return t;
    // Cubics with slope 1 where the blend meets its linear end and slope 0 at its gentle end.
    case CameraBlend::EaseIn: return t + t * t - t * t * t;
    case CameraBlend::EaseOut: return 2.0f * t * t - t * t * t;
    case CameraBlend::EaseInOut: return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

// Only settings are copied. The running blend and shown_any_ start fresh, so a copy cuts to its
// first camera.
CameraBrain::CameraBrain(const CameraBrain& other)
    : Component(other),
      default_blend_(other.default_blend_),
      blend_duration_(other.blend_duration_),
      ignore_time_scale_(other.ignore_time_scale_) {}

CameraBrain::~CameraBrain() = default;

void CameraBrain::OnActivate() { system_.Join(*this); }

void CameraBrain::OnDeactivate() { system_.Leave(); }

float CameraBrain::blend_progress() const {
  if (!blending_ || blend_length_ <= 0.0f) return 1.0f;
  return std::clamp(blend_elapsed_ / blend_length_, 0.0f, 1.0f);
}

void CameraBrain::UpdateBrain(float scaled_dt, float unscaled_dt) {
  if (!system_) return;
  VirtualCamera* winner = system_->Winner();
  Transform& self = transform();
  if (!winner) {
    // shown_any_ stays set, so the next camera to go live is blended to from the held view.
    active_.reset();
    blending_ = false;
    return;
  }
  if (winner != active_.get()) {
    active_ = MakeWeak(winner);
    if (!shown_any_ || default_blend_ == CameraBlend::Cut || blend_duration_ <= 0.0f) {
      blending_ = false;
    } else {
      blending_ = true;
      blend_style_ = default_blend_;
      blend_elapsed_ = 0.0f;
      blend_length_ = blend_duration_;
      // The start is the view itself, not the old camera's pose, so interrupting a blend causes no
      // jump.
      from_position_ = self.position();
      from_rotation_ = self.rotation();
      from_field_of_view_ = field_of_view_;
    }
    shown_any_ = true;
  } else if (blending_) {
    blend_elapsed_ += ignore_time_scale_ ? unscaled_dt : scaled_dt;
    // Ending the blend here lets the code below place the view exactly on the winner in this same
    // frame.
    if (blend_elapsed_ >= blend_length_) blending_ = false;
  }

  const glm::vec3 to_position = winner->state_position();
  const glm::quat to_rotation = winner->state_rotation();
  if (blending_) {
    const float w = CameraBlendWeight(blend_style_, blend_elapsed_ / blend_length_);
    self.SetPositionAndRotation(from_position_ + (to_position - from_position_) * w,
                                glm::slerp(from_rotation_, to_rotation, w));
    field_of_view_ = from_field_of_view_ + (winner->field_of_view() - from_field_of_view_) * w;
  } else {
    self.SetPositionAndRotation(to_position, to_rotation);
    field_of_view_ = winner->field_of_view();
  }
}

}  // namespace engine
