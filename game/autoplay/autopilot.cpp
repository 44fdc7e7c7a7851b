#include "game/autoplay/autopilot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/virtual_joystick.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/batting/runner_ui_manager.h"
#include "game/core/delivery_events.h"
#include "game/core/striker_state.h"
#include "game/delivery/ball.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/reward_ad_panels.h"
#include "game/match/match_manager.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"

namespace {

// The controls' element ids in the match layouts.
constexpr const char* kStart = "StartMatchBtn";
constexpr const char* kHeads = "HeadsBtn";
constexpr const char* kTails = "TailsBtn";
constexpr const char* kWatch = "WatchBtn";
constexpr const char* kNoThanks = "NoThanksBtn";
constexpr const char* kCardClose = "CloseBtn";
constexpr const char* kSummaryStart = "StartSecondInningsBtn";

// How long the player waits for an advertisement he chose to watch before he gives up on it.
constexpr double kAdPatience = 3.0;

// Bowling: how long he steers the landing spot at most, and how close to his aim is close enough.
constexpr double kAimSeconds = 3.0;
constexpr float kAimTolerance = 0.03f;
// Steering the landing spot: the frames a push takes to show on the marker, the frames he means to close the
// distance in, his first push on an axis he has not learned, and how long a dead stick makes him try again.
constexpr int kStickLagFrames = 3;
constexpr float kApproachFrames = 5.0f;
constexpr float kProbePush = 0.5f;
constexpr int kDeadStickFrames = 4;
// How long after pressing Bowl he looks whether the press took.
constexpr double kPressCheckSeconds = 0.5;
// Batting: the ball's distance from the striker's end beyond which he runs, when no fielder holds it.
constexpr float kRunDistance = 20.0f;
// A swipe's length, as a share of the screen height (the controls take one of a few percent).
constexpr float kSwipeLength = 0.2f;
constexpr int kSwipeFrames = 2;
// Timing a swing: how far into the timing window he means to swing; how much before the middle of the bat's
// way through the line he starts, for the lag of his swipe; the share of his timing spread he dares to leave between
// his swing and that latest one; the spread of his timing at no skill (seconds either way); the slowest
// approach (metres a second) he reads as a ball coming at him, and how long he watches it to judge its pace.
constexpr float kTimingMargin = 0.03f;
// The highest meter reading he aims the Bowl press at: just under the marked no-ball zone above 0.67.
constexpr float kHighestMeterAim = 0.655f;
constexpr float kSwingLead = 0.05f;
constexpr float kDaring = 0.9f;
constexpr float kTimingSpread = 0.3f;
constexpr float kSlowestBall = 5.0f;
constexpr float kWatchSeconds = 0.1f;

bool Shown(const engine::SceneObject* o) { return o && o->active_in_hierarchy(); }
bool Shown(const engine::Component* c) { return c && c->object().active_in_hierarchy(); }

engine::Button* ButtonIn(engine::SceneObject* panel, const char* name) {
  if (!panel) return nullptr;
  for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>(true)) {
    if (b->object().name() == name) return b;
  }
  return nullptr;
}

bool Coin() { return engine::Random::Global().Range(0, 2) == 0; }

}  // namespace

Autopilot::Autopilot() = default;
Autopilot::~Autopilot() = default;

void Autopilot::OnCreate() { input_ = std::make_unique<engine::ScriptedInput>(); }

void Autopilot::OnDestroy() { input_.reset(); }

void Autopilot::OnActivate() {
  // Only the autopilot's own plans change here: a new delivery starts them afresh, the release starts the clock
  // a batsman times his swipe by.
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] {
    bowling_ = BowlingPlan{};
    bowling_.step = BowlingPlan::Side;
    PlanBatting();
  });
  release_ = DeliveryEvents::OnThrowBall.Subscribe([this] {
    batting_.waiting_for_release = false;
    batting_.released_at = world().time().time;
  });
}

void Autopilot::OnDeactivate() {
  new_ball_.Reset();
  release_.Reset();
}

void Autopilot::OnFrame() {
  if (!input_) return;
  // He only looks and queues his touches, so the screen he looks at stays as it is while he does.
  const engine::UiSystem::LayoutHold looking(world().GetSystem<engine::UiSystem>());
  // The delivery controls are timed to the frame; everything else waits for the last tap to land and for the
  // player's reaction time, in real seconds, since the second-chance offer stops the game's clock.
  if (PlayDelivery()) return;
  const double now = world().time().unscaled_time;
  if (input_->pending() > 0 || now < next_look_) return;
  if (Act()) next_look_ = now + reaction;
}

