/*
 * Runs the match between balls and keeps the score panel current. Each finished ball enters
 * AddToThisOver, which starts FinishBall; that sequence waits for the boundary and milestone
 * shows, then either ends the innings or raises the next ball. Separately, every physics step
 * copies the current batting card's figures and redraws the panel when they differ from the last
 * ones drawn. The bowling card's new-over event clears the per-over state and changes the strike.
 * The sequence and the shows share `dancing`, `Celebrating` and BattingScorecard::isReady, so a
 * show that leaves one of them set wrongly stalls the match.
 */
#include "game/scoring/score_card_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_refs.h"
#include "engine/ui/text.h"
#include "game/batting/batsman_controller.h"
#include "game/core/app_controller.h"
#include "game/core/delivery_events.h"
#include "game/core/innings_state.h"
#include "game/core/prefs_keys.h"
#include "game/core/saturating.h"
#include "game/economy/ads_manager.h"
#include "game/scoring/ball_img.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_format.h"
#include "game/scoring/scoreboard_lines.h"
#include "game/sound/commentator.h"

using engine::screen::SetText;
using engine::screen::Show;

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

}  // namespace

// ---- score events ----------------------------------------------------------------------------------------

void ScoreCardManager::RunOut(int i) {
  // Only 1 means out; any other value is given as not out, with the commentator's call if there is
  // one.
  if (i == 1) {
    OnHitEvent.Raise(cricketeventType::Out, 0.0f);
    return;
  }
  OnHitEvent.Raise(cricketeventType::NotOut, 0.0f);
  if (Commentator::_instance) Commentator::_instance->SayNotOut();
}


void ScoreCardManager::ShowFifity() { OnHitEvent.Raise(cricketeventType::Fifty, 0.0f); }
void ScoreCardManager::ShowCentury() { OnHitEvent.Raise(cricketeventType::Century, 0.0f); }
void ScoreCardManager::ShowOneFifty() { OnHitEvent.Raise(cricketeventType::OneFifty, 0.0f); }
void ScoreCardManager::ShowDoubleCentury() { OnHitEvent.Raise(cricketeventType::DoubleCentury, 0.0f); }

// ---- lifecycle -------------------------------------------------------------------------------------------

void ScoreCardManager::OnActivate() {
  // The handlers capture `this`, so the subscriptions are kept in members and OnDeactivate resets
  // them.
  ball_finished_ = OnBallFinished.Subscribe([this](BallData& ball) { AddToThisOver(ball); });
  hit_event_ = OnHitEvent.Subscribe([this](cricketeventType type, float distance) { OnBoundary(type, distance); });
  new_over_ = BowlingScoreCard::OnNewOverEvent.Subscribe([this] { OnOverChanged(); });
  if (AppController::mode == GameMode::Challenge) UpdateCurrentPoints();
}

void ScoreCardManager::OnDeactivate() {
  ball_finished_.Reset();
  hit_event_.Reset();
  new_over_.Reset();
}

// ---- the innings -----------------------------------------------------------------------------------------

int ScoreCardManager::BallsLeft() const {
  // Counts legal balls only. With 5 overs in the match, 3 bowled and 2 balls of the next, it gives
  // 30 - (18 + 2) = 10. Callers take zero or less as the end of the innings.
  return static_cast<int>(static_cast<float>(tOvers * 6) - (static_cast<float>(overs * 6) + currentBalls));
}

// Puts the panel back to the start of an innings and raises the first ball last, so that its
// listeners find the totals and flags already cleared.
void ScoreCardManager::ResetInnings() {
  chase_won_ = false;
  Score = 0;
  Wickets = 0;
  currentBalls = 0.0f;
  overs = 0;
  SetText(ThisOverText, "");
  // An innings that ended in mid-over must not leave the next one counting from that ball.
  count = 0;
  // Both sides get their own team-score shows.
  TruckCeleb.assign(TruckCeleb.size(), false);
  // showBoundaries and UpdateCurrentPoints read these counts from the store, so they have to be
  // cleared there and not only in memory.
  Store().SetInt(PrefsKeys::thisInning4, 0);
  Store().SetInt(PrefsKeys::thisInning6, 0);
  Store().Flush();
  if (Flag1) Flag1->set_sprite(_team._flag);
  SetText(TeamName, _team._teamFullName);
  if (chasing) {
    if (Flag2) Flag2->set_sprite(_team._flag);
    Show(_targetBox, true);
  }
  DeliveryEvents::OnNewBall.Raise();
}

