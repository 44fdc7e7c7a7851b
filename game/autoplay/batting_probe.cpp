#include "game/autoplay/batting_probe.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/autoplay/autopilot.h"
#include "game/autoplay/autoplay_match.h"
#include "game/batting/bat_controller.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/core/delivery_events.h"
#include "game/delivery/ball.h"
#include "game/delivery/bowler.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"

namespace {

// The good length and the line every probe delivery is bowled to (the marker's local position).
constexpr float kProbeLength = -0.2f;
constexpr float kProbeLine = -0.05f;
// How long the match may take to reach its first delivery, and a delivery to be met or missed.
constexpr float kProbeSetUpSeconds = 120.0f;
constexpr float kProbeDeliverySeconds = 4.0f;
constexpr float kProbePilotSkill = 0.7f;  // the autopilot's usual skill: it only taps through the start

BattingUiManager* FindBattingControls(engine::World& world) {
  for (engine::SceneObject* root : world.current_scene().roots()) {
    if (auto* controls = root->GetComponentInChildren<BattingUiManager>(true)) return controls;
  }
  return nullptr;
}

// The meter reading that bowls at `pace_kmh` shown: the bowler's power 0.6 + 0.6 x the reading gives
// maxF x power / 450 x 160 km/h.
float ReadingFor(float pace_kmh, float max_force) {
  const float power = pace_kmh / 160.0f * 450.0f / max_force;
  return std::clamp((power - 0.6f) / 0.6f, 0.0f, 2.0f / 3.0f);
}

struct Trial {
  std::optional<float> arrive;
  std::optional<float> across_at_striker;  // the ball's world z as it passes the striker's guard
  float swing_figure = 0.0f;               // the bowler's figure for the swing bowled
  bool met = false;
  int timing = 0;
};

// One delivery of the match's first ball at the pace, swiped at `swipe` seconds after the release (none: left
// alone). The probe's world is its own.
bool PlayTrial(const GameData& data, float pace_kmh, std::optional<float> swipe, const BattingProbeSetup& setup,
               Trial& trial, std::string& error, float swing = 1.0f) {
  AppController::mode = GameMode::BeatYourBest;  // the player bats, the computer bowls
  engine::Random::Global().Seed(setup.seed);
  engine::World world;
  RegisterGameScenes(world, data);
  world.LoadSceneNow(SceneNumber::Splash);
  world.LoadSceneNow(SceneNumber::Match);
  // The autopilot takes the match through what comes before the first ball, as a person would, and stands
  // down once the computer has drawn it: the probe's swipe is the only one.
  Autopilot* pilot = AttachAutopilot(world, kProbePilotSkill);
  if (!pilot) {
    error = "the match scene has no match controller";
    return false;
  }
  const float dt = setup.step_seconds;
  bool announced = false;
  const engine::Subscription on_new_ball = DeliveryEvents::OnNewBall.Subscribe([&] { announced = true; });
  const auto drawn = [&] {
    const BowlingUiManager* c = BowlingUiManager::_bowlingUiManager;
    // Drawn, not yet bowled, and play running (the openers' card pauses it until it is closed).
    return announced && c && c->BowlingAi && c->AiIsBusy && c->_bowler && !c->_bowler->busy &&
           world.time().time_scale > 0.0f;
  };
  if (!world.RunUntil(drawn, kProbeSetUpSeconds, dt)) {
    error = "the match never came to the computer's first delivery";
    return false;
  }
  pilot->set_enabled(false);
  BowlingUiManager& bowling = *BowlingUiManager::_bowlingUiManager;
  BattingUiManager* batting = FindBattingControls(world);
  if (!batting || !bowling._speedBar || !bowling._bowlingAim) {
    error = "the match scene has no batting or bowling controls";
    return false;
  }
  // The computer's draw, replaced by the probe's delivery before it bowls.
  bowling._speedBar->set_fill_amount(ReadingFor(pace_kmh, bowling._bowler->maxF));
  glm::vec3 spot = bowling._bowlingAim->transform().local_position();
  spot.x = kProbeLength;
  spot.z = kProbeLine;
  bowling._bowlingAim->transform().set_local_position(spot);
  bowling.swingvalue = swing;
  if (bowling._swingSS) bowling._swingSS->SetValue(swing, false);

  std::optional<double> released;
  const engine::Subscription on_release =
      DeliveryEvents::OnThrowBall.Subscribe([&] { released = world.time().time; });
  if (!world.RunUntil([&] { return released.has_value(); }, kProbeSetUpSeconds, dt)) {
    error = "the computer's first delivery was never released";
    return false;
  }
  bool swung = false;
  const auto over = [&] {
    const float since = static_cast<float>(world.time().time - *released);
    const Ball* ball = Ball::Current();
    BatsmanController* striker = BatsmanController::_striker;
    if (swipe && !swung && since + dt / 2.0f >= *swipe && striker) {
      if (striker->_bat) striker->_bat->_currentShot = BatController::Straight;
      batting->playShot();
      swung = true;
    }
    if (!ball) return since > 0.5f;  // made at the release's frame end; gone later means finished
    const BallData& d = ball->_balldata;
    trial.swing_figure = ball->_balltype == BallSwing::Right ? ball->RightSwing : ball->LeftSwing;
    if (!trial.across_at_striker && striker && striker->_strikerPosition &&
        ball->transform().position().x >= striker->_strikerPosition->position().x) {
      trial.across_at_striker = ball->transform().position().z;
    }
    if (!trial.arrive && striker && striker->_bat &&
        ball->transform().position().x >= striker->_bat->ContactPoint().x) {
      trial.arrive = since;
    }
    if (d.hitbyBat) {
      trial.met = true;
      trial.timing = BatsmanController::Timing;
      return true;
    }
    return d.ballFinished || d.hitByKeeper || d.hitByWicket || d.hitByPlayer;
  };
  world.RunUntil(over, kProbeDeliverySeconds, dt);
  return true;
}

}  // namespace