float Autopilot::Spread(float meant, float full_spread) const {
  const float spread = full_spread * (1.0f - std::clamp(skill, 0.0f, 1.0f));
  return meant + engine::Random::Global().Range(-spread, spread);
}

bool Autopilot::PlayDelivery() {
  RewardAdPanels* panels = RewardAdPanels::Instance;
  if (panels && Shown(panels->ExtraChancePanel)) return false;
  if (BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager; bowling && !bowling->BowlingAi) {
    if (Bowl(*bowling)) return true;
  }
  BattingUiManager* batting =
      match && match->_battingUI ? match->_battingUI->GetComponentInChildren<BattingUiManager>(true) : nullptr;
  if (batting && !batting->BattingAi && Shown(batting) && Bat(*batting)) return true;
  return false;
}

// ---- bowling ----------------------------------------------------------------------------------------------

void Autopilot::PlanBowling(const BowlingUiManager& controls) {
  engine::Random& random = engine::Random::Global();
  bowling_.change_side = random.Range(0, 10) == 0;
  bowling_.swing = std::clamp(Spread(random.Range(0.0f, 2.0f), 0.3f), 0.0f, 2.0f);
  // He mixes his lengths from short to the yorker and keeps to the line around off stump, which depends on the
  // striker's hand; the less skill, the further his spot strays.
  const bool right_handed = StrikerState::_strikerRightHanded;
  const float line = right_handed ? random.Range(-0.2f, 0.0f) : random.Range(-0.1f, 0.2f);
  bowling_.spot = {std::clamp(Spread(random.Range(-0.4f, 0.0f), 0.25f), -0.5f, 0.0f), 0.0f,
                   std::clamp(Spread(line, 0.3f), -0.4f, 0.4f)};
  if (controls._bowlingAim) bowling_.spot.y = controls._bowlingAim->transform().local_position().y;
  // Above 0.67 is a no-ball, and the meter marks where that starts: he aims below the mark, so only a press
  // that lands late carries him into it.
  bowling_.power = std::clamp(Spread(random.Range(0.4f, 0.68f), 0.12f), 0.05f, kHighestMeterAim);
}

bool Autopilot::Bowl(BowlingUiManager& controls) {
  if (bowling_.step == BowlingPlan::Done) return false;
  if (!Shown(controls._BowlBtn) || !controls._BowlBtn->interactable()) {
    if (bowling_.step == BowlingPlan::Pressed) bowling_.step = BowlingPlan::Done;
    return false;
  }
  const double now = world().time().unscaled_time;
  switch (bowling_.step) {
    case BowlingPlan::Side: {
      PlanBowling(controls);
      bowling_.step = BowlingPlan::Swing;
      if (!bowling_.change_side) return false;
      engine::Button* other = Shown(controls._RTWtoggleBtn) ? controls._RTWtoggleBtn : controls._OTWtoggleBtn;
      return Tap(other);
    }
    case BowlingPlan::Swing: {
      if (input_->pending() > 0) return true;
      bowling_.step = BowlingPlan::Aim;
      bowling_.aim_until = now + kAimSeconds;
      engine::Slider* slider = controls._swingSS;
      engine::UiRect rect;
      if (!slider || !Shown(slider) || !world().GetSystem<engine::UiSystem>().ScreenRectOf(slider->object(), rect)) {
        return false;
      }
      const float range = slider->max_value() - slider->min_value();
      const float t = range > 0.0f ? (bowling_.swing - slider->min_value()) / range : 0.5f;
      const glm::vec2 at{rect.min.x + rect.width() * std::clamp(t, 0.0f, 1.0f), rect.center().y};
      if (!Reachable(*slider, at)) {
        bowling_.step = BowlingPlan::Swing;  // something covers the slider for now: he waits
        return true;
      }
      input_->Tap(at);
      ++taps;
      return true;
    }
    case BowlingPlan::Aim:
      if (input_->pending() > 0) return true;
      if (Aim(controls)) return true;
      bowling_.step = BowlingPlan::Meter;
      return true;
    case BowlingPlan::Meter: {
      const float reading = controls._speedBar ? controls._speedBar->fill_amount() : 1.0f;
      const float previous = bowling_.last_reading < 0.0f ? reading : bowling_.last_reading;
      bowling_.last_reading = reading;
      // The press lands two input frames later while the meter goes on moving up or down, so he presses when
      // it is about to pass his mark in either direction.
      const float expected = reading + 2.0f * (reading - previous);
      const bool passing = (reading <= bowling_.power) != (expected <= bowling_.power);
      if (input_->pending() > 0 || !passing) return true;
      if (!Tap(controls._BowlBtn)) return true;
      bowling_.step = BowlingPlan::Pressed;
      bowling_.pressed_at = now;
      ++deliveries_bowled;
      return true;
    }
    case BowlingPlan::Pressed:
      // A press that something swallowed (the button stays up): he goes for the meter again.
      if (now - bowling_.pressed_at > kPressCheckSeconds) {
        bowling_.step = BowlingPlan::Meter;
        bowling_.last_reading = -1.0f;
        --deliveries_bowled;
      }
      return true;
    case BowlingPlan::Done:
      break;
  }
  return false;
}

