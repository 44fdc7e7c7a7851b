#pragma once
// One of the two batsmen on the field, and the figure that walks batsmen off and on.
//
// What is here is what the scorers and the match lean on: which end each batsman belongs to for the delivery
// (_myside), which end he stands at now (_runningSide), who is on strike, whether he is running, and the change
// of ends after odd runs and at the end of an over. Stance, swing, side-steps and running between the wickets
// join this class with the batting controls.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/core/player_enums.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class BatsmanController : public engine::Component {
 public:
  enum BatsmanSide : std::int32_t { Striker = 0, NonStriker = 1 };

  engine::Animator* _anim = nullptr;
  engine::Transform* _strikerPosition = nullptr;
  engine::Transform* _strikerL = nullptr;
  engine::Transform* _strikerR = nullptr;
  engine::Transform* _nonStrikerL = nullptr;
  engine::Transform* _nonStrikerR = nullptr;
  static inline BatsmanController* _striker = nullptr;
  BatsmanType _batsmantype = BatsmanType::Right;
  BatsmanSide _myside = Striker;
  BatsmanSide _runningSide = Striker;
  bool changeStrike = false;
  glm::vec3 offset{0.0f, 0.0f, 0.5f};
  bool hitting = false;
  static inline std::int32_t Timing = 0;
  bool moving = false;
  bool running = false;

  // Back to the start of a delivery at his own end.
  void ResetBatsman();
  // Swaps his end once he has stopped running.
  void ChangeStrike();

  static BatsmanSide Other(BatsmanSide side) { return side == Striker ? NonStriker : Striker; }
  static void ResetStatics() {
    _striker = nullptr;
    Timing = 0;
  }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  engine::Sequence changestrikenow();
  void ApplyChangeOfEnds();

  engine::Subscription new_ball_;
  engine::Subscription side_changed_;
};

// The figure that shows the dismissed batsman walking off and the next one walking in.
class fakeBatsman : public engine::Component {
 public:
  bool running = false;
  engine::Transform* _batsmanPos = nullptr;
  engine::Transform* entrypos = nullptr;
  engine::Transform* exitpos = nullptr;
  engine::Animator* _anim = nullptr;

  void EnterGround();
  void ExitGround();

 private:
  engine::Sequence Walk(engine::Transform* target, float delay);
};
