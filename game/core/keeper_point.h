#pragma once
// The wicket-keeper as the rest of the field needs him: his glove point, the aim of every throw and the end of
// a delivery, and the event the ball raises when it enters his catching volume. The keeper owns them
// (GoalKeeper inherits this, so GoalKeeper::_ref and KeeperPoint::_ref are one value); the ball and the
// fielders include this thin header instead of the keeper.
#include "engine/core/event.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

struct KeeperPoint {
  using CatchTheBall = engine::Event<engine::Collider&>;

  static inline engine::SceneObject* _ref = nullptr;  // the keeper's hand point
  static inline CatchTheBall OnCatchBall;             // carries the ball's own collision volume
};
