#pragma once
// A burst of coloured sparks: while active, it lets out `rate` particles a second from its object, each in a
// cone of `spread` degrees about the object's up, at `speed` metres a second, falling under `gravity`, growing
// from `start_size` to `end_size` and fading from `start_color` to `end_color` over its `lifetime`. The window
// draws each as a square facing the camera. Particles live only for a world that is drawn: headless runs and
// the simulation never spend a thing on them, and they draw on a random source of their own, so the game's
// never notices.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/system_membership.h"

namespace engine {

class RenderSystem;

class ParticleEmitter : public Component {
 public:
  ParticleEmitter() = default;
  ParticleEmitter(const ParticleEmitter& other);
  ~ParticleEmitter() override;

  float rate = 60.0f;
  float lifetime = 1.5f;
  float speed = 6.0f;
  float spread = 40.0f;  // degrees
  float gravity = 4.0f;
  float start_size = 0.25f;
  float end_size = 0.05f;
  Color start_color = Color::White();
  Color end_color{1.0f, 1.0f, 1.0f, 0.0f};
  std::size_t max_particles = 400;
  // Moves on real time, for effects shown while the game's clock stands still.
  bool real_time = true;

  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  float Next();  // 0 .. 1

  std::vector<Particle> particles_;
  float owed_ = 0.0f;  // particles due but not yet let out
  std::uint32_t seed_ = 0x9E3779B9u;
  SystemMembership<ParticleEmitter, RenderSystem> system_;
};

}  // namespace engine
