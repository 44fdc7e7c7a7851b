#pragma once
// The striker's bat. A hit is not simulated from bat and ball speeds: the chosen direction, the shot type and
// the timing class pick an aim point between the two field markers beside that direction and an impulse, and
// the ball gets that one impulse towards it. Everything after (a six, a four along the ground, a catch) is the
// physics and the fielders.
//
// The bat's trigger volume is on only while the striker swings, so a ball reaching the bat outside a swing is
// not hit.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/core/weak_ref.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

class Ball;

class BatController : public engine::Component {
 public:
  // The field directions a shot can go in.
  enum Shots : std::int32_t {
    SquareLeg = 0,
    Point = 1,
    Cover = 2,
    LongOff = 3,
    Straight = 4,
    LongOn = 5,
    MidWicket = 6,
    FineLeg = 7,
    ThirdMan = 8,
    Back = 9,
  };

  // Uniform ranges of one row of the shot table.
  struct ShotRange {
    float force_min;
    float force_max;
    float height_min;
    float height_max;
  };

  // The nine direction markers around the ground, in ring order: 0 square leg, 1 mid-wicket, 2 long-on,
  // 3 straight, 4 long-off, 5 cover, 6 third man, 7 behind the wicket, 8 fine leg (which neighbours 0).
  std::vector<engine::SceneObject*> _Shots;
  Shots _currentShot = MidWicket;
  engine::Transform* _Reference = nullptr;  // the point on the bat the impulse is aimed from
  engine::SceneObject* _debugBox = nullptr;  // shows the aim point of the current hit
  std::vector<engine::AudioClipPtr> hitSound;  // played through an AudioSource on the bat, if it has one
  float xforce = 1.0f;
  bool hitting = false;

  // Draws the impulse and the aim point of a hit for the current direction, shot type and timing class.
  void HitDirection();
  // The same, for animation events.
  void SmallForce() { HitDirection(); }
  // The marker a direction aims at (also the striker's "shot" animation parameter).
  int currentShotIndex() const { return MarkerIndex(_currentShot); }
  engine::Sequence HittBall(engine::WeakRef<Ball> ball);

  // The bat's trigger volume, switched on for the striker's swing only.
  void SetVolume(bool on);
  // Where the bat meets the ball: the middle of its volume, in the world.
  glm::vec3 ContactPoint() const;

  static int MarkerIndex(Shots shot);
  // Shot types other than 0 and 1 play as lofted (2); timing classes other than 0 and 1 as "LATE".
  static ShotRange RangeFor(std::int32_t shot_type, std::int32_t timing);

  // Where the current hit is aimed (also shown by _debugBox).
  const glm::vec3& aim_point() const { return aim_point_; }

 protected:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  glm::vec3 aim_point_{0.0f};
};
