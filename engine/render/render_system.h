#pragma once
// The drawable part of a world: the active mesh renderers, the light, sky and fog a scene sets, and the graphics
// quality. A window installs a back end that draws it every frame; headless none is installed.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/system.h"

namespace engine {

class MeshRenderer;
class ParticleEmitter;
class TrailRenderer;
class RenderBackend;
class World;

struct RenderSettings {
  glm::vec3 light_direction{-0.4f, -1.0f, -0.3f};  // where the sunlight goes (need not be normalised)
  Color light_color{1.0f, 0.97f, 0.9f, 1.0f};
  Color ambient{0.45f, 0.48f, 0.55f, 1.0f};
  Color sky{0.40f, 0.62f, 0.90f, 1.0f};          // straight up
  Color sky_horizon{0.76f, 0.84f, 0.92f, 1.0f};  // at the horizon, blending into the fog below it
  Color fog{0.72f, 0.80f, 0.88f, 1.0f};
  float fog_start = 120.0f;  // metres from the eye
  float fog_end = 600.0f;
  float ground_height = 0.0f;  // the level ground that flat shadows are laid on
  // The finest share of the window's pixels the 3D view is drawn at, whatever the quality allows: a backdrop
  // behind opaque buttons (the menu's ground) needs no more than a coarse picture.
  float view_share_limit = 1.0f;
};

class RenderSystem : public System {
 public:
  const char* name() const override { return "render"; }
  explicit RenderSystem(World& world) : world_(world) {}
  void OnRender() override;
  unsigned hooks() const override { return kRenderHook; }

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  void Add(TrailRenderer& trail);
  void Remove(TrailRenderer& trail);
  const std::vector<TrailRenderer*>& trails() const { return trails_; }
  void Add(ParticleEmitter& emitter);
  void Remove(ParticleEmitter& emitter);
  const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }

  RenderSettings settings;

  // 0 (fastest) to 3 (finest): resolution scale, shadows and effects. Outside values are clamped.
  int quality() const { return quality_; }
  void set_quality(int level);

  // A window will draw this world: scenes then build what only drawing needs (a figure's posed skeleton), which
  // a headless run is spared.
  bool presenting() const { return presenting_; }
  void set_presenting(bool on) { presenting_ = on; }

  void set_backend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }

 private:
  World& world_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<TrailRenderer*> trails_;
  std::vector<ParticleEmitter*> emitters_;
  RenderBackend* backend_ = nullptr;
  int quality_ = 2;
  bool presenting_ = false;
};

}  // namespace engine