// Steers the landing-spot marker with the stick, watching it, until it is where he wants it; false when done.
bool Autopilot::Aim(const BowlingUiManager& controls) {
  engine::SceneObject* stick = controls._bowlJoystick;
  engine::SceneObject* marker = controls._bowlingAim;
  auto* joystick = stick ? stick->GetComponent<engine::VirtualJoystick>() : nullptr;
  engine::UiRect rect;
  if (!joystick || !marker || !Shown(stick) || !world().GetSystem<engine::UiSystem>().ScreenRectOf(*stick, rect)) {
    return false;
  }
  BowlingPlan& plan = bowling_;
  // The stick's right and up move the marker across (local z) and along (local x) the pitch as the screen
  // shows it; he learns each axis's rate, so which is which matters only for pairing them.
  const glm::vec3 at = marker->transform().local_position();
  const glm::vec2 error{plan.spot.z - at.z, plan.spot.x - at.x};
  const bool close = std::fabs(error.x) < kAimTolerance && std::fabs(error.y) < kAimTolerance;
  if (close || world().time().unscaled_time >= plan.aim_until) {
    if (plan.stick_held) input_->Release(rect.center());
    plan.stick_held = false;
    return false;
  }
  if (!plan.stick_held) {
    if (!Reachable(*joystick, rect.center())) return true;
    input_->Press(rect.center());
    plan.stick_held = true;
    plan.push = glm::vec2(0.0f);
    plan.steady_frames = 0;
    plan.dead_frames = 0;
    plan.last_spot = at;
    return true;
  }
  // A stick that shows nothing while he pushes did not get his finger: he lifts it and tries again.
  if (plan.push != glm::vec2(0.0f) && joystick->value() == glm::vec2(0.0f) && ++plan.dead_frames > kDeadStickFrames) {
    input_->Release(rect.center());
    plan.stick_held = false;
    return true;
  }
  // Once a push has been held long enough for the marker to answer it, its movement says how the stick acts.
  const float dt = world().time().delta_time;
  const glm::vec2 moved{at.z - plan.last_spot.z, at.x - plan.last_spot.x};
  plan.last_spot = at;
  if (plan.steady_frames >= kStickLagFrames && dt > 0.0f) {
    for (int axis = 0; axis < 2; ++axis) {
      if (std::fabs(plan.push[axis]) > 0.1f && moved[axis] != 0.0f) {
        stick_rate_[axis] = moved[axis] / (plan.push[axis] * dt);
      }
    }
  }
  glm::vec2 push{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(error[axis]) < kAimTolerance * 0.5f) continue;
    if (std::fabs(stick_rate_[axis]) * dt < 1e-5f) {
      push[axis] = kProbePush;  // not learned yet: a gentle push to see what it does
    } else {
      // Close the distance over a few frames, so the lag of the stick does not carry him past it.
      push[axis] = std::clamp(error[axis] / (kApproachFrames * stick_rate_[axis] * dt), -1.0f, 1.0f);
    }
  }
  // Small changes of the push are not worth making: holding it steady lets him read the stick.
  if (glm::length(push - plan.push) < 0.05f) push = plan.push;
  plan.steady_frames = push == plan.push ? plan.steady_frames + 1 : 0;
  plan.push = push;
  input_->Drag(rect.center() + push * (rect.width() * 0.5f));
  return true;
}

