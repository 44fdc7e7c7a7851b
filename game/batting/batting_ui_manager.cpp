/*
 * Turns swipes, or the computer's own choices, into shots by the striker. The release event starts
 * a clock in checkTiming, which keeps the timing class current while OnFrame watches the touch and
 * GetSwipe picks a direction. When the computer bats, checkTiming starts AIplayShot instead, and
 * both ways end in playShot, which hands the timing class to the striker before he swings. The
 * flags shotplayed, swiped and _isplayingShot tie the frame code and the sequences together.
 */
#include "game/batting/batting_ui_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_refs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/runner_ui_manager.h"
#include "game/core/batting_rates.h"
#include "game/core/delivery_events.h"
#include "game/delivery/ball.h"

namespace {

using engine::screen::Show;

constexpr float kWindow = 1.5f;

glm::vec3 PointerAt() {
  const glm::vec2 p = engine::Input::pointer_position();
  return {p.x, p.y, 0.0f};
}

}  // namespace

// ---- rules ----------------------------------------------------------------------------------------------

std::int32_t BattingUiManager::TimingClass(float seconds) {
  // The lower bound belongs to the later class: exactly 0.5 s is already 1, and exactly 1.2 s is
  // 2.
  if (seconds < kPerfectFrom) return 0;
  return seconds < kLateFrom ? 1 : 2;
}

// The angle is in half turns, from -1 to 1, and each direction covers a quarter of one. A drag of
// dx 100, dy 100 gives 0.25, so FineLeg.
std::optional<BatController::Shots> BattingUiManager::SwipeDirection(float a) {
  using S = BatController::Shots;
  if (a > 0.375f && a < 0.625f) return S::Back;
  if (a > -0.625f && a < -0.375f) return S::Straight;
  // This sector straddles the point where the angle jumps from 1 to -1, so it needs "or" where the
  // others use "and".
  if (a < -0.875f || a > 0.875f) return S::Cover;
  if (a > -0.125f && a < 0.125f) return S::SquareLeg;
  if (a > 0.125f && a < 0.375f) return S::FineLeg;
  if (a > 0.625f && a < 0.875f) return S::ThirdMan;
  if (a > -0.375f && a < -0.125f) return S::LongOn;
  if (a > -0.875f && a < -0.625f) return S::LongOff;
  return std::nullopt;
}

std::optional<float> BattingUiManager::AiShotDelay(float ball_velocity) {
  // At 90 r is 0.25 and the wait about 0.14 s; at 60 it is about 0.28 s. From 120 upwards r is not
  // positive and there is no wait.
  const float r = 1.0f - ball_velocity / 120.0f;
  if (r > 0.0f) return r / 1.8f;
  return std::nullopt;
}

std::vector<BatController::Shots> BattingUiManager::AiDirections(float marker_x) {
  using S = BatController::Shots;
  // Tested from the highest bound down, so the second test covers -0.3 up to just under -0.15: a
  // marker at -0.2 gives the three straighter shots.
  if (marker_x >= -0.15f) return {S::SquareLeg, S::Cover, S::Back, S::LongOn, S::LongOff};
  if (marker_x >= -0.3f) return {S::LongOn, S::Straight, S::LongOff};
  return {S::LongOn, S::LongOff, S::ThirdMan, S::FineLeg};
}

// ---- lifecycle --------------------------------------------------------------------------------------------

void BattingUiManager::OnStart() {
  // Five percent of the screen height, in whole pixels: 54 on a 1080-pixel screen.
  dragDistance = static_cast<float>(engine::Input::screen_height() * 5 / 100);
  ToggleShot(2);
  engine::screen::SetText(_TimingText, "");
}

void BattingUiManager::OnActivate() {
  // Both handlers capture this component, so OnDeactivate has to drop the subscriptions to keep
  // events from reaching it while it is off.
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] { ResetUI(); });
  throw_ball_ = DeliveryEvents::OnThrowBall.Subscribe([this] { DisableUI(); });
}

void BattingUiManager::OnDeactivate() {
  new_ball_.Reset();
  throw_ball_.Reset();
}

RunnerUIManager* BattingUiManager::Runner() const { return object().GetComponent<RunnerUIManager>(); }

// ---- controls ---------------------------------------------------------------------------------------------

void BattingUiManager::ToggleShot(std::int32_t j) {
  for (engine::Image* highlight : _shotSelect) Show(highlight, false);
  shotType = j;
  Show(engine::screen::At(_shotSelect, j), true);
}

void BattingUiManager::MoveLeft() {
  if (BatsmanController* striker = BatsmanController::_striker) striker->MoveLeft();
}

