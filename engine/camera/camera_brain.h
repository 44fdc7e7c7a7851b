#pragma once
// On the main camera's object: shows the live virtual camera of highest priority (ties go to the camera
// that went live most recently) by moving this object to that camera's pose. When the winner changes it
// blends from wherever the view is at that moment to the new camera, which keeps moving during the blend;
// the very first camera is cut to. With no live camera the view stays where it is.
#include "engine/core/component.h"
#include "engine/core/system_membership.h"
#include "engine/core/weak_ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class CameraSystem;
class VirtualCamera;

enum class CameraBlend {
  Cut,        // jump at once
  Linear,
  EaseIn,     // leaves the old view at full speed and settles gently onto the new one
  EaseOut,    // starts gently and arrives at full speed
  EaseInOut,  // gentle at both ends
};

// Blend weight 0..1 for linear progress t (clamped); Cut gives 1.
float CameraBlendWeight(CameraBlend style, float t);

class CameraBrain : public Component {
 public:
  CameraBrain() = default;
  CameraBrain(const CameraBrain& other);
  ~CameraBrain() override;

  // The style of the next blend; a running blend keeps the style it started with.
  CameraBlend default_blend() const { return default_blend_; }
  void set_default_blend(CameraBlend style) { default_blend_ = style; }
  float blend_duration() const { return blend_duration_; }
  void set_blend_duration(float seconds) { blend_duration_ = seconds > 0.0f ? seconds : 0.0f; }
  // Blends run on real time while this is set (celebrations show at time scale 0).
  bool ignore_time_scale() const { return ignore_time_scale_; }
  void set_ignore_time_scale(bool ignore) { ignore_time_scale_ = ignore; }

  VirtualCamera* active_camera() const { return active_.get(); }
  bool is_blending() const { return blending_; }
  float blend_progress() const;  // linear 0..1 of the running blend; 1 when none runs
  float field_of_view() const { return field_of_view_; }

  // One late-frame update; the camera system calls it after every live camera has updated.
  void UpdateBrain(float scaled_dt, float unscaled_dt);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class CameraSystem;

  CameraBlend default_blend_ = CameraBlend::EaseInOut;
  float blend_duration_ = 1.0f;
  bool ignore_time_scale_ = false;

  WeakRef<VirtualCamera> active_;
  bool shown_any_ = false;
  bool blending_ = false;
  CameraBlend blend_style_ = CameraBlend::Cut;
  float blend_elapsed_ = 0.0f;
  float blend_length_ = 0.0f;
  glm::vec3 from_position_{0.0f};
  glm::quat from_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float from_field_of_view_ = 60.0f;
  float field_of_view_ = 60.0f;
  SystemMembership<CameraBrain, CameraSystem> system_;
};

}  // namespace engine
