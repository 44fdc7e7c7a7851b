/*
 * Simulates short-lived sparks frame by frame: OnFrame ages, moves and removes those in the air,
 * then lets out new ones from a running debt of fractional particles. It does nothing without the
 * membership joined on activation, and deactivation drops both particles and debt.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

// Copies the settings alone: the copy starts with no particles, no debt, the default seed and a
// fresh membership.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other),
      rate(other.rate),
      lifetime(other.lifetime),
      speed(other.speed),
      spread(other.spread),
      gravity(other.gravity),
      start_size(other.start_size),
      end_size(other.end_size),
      start_color(other.start_color),
      end_color(other.end_color),
      max_particles(other.max_particles),
      real_time(other.real_time) {}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::OnActivate() { system_.Join(*this); }

void ParticleEmitter::OnDeactivate() {
  system_.Leave();
  particles_.clear();
  owed_ = 0.0f;
}

float ParticleEmitter::Next() {
  // Unsigned overflow wraps, which the generator relies on; keeping the top 24 bits makes the
  // result exact in a float and below 1.
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::OnFrame() {
  if (!system_ || !system_->presenting()) return;
  const float dt = real_time ? world().time().unscaled_delta_time : world().time().delta_time;
  if (!(dt > 0.0f)) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });

  owed_ += rate * dt;
  const Transform& t = transform();
  const glm::vec3 up = t.up(), right = t.right(), forward = t.forward();
  const float cone = std::sin(glm::radians(std::clamp(spread, 0.0f, 180.0f)) * 0.5f);
  while (owed_ >= 1.0f && particles_.size() < max_particles) {
    owed_ -= 1.0f;
    const float turn = Next() * 2.0f * std::numbers::pi_v<float>;
    // The square root spreads sparks evenly over the cone's disc instead of bunching them in the
    // middle: a draw of 0.25 lands halfway out.
    const float out = cone * std::sqrt(Next());
    const glm::vec3 direction = glm::normalize(up * std::sqrt(std::max(0.0f, 1.0f - out * out)) +
                                               (right * std::cos(turn) + forward * std::sin(turn)) * out);
    particles_.push_back({t.position(), direction * speed * (0.6f + 0.4f * Next()), 0.0f});
  }
  // While the emitter is full the debt would pile up and burst out later, so at most one particle
  // is carried over.
  owed_ = std::min(owed_, 1.0f);
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
  const float k = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
  return Color::Lerp(start_color, end_color, k);
}

float ParticleEmitter::SizeAt(const Particle& p) const {
  const float k = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
  return start_size + (end_size - start_size) * k;
}

}  // namespace engine