void BattingUiManager::MoveRight() {
  if (BatsmanController* striker = BatsmanController::_striker) striker->MoveRight();
}

void BattingUiManager::ResetUI() {
  Show(_BattingControls, !BattingAi);
  // The count is static and goes up with each showing, so the tutorial appears for the first three
  // deliveries the player faces until ResetStatics clears it.
  if (!BattingAi && tutorialCount < 3) {
    tutorialCount += 1;
    Show(_battingTutorial, true);
  }
}

void BattingUiManager::DisableUI() {
  Show(_BattingControls, false);
  // Only the wide line on the striker's off side is live for this delivery.
  const BatsmanController* striker = BatsmanController::_striker;
  // With no striker set, the right-hander's side is used.
  const bool right_handed = !striker || striker->_batsmantype == BatsmanType::Right;
  Show(_rightWideCollider, right_handed);
  Show(_leftWideCollider, !right_handed);
  // One timing window per delivery: a window left over from the last ball must not run on this one.
  StopSequence(window_);
  if (active()) window_ = StartSequence(checkTiming());
}

// ---- the touch --------------------------------------------------------------------------------------------

void BattingUiManager::OnFrame() {
  // The flag is taken down as it is read, so one hit shows one word. The earlier sequence is
  // stopped first, or its delayed clearing would blank the new word too soon.
  if (ShowTimingText) {
    ShowTimingText = false;
    StopSequence(word_);
    word_ = StartSequence(showTiming());
  }
  t = engine::Input::PointerHeld();
  if (engine::Input::PointerWentDown()) fp = PointerAt();
  UpdateRunView();

  if (engine::Input::PointerReleased()) {
    lp = PointerAt();
    swiped = true;
  } else if (!swiped) {
    return;
  }
  if (BattingAi) return;
  if (const Ball* ball = Ball::Current(); ball && (ball->_balldata.hitbyBat || ball->_balldata.hitByPlayer)) return;
  GetSwipe();
}

// Opens the view once the bat has hit a ball that is still in play. After that this method leaves
// it open until there is no current ball.
void BattingUiManager::UpdateRunView() {
  if (!_runnerCamUI) return;
  const Ball* ball = Ball::Current();
  if (!_runnerCamUI->active_self() && ball) {
    _runnerCamUI->SetActive(ball->_balldata.hitbyBat && !ball->_balldata.ballFinished);
  } else if (_runnerCamUI->active_self() && !ball) {
    _runnerCamUI->SetActive(false);
  }
  Show(_runningCamera, _runnerCamUI->active_self());
}

void BattingUiManager::GetSwipe() {
  if (!engine::Input::PointerHeld()) return;
  lp = PointerAt();
  if (!swiped) return;
  const float dx = lp.x - fp.x;
  const float dy = lp.y - fp.y;
  // Each axis is measured by itself: with a threshold of 54, a drag of 60 by 0 counts, but 40 by
  // 40 does not.
  if (std::fabs(dx) <= dragDistance && std::fabs(dy) <= dragDistance) return;
  // Spent before the striker is looked at, so a swipe made while he is running is used up as well,
  // and the finger must lift before another counts.
  swiped = false;
  const float a = std::atan2(dy, dx) / std::numbers::pi_v<float>;

  BatsmanController* striker = BatsmanController::_striker;
  if (!striker) return;
  if (striker->_bat) {
    // On an exact border there is no direction, and the bat keeps the shot it had.
    if (const auto direction = SwipeDirection(a)) striker->_bat->_currentShot = *direction;
  }
  if (striker->object().active_in_hierarchy() && !striker->running) playShot();
}

void BattingUiManager::playShot() {
  BatsmanController::Timing = timing;
  // An early swipe leaves shotplayed false, so the timing bar keeps moving; a later one freezes it
  // at the moment of the swipe.
  if (timing > 0) shotplayed = true;
  if (BatsmanController* striker = BatsmanController::_striker) striker->PlayShot();
  Show(_battingTutorial, false);
}

// ---- sequences --------------------------------------------------------------------------------------------