void ScoreCardManager::AddToThisOver(BallData& ball) {
  if (BallDataImg && ThisOverContainer) {
    engine::SceneObject& item = BallDataImg->Clone(ThisOverContainer);
    item.transform().set_local_scale(glm::vec3(1.0f));
    item.SetActive(true);
    if (BallImg* strip = item.GetComponentInChildren<BallImg>(true)) strip->UpdateUI(ball);
  }
  SetText(BallSpeedText, score_format::Truncated(ball._ballvelocity) + " KMH");
  // The speed belongs to the ball just played: it shows with it and leaves before the next, so the board never
  // carries one ball's speed into another's run-up or the result.
  Show(_SpeedBox, true);
  // Wides and no-balls leave `count` alone, so an over with one wide takes seven deliveries to
  // bring it back to 0.
  if (!ball._noBall && !ball._wideball) {
    count += 1;
    if (count >= 6) {
      count = 0;
      _ThisOverballs += 1.0f;
    }
  }
  _ThisOverRuns += static_cast<float>(ball._ScoreToAdd);
  if (_ThisOverballs > 0.0f) AiRate = _ThisOverRuns / (_ThisOverballs / 6.0f);
  if (active()) StartSequence(FinishBall());
  if (AppController::mode == GameMode::Challenge) UpdateCurrentPoints();
}

// The order matters: the boundary show ends before milestones are checked, and the milestone show
// ends before the innings is judged or the next ball is raised.
engine::Sequence ScoreCardManager::FinishBall() {
  co_await engine::Wait(engine::Random::Global().Range(2.5f, 3.0f));
  Show(_SpeedBox, false);
  while (dancing) co_await engine::NextPhysicsStep();
  CheckPlayerScore();
  while (Celebrating) co_await engine::NextFrame();
  co_await engine::Wait(0.5f);

  // The target counts only in a chase. The answer is taken once and reused at the end, because
  // ending the innings can change the figures it was worked out from.
  const bool innings_over = BallsLeft() <= 0 || Wickets >= 10 || (chasing && Score >= _targetScore);
  if (innings_over) {
    // The team-score marks are checked before the innings ends: after it, the score shown is the next
    // innings' card, and a mark reached on the last ball would never be celebrated.
    CheckScoreToCleb();
    _ThisOverballs = 0.0f;
    _ThisOverRuns = 0.0f;
    RequiredRate = 20.0f;
    // The chase is decided: its banner would only read "Need 0 Runs" under the cards that follow.
    Show(_targetBox, false);
    InningsState::OnEndInnings();
    co_await engine::Wait(0.5f);
  } else {
    // An innings can also end while this waits (the first wicket of "BEAT YOUR BEST"); then no ball follows.
    while (!BattingScorecard::isReady && !InningsState::InningCompleted) co_await engine::Wait(0.5f);
    if (!InningsState::InningCompleted) {
      // The next ball is raised one second into the fade and the fade is held for half a second
      // more, so the change happens behind it.
      Show(_Screenfade, true);
      co_await engine::Wait(1.0f);
      DeliveryEvents::OnNewBall.Raise();
      co_await engine::Wait(0.5f);
    }
  }
  Show(_Screenfade, false);
  if (!innings_over) CheckScoreToCleb();
}

void ScoreCardManager::OnPhysicsStep() { UpdateLiveDisplay(); }

// Takes a snapshot of everything the panel shows, works out the chase, and rewrites the texts only
// if the snapshot differs from the last one drawn.
void ScoreCardManager::UpdateLiveDisplay() {
  BattingScorecard* card = CopyFromCurrentCard();
  if (!card) return;

  // The strike is read from card 1's first batsman character in both innings; the current card's
  // is used only when there is no card 1.
  const BatsmanController* first = _battingScoreCard1 ? _battingScoreCard1->_batsman1 : card->_batsman1;
  LiveFigures figures;
  figures.card = card;
  figures.first_on_strike = scoreboard_lines::FirstOnStrike(first);
  figures.rows[0] = card->_Batsman1ID;
  figures.rows[1] = card->_Batsman2ID;
  // Gives both name pointers something valid to point at, so the comparison below also works for a
  // slot without a batsman or player.
  static const std::string kNoName;
  const std::string* names[2] = {&kNoName, &kNoName};
  for (int k = 0; k < 2; ++k) {
    if (const BatsmanStats* stats = card->Row(figures.rows[k])) {
      figures.listed[k] = true;
      figures.runs[k] = stats->_runs;
      figures.balls[k] = stats->_balls;
      if (const PlayerStats* player = card->Player(figures.rows[k])) names[k] = &player->_playerName;
    }
  }
  figures.score = Score;
  figures.wickets = Wickets;
  figures.overs = overs;
  figures.balls_this_over = static_cast<int>(currentBalls);
  figures.total_overs = tOvers;

  // Once the target is reached the chase is over: the requirement stays at what the winning ball left (never
  // below zero), through the boundary show and the innings end, and the computer batsman reads no rate from it.
  if (chasing && !chase_won_) {
    // Both figures stop at zero: a target of 51 passed with a six from 49 gives 0 needed, not -4.
    const int needed = std::max(0, _targetScore - Score);
    const int balls_left = std::max(0, BallsLeft());
    if (needed == 0) {
      chase_won_ = true;
      RequiredRate = 0.0f;
    } else if (balls_left > 0) {
      // Runs per over: 24 needed from 18 balls is 24 / (18 / 6) = 8. With no balls left the last
      // rate stays, which also avoids dividing by zero.
      RequiredRate = static_cast<float>(needed) / (static_cast<float>(balls_left) / 6.0f);
    }
    figures.target_shown = true;
    figures.needed = needed;
    figures.balls_left = balls_left;
    // A decided chase has nothing left to ask for: the banner goes at once rather than read "Need 0 Runs".
    if (needed == 0 || balls_left == 0) Show(_targetBox, false);
  }

  const bool unchanged = live_shown_ && figures == live_figures_ && *names[0] == live_names_[0] &&
                         *names[1] == live_names_[1];
  if (!unchanged) {
    SetText(_batsman1ScoreText, scoreboard_lines::PanelLine(*card, figures.rows[0], figures.first_on_strike));
    SetText(_batsman2ScoreText, scoreboard_lines::PanelLine(*card, figures.rows[1], !figures.first_on_strike));
    SetText(ScoreText, std::to_string(Score));
    SetText(OversText, OversLine(tOvers));
    SetText(WicketsText, std::to_string(Wickets));
    if (figures.target_shown) {
      SetText(TargetText, "Need " + std::to_string(figures.needed) + " Runs on " + std::to_string(figures.balls_left) +
                              " Balls");
    }
    live_shown_ = true;
    live_figures_ = figures;
    // Kept as copies, because the pointers lead into the card's player records, whose text may
    // change before the next comparison.
    live_names_[0] = *names[0];
    live_names_[1] = *names[1];
  }
  // Stands outside the redraw test because the fours and sixes come from the store and are not
  // part of the snapshot.
  if (AppController::mode == GameMode::Challenge) UpdateCurrentPoints();
}