std::optional<std::pair<float, float>> PaceProbe::Window(int timing) const {
  std::optional<std::pair<float, float>> window;
  for (std::size_t i = 0; i < swipes.size(); ++i) {
    const SwipeOutcome& s = swipes[i];
    if (!s.met || s.timing != timing) continue;
    const float end = i + 1 < swipes.size() ? swipes[i + 1].swipe_seconds : s.swipe_seconds;
    if (!window) window = std::make_pair(s.swipe_seconds, end);
    window->second = end;
  }
  return window;
}

int PaceProbe::MissPercent() const {
  if (swipes.empty()) return 0;
  const auto missed = std::count_if(swipes.begin(), swipes.end(), [](const SwipeOutcome& s) { return !s.met; });
  return static_cast<int>(std::lround(100.0 * static_cast<double>(missed) / static_cast<double>(swipes.size())));
}

std::string PaceProbe::Line() const {
  const auto ms = [](float seconds) { return std::to_string(std::lround(seconds * 1000.0f)); };
  std::string line = "pace " + std::to_string(std::lround(pace_kmh)) + " arrive_ms " +
                     (arrive_seconds ? ms(*arrive_seconds) : std::string("-"));
  const char* names[] = {"early", "perfect", "late"};
  for (int k = 0; k < 3; ++k) {
    const auto w = Window(k);
    line += std::string(" ") + names[k] + " " + (w ? ms(w->first) + "-" + ms(w->second) : std::string("-"));
  }
  return line + " miss_pct " + std::to_string(MissPercent());
}

bool ProbeBattingPace(const GameData& data, float pace_kmh, const BattingProbeSetup& setup, PaceProbe& out,
                      std::string& error) {
  out = PaceProbe{};
  out.pace_kmh = pace_kmh;
  Trial alone;
  if (!PlayTrial(data, pace_kmh, std::nullopt, setup, alone, error)) return false;
  out.arrive_seconds = alone.arrive;
  const int swipes = static_cast<int>(std::floor(setup.last_swipe_seconds / setup.step_seconds + 0.5f));
  for (int i = 0; i <= swipes; ++i) {
    const float at = static_cast<float>(i) * setup.step_seconds;
    Trial trial;
    if (!PlayTrial(data, pace_kmh, at, setup, trial, error)) return false;
    out.swipes.push_back({at, trial.met, trial.timing});
  }
  return true;
}

std::optional<SwingProbe> ProbeSwing(const GameData& data, float pace_kmh, float swing, const BattingProbeSetup& setup,
                                     std::string& error) {
  Trial straight, swung;
  if (!PlayTrial(data, pace_kmh, std::nullopt, setup, straight, error)) return std::nullopt;
  if (!PlayTrial(data, pace_kmh, std::nullopt, setup, swung, error, swing)) return std::nullopt;
  if (!straight.across_at_striker || !swung.across_at_striker) {
    error = "the ball never reached the striker";
    return std::nullopt;
  }
  return SwingProbe{*swung.across_at_striker - *straight.across_at_striker, swung.swing_figure};
}
