#include "game/autoplay/autopilot.h"

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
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

void Autopilot::OnFrame() {
  // A tap takes two input frames; the next look waits for it, and for the player's reaction time, in real
  // seconds, since the second-chance offer stops the game's clock.
  const double now = world().time().unscaled_time;
  if (!input_ || input_->pending() > 0 || now < next_look_) return;
  if (Act()) next_look_ = now + reaction;
}

bool Autopilot::Tap(engine::Button* button) {
  if (!button || !Shown(button) || !button->interactable()) return false;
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
  for (BowlingScoreCard* card : {match->_bowlingScoreCard1, match->_bowlingScoreCard2}) {
    if (!card || !Shown(card->_SelectBowlerGameObject)) continue;
    std::vector<engine::Button*> allowed;
    for (engine::Image* line : card->_bgLines) {
      const auto* entry = line ? line->object().GetComponent<bowlerSelectID>() : nullptr;
      if (!entry || !card->MayBowlNext(entry->id)) continue;
      engine::Button* button = line->object().GetComponent<engine::Button>();
      if (Shown(button) && button->interactable()) allowed.push_back(button);
    }
    if (allowed.empty()) continue;
    return Tap(allowed[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(allowed.size())))]);
  }
  return false;
}
