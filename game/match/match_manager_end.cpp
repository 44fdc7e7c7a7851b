// The end of the match: the winner by mode, the margin, the prize, the stored progress, the result panel's
// controls and the celebration; and the rewarded doubling or tripling of the prize.
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_refs.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/core/saturating.h"
#include "game/economy/ads_manager.h"
#include "game/economy/currency_manager.h"
#include "game/match/match_manager.h"
#include "game/presentation/win_team_show.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/score_card_manager.h"
#include "game/sound/commentator.h"
#include "game/squads/character_stats.h"
#include "game/squads/show_player.h"
#include "game/squads/show_team.h"

using engine::screen::SetSprite;
using engine::screen::SetText;
using engine::screen::Show;

namespace {
Commentator* Voice() { return Commentator::_instance; }
engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

// Coins are whole: the prize is truncated toward zero, and a prize beyond the coin range saturates.
int ToCoins(double prize) {
  // NaN would slip past both range checks below and reach the cast, so it is turned away here.
  if (!std::isfinite(prize)) return 0;
  const double whole = std::trunc(prize);
  // The limits are compared as doubles because casting a value outside the int range is undefined.
  // A prize of 3e9 gives 2147483647, while 2.9 becomes 2 and -2.9 becomes -2.
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

}  // namespace

// Prints a whole prize without decimals and any other with up to six, trailing zeros removed: 150
// gives "150", and 2.5 goes through "2.500000" to "2.5".
std::string MatchManager::PrizeText(double prize) {
  char buffer[64];
  if (std::isfinite(prize) && prize == std::trunc(prize) && std::fabs(prize) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", prize);
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.6f", prize);
  std::string text = buffer;
  // Zeros are cut only after a decimal point. A tiny prize such as 0.0000001 prints as "0.000000",
  // is trimmed to "0." and then loses the point.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// The target is one more than the total to be beaten, hence the extra 1 taken off the runs. With a
// target of 151, a chase ending on 140 gives "10 Runs"; one reaching 151 with 4 wickets down gives
// "6 Wickets".
std::string MatchManager::MarginText(int chase_total, int target, int chase_wickets, bool& first_batting_won) {
  first_batting_won = chase_total < target;
  if (first_batting_won) return std::to_string(target - 1 - chase_total) + " Runs";
  return std::to_string(10 - chase_wickets) + " Wickets";
}

void MatchManager::EndMatch() {
  // Once per match, even if the innings end is announced again.
  if (match_ended_) return;
  match_ended_ = true;

  // This default survives only in a challenge whose kind the switch below does not know; the other
  // paths assign the winner themselves.
  _winTeam = _team1;
  AdsManager::RequestInterstitial();
  AppController::showRateUs = true;
  const int mode = AppController::mode;

  if (mode == GameMode::BeatYourBest) {
    Show(_BeatyourBestEndScreen, true);
    _winTeam = _team1;
    const int last = Store().GetInt(PrefsKeys::BeatYourBestScore, PrefsKeys::Fallback::BeatYourBestScore);
    SetText(_BeatyourBestScore, std::to_string(last));
    if (last >= Store().GetInt(PrefsKeys::ScoreToBeat, PrefsKeys::Fallback::ScoreToBeat)) {
      Store().SetInt(PrefsKeys::ScoreToBeat, last);
      Store().Flush();
    }
    SetText(_BeatyourBestHighest,
            std::to_string(Store().GetInt(PrefsKeys::ScoreToBeat, PrefsKeys::Fallback::ScoreToBeat)));
  } else if (mode == GameMode::Challenge) {
    const int target = AppController::challengeTarget;
    // A challenge is judged on the first card alone; when the player bowls, that card holds the
    // opponents' runs and wickets.
    const int total = InningsTotal(_battingScoreCard1);
    const int wickets = InningsWickets(_battingScoreCard1);
    const int fours = Store().GetInt(PrefsKeys::thisInning4, PrefsKeys::Fallback::thisInning4);
    const int sixes = Store().GetInt(PrefsKeys::thisInning6, PrefsKeys::Fallback::thisInning6);
    bool known = true;
    bool player_bowls = false;
    bool player_wins = false;
    switch (AppController::_thisChallenge) {
      case challengeType::ScoreRuns: player_wins = total >= target; break;
      // A four and a six each count as one boundary, so 5 fours and 3 sixes meet a target of 8.
      case challengeType::HitBoundaries: player_wins = SaturatingAdd(fours, sixes) >= target; break;
      case challengeType::HitSixes: player_wins = sixes >= target; break;
      case challengeType::HitFours: player_wins = fours >= target; break;
      case challengeType::TakeWickets:
        player_bowls = true;
        player_wins = wickets >= target;
        break;
      case challengeType::RestrictRuns:
        player_bowls = true;
        // The limit itself is too many: with a target of 30, conceding 29 wins and 30 loses.
        player_wins = total < target;
        break;
      default: known = false; break;
    }
    if (known) {
      // player_bowls decides which team is the player's, player_wins whether it takes the match.
      // With 2 wickets against a target of 3, the player's side is _team2 and player_wins is
      // false, so _team1 wins.
      const Team& player_side = player_bowls ? _team2 : _team1;
      const Team& other_side = player_bowls ? _team1 : _team2;
      _winTeam = player_wins ? player_side : other_side;
    }
  } else {
    const int total = InningsTotal(_battingScoreCard2);
    const int target = _scManager ? _scManager->_targetScore : target_;
    bool first_batting_won = false;
    SetText(_winScoreText, MarginText(total, target, InningsWickets(_battingScoreCard2), first_batting_won));
    _winTeam = first_batting_won ? _team1 : _team2;
  }

  const bool won = IsPlayerTeam(_winTeam);
  bool won_challenge = false;
  if (won) {
    if (Voice()) Voice()->MatchWin();
    // One of the offers is shown at random. Range leaves out its upper bound, so the pick is a
    // valid index as long as the list is not empty.
    if (!Reward2xBtns.empty()) {
      const int pick = engine::Random::Global().Range(0, static_cast<int>(Reward2xBtns.size()));
      Show(Reward2xBtns[static_cast<std::size_t>(pick)], true);
    }
    SetText(_matchPrizeText, PrizeText(MatchPrize));
    if (CurrencyManager::instance) {
      CurrencyManager::instance->AddCoins(ToCoins(MatchPrize));
    } else {
      engine::Log::Error("the match was won with no coin keeper in the scene; the prize was not paid");
    }
    // MultiplyPrize refuses until this is set.
    prize_paid_ = true;
    if (mode == GameMode::Challenge) {
      const int completed = Store().GetInt(PrefsKeys::challengesCompleted, PrefsKeys::Fallback::challengesCompleted);
      // The challenge index counts from 0 while completed is a number of wins, so winning index 4
      // with 4 completed stores 5. Replaying index 2 afterwards leaves the 5 alone.
      if (AppController::challenge >= completed) {
        Store().SetInt(PrefsKeys::challengesCompleted, SaturatingAdd(AppController::challenge, 1));
        Store().Flush();
      }
      Show(challengeWinBox, true);
      Show(_NextBtn, true);
      Show(_restartBtn, false);
      // Keeps the general button code further down from bringing the restart button back.
      won_challenge = true;
    }
  } else {
    if (Voice()) Voice()->MatchLoose();
    if (mode == GameMode::Challenge) Show(challengeLoseBox, true);
    SetText(_matchPrizeText, "0");
  }

  if (mode == GameMode::QuickPlay || mode == GameMode::Tournament) {
    if (won) {
      AddToStoredInt(PrefsKeys::mWon, 1, PrefsKeys::Fallback::mWon);
    } else {
      AddToStoredInt(PrefsKeys::mLost, 1, PrefsKeys::Fallback::mLost);
    }
    Store().Flush();
  }

  if (mode == GameMode::Tournament) {
    Show(_restartBtn, false);
    Show(_HomeBtn, false);
    Show(_ContinueBtn, true);
    WriteTournamentResult(won);
  } else {
    Show(_HomeBtn, true);
    Show(_ContinueBtn, false);
    if (!won_challenge) Show(_restartBtn, true);
  }

  if (_WinTeamCeleberations) {
    // The team is handed over before the show is switched on below; one that is already active is
    // refilled here to take up the winner.
    _WinTeamCeleberations->_t = _winTeam;
    if (_WinTeamCeleberations->active()) _WinTeamCeleberations->Fill();
  }
  if (EndCaptain) {
    EndCaptain->_t1ID = _winTeam.TeamID;
    EndCaptain->UpdateCaptain();
  }
  SetSprite(_winTeamFlag, _winTeam._flag);
  SetText(_winTeamName, _winTeam._teamFullName);

  Show(_battingUI, false);
  Show(_bowlingUI, false);
  Show(_scoreUI, false);
  for (CharacterStats* character : _BattingTeam) Show(character, false);
  for (CharacterStats* character : _BowlingTeam) Show(character, false);
  for (engine::SceneObject* umpire : _umpires) Show(umpire, false);
  Show(_WinTeamCeleberations, true);
  // A whole match of flushes sits in the store's log: it goes into the file now, with the result.
  Store().Checkpoint();

  StartSequence(WaitForEndBox());
}

void MatchManager::WriteTournamentResult(bool won) {
  const int id = AppController::_tournamentmatchID;
  if (id < 0 || id >= PrefsKeys::kTournamentMatches) {
    engine::Log::Error("tournament fixture " + std::to_string(id) + " does not exist; its result is not stored");
    return;
  }
  auto& store = Store();
  const int result = won ? PrefsKeys::kResultWon : PrefsKeys::kResultLost;
  // Fixture 3 leads to 5, passing over 4, and a loss there also sets semiPlayed. Elsewhere the
  // next id is one higher: 0 leads to 1, and 5 to 6. Nothing is flushed here; EndMatch calls
  // Checkpoint after these writes.
  if (id == 3) {
    store.SetInt(PrefsKeys::NextPlayId, 5);
    store.SetInt(PrefsKeys::TournamentResult_(3), result);
    if (!won) store.SetInt(PrefsKeys::semiPlayed, PrefsKeys::kFlagSet);
  } else if (id == 5) {
    store.SetInt(PrefsKeys::NextPlayId, 6);
    store.SetInt(PrefsKeys::TournamentResult_(5), result);
  } else {
    store.SetInt(PrefsKeys::NextPlayId, id + 1);
    store.SetInt(PrefsKeys::TournamentResult_(id), result);
  }
}

// Tests the flag once a frame without blocking the game; if the flag is already set, the box is
// shown without waiting.
engine::Sequence MatchManager::WaitForEndBox() {
  while (!WinTeamShow::ShowEndBox) co_await engine::NextFrame();
  Show(MatchEndBox, true);
}

void MatchManager::Reward2x() { MultiplyPrize(2); }
void MatchManager::Reward3x() { MultiplyPrize(3); }

void MatchManager::MultiplyPrize(int k) {
  for (engine::Button* button : Reward2xBtns) Show(button, false);
  // Only a prize that was paid can be multiplied, and only once: a second or stray reward pays nothing.
  if (!prize_paid_ || prize_multiplied_) {
    engine::Log::Debug("no match prize to multiply");
    return;
  }
  prize_multiplied_ = true;
  CurrencyManager* coins = CurrencyManager::instance;
  // The old payment is taken back and the whole new prize paid, so the coins are truncated afresh
  // from the full figure. Doubling 2.5 takes 2 and adds 5, where doubling the paid coins would
  // give 4.
  if (coins) coins->SubtractCoins(ToCoins(MatchPrize));
  // This must stand between the two coin calls: the first needs the old prize, the second the new
  // one.
  MatchPrize *= k;
  SetText(_matchPrizeText, PrizeText(MatchPrize));
  if (coins) coins->AddCoins(ToCoins(MatchPrize));
}