// ---- the over --------------------------------------------------------------------------------------------

void ScoreCardManager::OnOverChanged() {
  // The event also announces the first bowler of an innings, when no over has ended. At the start
  // of the second innings `inning` is still 1 against 2, so the strike stays and no ad is
  // requested.
  if (inning == InningsState::_inning) {
    if (_battingScoreCard1) {
      if (_battingScoreCard1->_batsman1) _battingScoreCard1->_batsman1->ChangeStrike();
      if (_battingScoreCard1->_batsman2) _battingScoreCard1->_batsman2->ChangeStrike();
    }
    AdsManager::RequestInterstitial();
  }
  if (InningsState::_inning == 2) {
    if (InningsState::FirstOver == 1) inning = 2;
    InningsState::FirstOver = 1;
  } else if (InningsState::_inning == 1) {
    inning = 1;
  }
  _ThisOverballs = 0.0f;
  if (ThisOverContainer) {
    // Removes the ball images AddToThisOver cloned, so the strip starts each over empty.
    for (engine::Transform* child : ThisOverContainer->transform().children()) child->object().Destroy();
  }
  Show(_SpeedBox, false);
  _ThisOverRuns = 0.0f;
  // In an open chase with balls left, the next UpdateLiveDisplay replaces this with the real rate.
  RequiredRate = 20.0f;
  if (_battingScoreCard1) _battingScoreCard1->UpdateUI();
  if (_battingScoreCard2) _battingScoreCard2->UpdateUI();
}

// ---- challenge progress ----------------------------------------------------------------------------------

void ScoreCardManager::UpdateCurrentPoints() {
  // Fours and sixes come from the store, runs and wickets from card 1 alone. A challenge type
  // without a case leaves the text as it was.
  if (!currentPoints) return;
  const int fours = Store().GetInt(PrefsKeys::thisInning4, PrefsKeys::Fallback::thisInning4);
  const int sixes = Store().GetInt(PrefsKeys::thisInning6, PrefsKeys::Fallback::thisInning6);
  const int total = _battingScoreCard1 ? _battingScoreCard1->_tscore : 0;
  const int wickets = _battingScoreCard1 ? _battingScoreCard1->_wickets : 0;
  switch (AppController::_thisChallenge) {
    case challengeType::ScoreRuns:
      currentPoints->SetText("You Have Scored " + std::to_string(total) + " Runs");
      break;
    case challengeType::HitBoundaries:
      // Saturating, so two very large stored counts cannot overflow the sum; 7 fours and 3 sixes
      // read as 10.
      currentPoints->SetText("You Have Hit " + std::to_string(SaturatingAdd(fours, sixes)) + " Boundaries");
      break;
    case challengeType::HitSixes:
      currentPoints->SetText("You Have Hit " + std::to_string(sixes) + " Sixes");
      break;
    case challengeType::HitFours:
      currentPoints->SetText("You Have Hit " + std::to_string(fours) + " Fours");
      break;
    case challengeType::TakeWickets:
      currentPoints->SetText("You Have Taken " + std::to_string(wickets) + " Wickets");
      break;
    case challengeType::RestrictRuns:
      currentPoints->SetText("They Have Scored " + std::to_string(total) + " Runs");
      break;
  }
}
