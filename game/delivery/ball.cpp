#include "game/delivery/ball.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/core/app_controller.h"
#include "game/core/score_events.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/presentation/commentator.h"

namespace {
Commentator* Voice() { return Commentator::_instance; }
}  // namespace

void Ball::OnStart() {
  _ball = engine::MakeWeak(this);
  _balldata._noBall = BowlingUiManager::NoBall;
  if (_balldata._noBall) _balldata._ScoreToAdd += 1;
}

engine::Sequence Ball::waitAndFinishBall(float waitTime) {
  waiting = true;
  co_await engine::Wait(waitTime);
  _balldata.ballFinished = true;
  waiting = false;
}

void Ball::OnPhysicsStep() {
  if (_balldata.ballFinished && !object().destroy_pending()) object().Destroy();
}

void Ball::OnDestroy() {
  StopAllSequences();
  if (_ball.get() == this) _ball.reset();
  // A ball that goes with its scene (restart, home) was never finished: it must not score.
  if (!world().unloading()) HandOff();
}

void Ball::HandOff() {
  if (handed_off_) return;
  handed_off_ = true;
  // Training hands its balls to the nets' own manager, which is not part of the match.
  if (AppController::mode == GameMode::Training) return;
  ScoreEvents::Onballfinished(_balldata);
  ScoreEvents::AddScore(_balldata._ScoreToAdd, _balldata._groundHitDistance);
  CheckBallScore();
}

void Ball::CheckBallScore() {
  BallData& d = _balldata;
  Commentator* voice = Voice();
  if (!d.hitbyBoundry) d._ScoreToAdd += d.runningScore;
  if (d._noBall) {
    if (voice) {
      if (d.runOut) {
        voice->SayrunOut();
      } else if (!d.hitbyBoundry) {
        voice->NoBall();
      }
    }
    ScoreEvents::NoBall();
    if ((d.hitByWicket || d.ballcaught || d.LegBeforeWicket || d.runOut) && d._ScoreToAdd > 1) d._ScoreToAdd -= 1;
    ScoreEvents::NotOut();
    return;
  }
  if (d.hitByWicket) {
    ScoreEvents::Out();
    if (voice) voice->SayBowled();
    return;
  }
  if (d.ballcaught) {
    ScoreEvents::Out();
    if (voice) voice->SayCatch();
    return;
  }
  if (d.LegBeforeWicket) {
    ScoreEvents::Out();
    if (voice) voice->SayLBW();
    return;
  }
  if (d._wideball && !d.hitbyBat) {
    if (voice) voice->WideBall();
    ScoreEvents::WideBall();
    return;
  }
  if (d.runOut) {
    if (voice) voice->SayrunOut();
    return;
  }
  if (d.hitbyBoundry) return;
  if (!voice) return;
  if (d._ScoreToAdd <= 0) {
    voice->BallMiss();
  } else if (d._ScoreToAdd <= 3) {
    voice->SayRun();
  }
}