// ---- batting ----------------------------------------------------------------------------------------------

void Autopilot::PlanBatting() {
  batting_ = BattingPlan{};
  batting_.run_distance = std::max(8.0f, Spread(kRunDistance, 10.0f));
}

bool Autopilot::Bat(BattingUiManager& controls) {
  engine::Random& random = engine::Random::Global();
  if (RunnerUIManager* runner = controls.object().GetComponent<RunnerUIManager>(); runner && CallRun(*runner)) {
    return true;
  }
  if (batting_.waiting_for_release) {
    if (batting_.shot_chosen || !Shown(controls._BattingControls) || input_->pending() > 0) return false;
    batting_.shot_chosen = true;
    // Mostly the normal shot, some lofted, a few defensive ones.
    const int pick = random.Range(0, 10);
    const int shot = pick < 2 ? 0 : (pick < 7 ? 1 : 2);
    if (shot == BattingUiManager::shotType) return false;
    return Tap(ButtonNamed(("ShotBtn" + std::to_string(shot)).c_str()));
  }
  if (batting_.swiped || batting_.released_at < 0.0) return false;
  const Ball* ball = Ball::Current();
  const BatsmanController* striker = BatsmanController::_striker;
  if (!ball || !striker || !striker->_bat) return false;
  const float since = static_cast<float>(world().time().time - batting_.released_at);
  const float frame = world().time().delta_time;
  // He watches the ball come and judges when it reaches his bat, from how fast it closes in. He waits for
  // the timing window to open if he can, and swings just before the ball arrives if it comes sooner; the less
  // skill, the further off he is, early (a weak shot) or late (beaten).
  const glm::vec3 at = ball->transform().position();
  if (!batting_.swipe_planned) {
    batting_.swipe_planned = true;
    batting_.spread = kTimingSpread * (1.0f - std::clamp(skill, 0.0f, 1.0f));
    batting_.timing_error = Spread(0.0f, kTimingSpread);
    batting_.ball_seen = at;
    batting_.ball_seen_at = since;
    return false;
  }
  // Its average approach since he first saw it: the flight is scripted to its landing spot and keeps its pace.
  const float watched = since - batting_.ball_seen_at;
  if (watched < kWatchSeconds) return false;
  const float closing = (at.x - batting_.ball_seen.x) / watched;
  if (closing <= kSlowestBall) return false;
  const float arrives = since + (striker->_bat->ContactPoint().x - at.x) / closing;
  // He swings as late as he dares: early enough that his timing, off by up to his spread, mostly still
  // meets the ball as the bat comes through the line, and no earlier than the window asks for a slow one.
  const float latest = arrives - striker->ContactLead(ball->_balldata._ballvelocity) - kSwingLead;
  const float meant = std::min(std::max(BattingUiManager::kPerfectFrom + kTimingMargin, latest - batting_.spread),
                               latest - kDaring * batting_.spread);
  if (since + frame * static_cast<float>(kSwipeFrames) < meant + batting_.timing_error) return false;
  batting_.swiped = true;
  // Any direction of the field but straight behind him.
  float a = random.Range(-1.0f, 1.0f);
  if (a > 0.4f && a < 0.6f) a -= 0.3f;
  const float angle = a * 3.14159265f;
  const float length = kSwipeLength * static_cast<float>(engine::Input::screen_height());
  const glm::vec2 from{engine::Input::screen_width() * 0.5f, engine::Input::screen_height() * 0.4f};
  input_->Swipe(from, from + length * glm::vec2(std::cos(angle), std::sin(angle)), kSwipeFrames);
  ++swipes;
  return true;
}

// Runs while the ball is far from the striker's end and no fielder has it.
bool Autopilot::CallRun(RunnerUIManager& runner) {
  if (!runner.runBtn || !Shown(runner.runBtn) || input_->pending() > 0) return false;
  const Ball* ball = Ball::Current();
  const BatsmanController* striker = BatsmanController::_striker;
  if (!ball || !striker || !striker->_strikerPosition) return false;
  if (ball->_balldata.pickedUp || ball->_balldata.throwBall) return false;
  const glm::vec3 d = ball->transform().position() - striker->_strikerPosition->position();
  if (glm::length(glm::vec2(d.x, d.z)) < batting_.run_distance) return false;
  engine::Button* button = runner.runBtn->GetComponent<engine::Button>();
  if (!Tap(button)) return false;
  ++runs_called;
  return true;
}