engine::Sequence BattingUiManager::checkTiming() {
  shotplayed = false;
  Show(_timingSlider, !BattingAi);  // the player's timing bar: not shown while the computer bats
  timing = 2;
  float elapsed = 0.0f;
  _AiTiming = 0.3f;
  do {
    elapsed += world().time().delta_time;
    if (BattingAi && !shotplayed) {
      timing = 1;
      // _isplayingShot stays true while the computer waits for the ball, which keeps this loop
      // from starting a second shot on the following frames.
      if (elapsed >= _AiTiming && !_isplayingShot) StartSequence(AIplayShot());
    }
    // Set at the end of each frame, so a swipe read during a frame takes the class of the frame before.
    timing = TimingClass(elapsed);
    if (BattingAi) timing = 1;
    if (!shotplayed && _timingSlider) _timingSlider->SetValue(elapsed);
    co_await engine::EndOfFrame();
  } while (elapsed < kWindow);

  co_await engine::Wait(1.0f);
  // The computer decides on a run twice, about 2.5 s and 6.5 s after the release, and canRun is
  // read afresh both times.
  if (RunnerUIManager* runner = Runner(); runner && runner->canRun && BattingAi) runner->Run();
  Show(_timingSlider, false);
  co_await engine::Wait(4.0f);
  if (RunnerUIManager* runner = Runner(); runner && runner->canRun && BattingAi) runner->Run();
}

engine::Sequence BattingUiManager::AIplayShot() {
  _isplayingShot = true;
  const Ball* ball = Ball::Current();
  const float kmh = ball ? ball->_balldata._ballvelocity : 0.0f;
  // How far the ball is from the bat along the pitch, and when he looked.
  const auto gap_now = [](const Ball* b, const BatsmanController* s) {
    // Measured along x, and positive until the ball reaches the contact point.
    return s->_bat->ContactPoint().x - b->transform().position().x;
  };
  BatsmanController* watcher = BatsmanController::_striker;
  const bool watching = ball && watcher && watcher->_bat;
  float last_gap = watching ? gap_now(ball, watcher) : 0.0f;
  double last_seen = world().time().time;
  if (const auto delay = AiShotDelay(kmh)) {
    co_await engine::Wait(*delay);
  } else {
    co_await engine::NextFrame();
  }
  // The bat meets the ball only as it comes through in the swing, so the computer, like a person, watches the
  // ball in and starts the swing when the ball is that far off.
  if (BatsmanController* striker = BatsmanController::_striker; watching && striker == watcher) {
    // The watch is skipped if the strike changed during the wait, since last_gap was measured from
    // the other batsman's bat.
    const float lead = striker->ContactLead(kmh);
    while (true) {
      const Ball* b = Ball::Current();
      // Leaving the loop here ends the watch, not the shot: the code below still picks one and
      // plays it.
      if (!b || b->_balldata.hitbyBat || b->_balldata.hitByPlayer || b->_balldata.ballFinished) break;
      const float gap = gap_now(b, striker);
      const double now = world().time().time;
      // If the gap falls from 10 to 9.5 in 0.02 s, closing is 25 a second and the ball is 0.38 s
      // away, so a lead of 0.4 s starts the swing now. With no time passed, closing is 0 and the
      // watch goes on.
      const float closing = now > last_seen ? (last_gap - gap) / static_cast<float>(now - last_seen) : 0.0f;
      last_gap = gap;
      last_seen = now;
      if (gap <= 0.0f || (closing > 0.0f && gap / closing <= lead)) break;
      co_await engine::NextFrame();
    }
  }
  if (timing > 0) shotplayed = true;

  engine::Random& random = engine::Random::Global();
  std::int32_t type;
  // Range leaves out its upper bound. With a required rate of 8, an AiRate up to 28 gives type 1
  // or 2 evenly; above that, type 2 comes up four times in six... of two draws in three, and 0 or
  // 1 share the rest.
  if (BattingRates::AiRate <= BattingRates::RequiredRate + 20.0f) {
    type = random.Range(1, 3);
  } else {
    // Well ahead of the rate: mostly lofted, otherwise a quiet shot.
    type = random.Range(0, 3) < 2 ? 2 : random.Range(0, 2);
  }
  ToggleShot(type);

  // Without an aim marker x is 0, which falls in the first group of directions.
  const float marker_x =
      DeliveryEvents::sBowlingAim ? DeliveryEvents::sBowlingAim->transform().local_position().x : 0.0f;
  const std::vector<BatController::Shots> choices = AiDirections(marker_x);
  const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(choices.size())));
  // Looked up again because the striker may have changed during the waits.
  BatsmanController* striker = BatsmanController::_striker;
  if (striker && striker->_bat) striker->_bat->_currentShot = choices[pick];

  _isplayingShot = false;
  playShot();
}

engine::Sequence BattingUiManager::showTiming() {
  // Reads the class playShot stored for the swing, not the running one, which may have moved on by
  // the time the bat meets the ball. A class without a word shows blank.
  const std::int32_t k = BatsmanController::Timing;
  const bool known = k >= 0 && k < static_cast<std::int32_t>(timingStrings.size());
  engine::screen::SetText(_TimingText, known ? timingStrings[static_cast<std::size_t>(k)] : "");
  co_await engine::Wait(2.0f);
  engine::screen::SetText(_TimingText, "");
}
