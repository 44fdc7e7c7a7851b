#pragma once
// The wicket-keeper, behind the striker's stumps. He plays the catching movement of whichever zone around him
// the ball enters, collects a ball that reaches his gloves while they are open, decides what that ball comes
// to, and is the one place a run-out is decided: a throw he collects while the striker is still running
// breaks the wicket at his end. After a hit he runs up to the stumps to take the throw.
//
// His glove point (_ref) and the event the ball raises on reaching his catching volume (OnCatchBall) live in
// KeeperPoint, which the ball and the fielders include instead of this header.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/core/cricket_event_type.h"
#include "game/core/keeper_point.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

class GoalKeeper : public engine::Component, public KeeperPoint {
 public:
  static constexpr float kGlovesOpenSeconds = 1.5f;
  static constexpr const char* kCenterZone = "center";  // the only zone a throw opens the gloves through

  engine::Animator* _anim = nullptr;
  engine::Transform* _handRef = nullptr;  // the glove point a collected ball is held at
  // _ref: see KeeperPoint; a copy of _handRef from creation on.
  engine::Collider* _coll = nullptr;  // the catching volume tagged "Keeper"; enabled only during a catch attempt
  // OnCatchBall: see KeeperPoint.
  engine::Transform* _keeperPosition = nullptr;    // where he stands for a delivery
  engine::Transform* _stumpingPosition = nullptr;  // where he takes throws, at the stumps
  std::vector<engine::SceneObject*> _wickets;      // the stumps at his end, each with a rigid body
  bool catching = false;
  bool goingtostumps = false;
  bool reached = false;

  // A new delivery: back at _keeperPosition, facing the stumps.
  void ResetPos();
  // The ball entered the catching zone `Id` (a GKCollider says so).
  void CatchBall(const std::string& Id);
  // The ball reached the open gloves; `other` is the ball's own collision volume.
  void CollectBall(engine::Collider& other);
  void Celeberate(cricketeventType _ctype, float sixDistance);

  static void ResetStatics() { _ref = nullptr; }

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  engine::Sequence TryToCatchBall(std::string ID);
  engine::Sequence GotoStumps();
  engine::Sequence RunOut();
  void Trigger(const std::string& name);

  engine::SceneObject* published_ref_ = nullptr;  // the glove point this keeper made the aim of throws
  engine::Subscription catch_ball_;
  engine::Subscription new_ball_;
  engine::Subscription hit_event_;
};
