#pragma once
// One of the two batsmen on the field. The striker takes his stance (mirrored for a left-hander), side-steps
// on request, swings when a shot is played and reacts when the ball strikes his body; both run between the
// wickets on the Run button or the computer's call. A run is counted when a batsman reaches the striker's end,
// and only the striker's `running` flag decides a run-out. The scorers swap the ends the batsmen belong to after
// odd runs and at the end of an over (_myside), while _runningSide says which end he stands at now.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/core/player_enums.h"
#include "game/core/striker_state.h"
// The walking figure used to live here; the scorers still find it through this header.
#include "game/batting/fake_batsman.h"

namespace engine {
class Animator;
struct AnimationSet;
class Transform;
}  // namespace engine

class BatController;

// The striker keeps StrikerState::_strikerRightHanded up to date for the computer bowler's line.
class BatsmanController : public engine::Component, public StrikerState {
 public:
  enum BatsmanSide : std::int32_t { Striker = 0, NonStriker = 1 };

  engine::Animator* _anim = nullptr;  // its object is the model mirrored for a left-handed striker
  BatController* _bat = nullptr;
  engine::Transform* _strikerPosition = nullptr;
  engine::Transform* _strikerL = nullptr;
  engine::Transform* _strikerR = nullptr;
  engine::Transform* _nonStrikerL = nullptr;
  engine::Transform* _nonStrikerR = nullptr;
  static inline BatsmanController* _striker = nullptr;
  BatsmanType _batsmantype = BatsmanType::Right;
  std::shared_ptr<const engine::AnimationSet> leftBatsmanAnim;
  std::shared_ptr<const engine::AnimationSet> RightBatsmanAnim;
  BatsmanSide _myside = Striker;
  BatsmanSide _runningSide = Striker;
  std::shared_ptr<const engine::AnimationSet> _runner;  // running, and the non-striker's stance
  bool changeStrike = false;
  glm::vec3 offset{0.0f, 0.0f, 0.5f};
  bool hitting = false;
  static inline std::int32_t Timing = 0;
  bool moving = false;
  bool running = false;
  // The part of the swing clip (seconds of clip time, from the start of the "Hit" clip) in which the bat comes
  // through the line of the ball: its volume is live only then, so a swipe meets the ball only when the
  // swing's downswing reaches it. The whole swing by default.
  float contactFrom = 0.0f;
  float contactTo = 10.0f;

  // Seconds of scaled time from the start of a swing until its clip reaches `clip` seconds, for a swing against
  // a delivery shown at `ball_kmh` (slower deliveries slow the middle of the swing down).
  static float SwingTimeAt(float clip, float ball_kmh);
  // Seconds from the start of a swing against this delivery until the bat is halfway through its contact.
  float ContactLead(float ball_kmh) const;

  // Places and dresses him for his end: the striker's stance or the non-striker's spot on the bowling side.
  void ResetBatsman();
  // The striker's swing; a swing asked for during one is ignored.
  void PlayShot();
  // The ball struck his body.
  void GetHit();
  // Side-steps across the crease, a quarter of a metre each.
  void MoveLeft();
  void MoveRight();
  // One run to the other end.
  void MakeRun();
  // Swaps his end once he has stopped running.
  void ChangeStrike();

  static BatsmanSide Other(BatsmanSide side) { return side == Striker ? NonStriker : Striker; }
  static void ResetStatics() {
    _striker = nullptr;
    Timing = 0;
    StrikerState::ResetStatics();
  }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  engine::Sequence Swing();
  engine::Sequence move(glm::vec3 target);
  engine::Sequence Run(glm::vec3 target);
  engine::Sequence changestrikenow();
  void ApplyChangeOfEnds();
  void SetModelMirrored(bool mirrored);

  engine::Subscription new_ball_;
  engine::Subscription side_changed_;
  engine::SequenceHandle swing_;
  engine::SequenceHandle step_;
  engine::SequenceHandle run_;
};
