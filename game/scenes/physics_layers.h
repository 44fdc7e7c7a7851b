#pragma once
// The match's physics layers. The volumes only a ball is judged by (the rope, the wide lines, the stumps' drop
// zones, the keeper's catching zones) meet the ball alone, and the batsman's in-line marker meets only the
// in-line volume: a player brushing past them would cost a contact test every physics step and mean nothing.
namespace engine {
class PhysicsWorld;
}

namespace PhysicsLayers {

inline constexpr int kDefault = 0;
inline constexpr int kBall = 8;
inline constexpr int kBallOnly = 9;
inline constexpr int kStance = 10;

// Sets which of these layers meet in the world's physics.
void Apply(engine::PhysicsWorld& physics);

}  // namespace PhysicsLayers