// Whether a finger put down at `at` would reach `element`: a fade or a panel in front of it takes the touch.
bool Autopilot::Reachable(const engine::UiElement& element, glm::vec2 at) {
  return world().GetSystem<engine::UiSystem>().HandlerAt(at) == &element;
}

bool Autopilot::Tap(engine::Button* button) {
  if (!button || !Shown(button) || !button->interactable()) return false;
  if (!Reachable(*button, world().GetSystem<engine::UiSystem>().ScreenCenterOf(*button))) return false;
  input_->Tap(world().GetSystem<engine::UiSystem>().ScreenCenterOf(*button));
  ++taps;
  return true;
}

engine::Button* Autopilot::ButtonNamed(const char* name) const {
  for (engine::SceneObject* root : const_cast<engine::World&>(world()).current_scene().roots()) {
    if (engine::Button* b = ButtonIn(root, name); b && Shown(b)) return b;
  }
  return nullptr;
}

bool Autopilot::Act() {
  RewardAdPanels* panels = RewardAdPanels::Instance;
  const bool offer_shown = panels && Shown(panels->ExtraChancePanel);
  if (offer_open_ && !offer_shown) offer_open_ = false;
  if (offer_shown) return AnswerOffer(panels->ExtraChancePanel);
  if (!match) return false;
  MatchManager& m = *match;

  if (Shown(m._StartMatchSummaryBox)) return Tap(ButtonNamed(kStart));
  if (Shown(m._TossBox)) return Tap(ButtonNamed(Coin() ? kHeads : kTails));
  if (Shown(m._tossbox2)) {
    std::vector<engine::Button*> offered;
    for (engine::Button* b : {m._batBtn, m._bowlBtn}) {
      if (Shown(b)) offered.push_back(b);
    }
    if (!offered.empty()) {
      return Tap(offered[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(offered.size())))]);
    }
  }
  if (Tap(m._introSkipBtn) || Tap(m.TeamShowSkipBtn)) return true;
  if (PickBowler()) return true;
  for (BattingScorecard* card : {m._battingScoreCard1, m._battingScoreCard2}) {
    if (card && card->showing && Shown(card->_panel)) return Tap(ButtonIn(card->_panel, kCardClose));
  }
  if (Shown(m.InningSummaryBox)) return Tap(ButtonIn(m.InningSummaryBox, kSummaryStart));
  return false;
}

// Half the time the player watches the advertisement for his second chance; when none comes within his
// patience he declines, as he does the other half.
bool Autopilot::AnswerOffer(engine::SceneObject* panel) {
  const double now = world().time().unscaled_time;
  if (!offer_open_) {
    offer_open_ = true;
    watching_since_ = -1.0;
    if (Coin() && Tap(ButtonIn(panel, kWatch))) {
      watching_since_ = now;
      ++offers_watched;
      return true;
    }
  } else if (watching_since_ >= 0.0 && now - watching_since_ < kAdPatience) {
    return false;
  }
  watching_since_ = -1.0;
  if (!Tap(ButtonIn(panel, kNoThanks))) return false;
  ++offers_declined;
  return true;
}

// When the card asks the player for the next bowler: one of those it allows, at random.
bool Autopilot::PickBowler() {
  const std::vector<engine::Button*> allowed = BowlersOnOffer(*match);
  if (allowed.empty()) return false;
  return Tap(allowed[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(allowed.size())))]);
}

std::vector<engine::Button*> BowlersOnOffer(const MatchManager& match) {
  std::vector<engine::Button*> allowed;
  for (BowlingScoreCard* card : {match._bowlingScoreCard1, match._bowlingScoreCard2}) {
    if (!card || !Shown(card->_SelectBowlerGameObject)) continue;
    for (engine::Image* line : card->_bgLines) {
      const auto* entry = line ? line->object().GetComponent<bowlerSelectID>() : nullptr;
      if (!entry || !card->MayBowlNext(entry->id)) continue;
      engine::Button* button = line->object().GetComponent<engine::Button>();
      if (Shown(button) && button->interactable()) allowed.push_back(button);
    }
    if (!allowed.empty()) break;
  }
  return allowed;
}
