#pragma once
// The arc of every scripted flight: the ball's delivery and bounce, a fielder's throw to the keeper's end and
// the stand-alone throw launcher. A launch angle and a gravity fix the speed that carries a projectile a given
// distance on flat ground, and the time it takes to get there. Header-only and below every subsystem, so the
// ball and the field fly by one rule.
//
// The flight itself moves the projectile in its own axes, its forward axis turned to the target: each frame by
// Vx x dt forwards and (Vy - gravity x elapsed) x dt upwards, until flightDuration has elapsed.
#include <cmath>
#include <optional>

struct ProjectileArc {
  float Vx = 0.0f;              // along the line to the target, units per second
  float Vy = 0.0f;              // across it, "up" in the projectile's own axes
  float flightDuration = 0.0f;  // seconds

  float LaunchSpeed() const { return std::sqrt(Vx * Vx + Vy * Vy); }

  // The arc over `distance` at `angle_degrees` under `gravity`. A distance of 0 has nothing to fly: the arc
  // is empty and ends at once. No arc at all when the launch speed is not finite: an angle outside the open
  // range 0 … 90 (sin 2θ is zero or negative), a gravity that is not positive, or an input that is not a number.
  static std::optional<ProjectileArc> For(float distance, float angle_degrees, float gravity) {
    if (!std::isfinite(distance) || !std::isfinite(angle_degrees) || !std::isfinite(gravity)) return std::nullopt;
    if (distance < 0.0f || gravity <= 0.0f || angle_degrees <= 0.0f || angle_degrees >= 90.0f) return std::nullopt;
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    const float angle = angle_degrees * kRadians;
    const float sin_2a = std::sin(2.0f * angle);
    if (!(sin_2a > 0.0f)) return std::nullopt;
    ProjectileArc arc;
    if (distance == 0.0f) return arc;
    const float v = std::sqrt(distance / (sin_2a / gravity));
    arc.Vx = v * std::cos(angle);
    arc.Vy = v * std::sin(angle);
    arc.flightDuration = distance / arc.Vx;
    return arc;
  }
};
