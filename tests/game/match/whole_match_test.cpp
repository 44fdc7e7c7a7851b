// Whole matches, from the start panel to the result panel, in the scene the game builds, with the bowler, bat
// and fielders replaced by a scripted delivery source and a person replaced by a driver that presses what a
// person would press.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/core/teams.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/currency_manager.h"
#include "game/economy/reward_ad_panels.h"
#include "game/match/match_manager.h"
#include "game/menus/challenge_table.h"
#include "game/menus/prefs_keys.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_card_manager.h"
#include "scripted_delivery_source.h"
#include "store_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Each finished ball with the innings and the bowler it was bowled in, for the invariants.
struct BallLog {
  int innings;
  int bowler_row;
  bool legal;
  BallData ball;
};

class WholeMatch : public FreshInstall {
 protected:
  WholeMatch() : data_(LoadGameData(VELMORA_SOURCE_ASSETS)) {}

  void Start(int mode, int overs, std::uint64_t seed) {
    AppController::mode = mode;
    AppController::overs = overs;
    AppController::T1 = 2;
    AppController::T2 = 5;
    RegisterGameScenes(world_, data_);
    world_.LoadSceneNow(0);
    coins_before_ = CurrencyManager::instance->GetCoins();
    won_before_ = Stored(PrefsKeys::mWon);
    lost_before_ = Stored(PrefsKeys::mLost);
    world_.LoadSceneNow(2);
    match_ = FindComponent<MatchManager>();
    ASSERT_NE(match_, nullptr);
    source_ = &world_.CreateObject("delivery source").AddComponent<ScriptedDeliverySource>(seed);
    driver_random_.Seed(seed * 31 + 1);
    // Subscribed after the cards, so the bowler of the ball is still the card's current bowler.
    log_token_ = ScoreCardManager::OnBallFinished.Subscribe([this](BallData& d) {
      BowlingScoreCard* card = MatchManager::_inning == 1 ? match_->_bowlingScoreCard1 : match_->_bowlingScoreCard2;
      const bool legal = !d._noBall && !(d._wideball && !d.hitbyBat);
      log_.push_back({MatchManager::_inning, card ? card->CurrentBowlerRow() : -1, legal, d});
    });
    world_.FlushCreated();
  }

  // Back to a fresh installation for the next case of a table.
  void TearDownMatch() {
    log_token_.Reset();
    log_.clear();
    second_chances_total_ += second_chances_;
    second_chances_ = bowler_picks_ = 0;
    world_.LoadSceneNow(1);
    match_ = nullptr;
    source_ = nullptr;
  }

  template <typename T>
  T* FindComponent() {
    for (engine::SceneObject* root : world_.current_scene().roots()) {
      if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
  }

  static bool Shown(engine::SceneObject* o) { return o && o->active_in_hierarchy(); }
  static bool Shown(engine::Component* c) { return c && c->object().active_in_hierarchy(); }

  // Presses an active, interactable button; true if it clicked.
  static bool Press(engine::Button* b) { return b && b->object().active_in_hierarchy() && b->Click(); }

  // A button somewhere under `panel` whose object is named `name`.
  engine::Button* ButtonIn(engine::SceneObject* panel, const std::string& name) {
    if (!panel) return nullptr;
    for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>(true)) {
      if (b->object().name() == name) return b;
    }
    return nullptr;
  }
  engine::Button* ButtonNamed(const std::string& name) {
    for (engine::SceneObject* root : world_.current_scene().roots()) {
      if (engine::Button* b = ButtonIn(root, name)) return b;
    }
    return nullptr;
  }

  // One look at the screen: press whatever a person would press now. True if something was pressed.
  bool Act() {
    MatchManager& m = *match_;
    if (Shown(m._StartMatchSummaryBox)) return Press(ButtonNamed(names::kStart));
    if (Shown(m._TossBox)) return Press(ButtonNamed(driver_random_.Range(0, 2) == 0 ? names::kHeads : names::kTails));
    if (Shown(m._tossbox2)) {
      std::vector<engine::Button*> offered;
      for (engine::Button* b : {m._batBtn, m._bowlBtn}) {
        if (Shown(b)) offered.push_back(b);
      }
      if (!offered.empty()) return Press(offered[static_cast<std::size_t>(driver_random_.Range(0, static_cast<int>(offered.size())))]);
    }
    if (Press(m._introSkipBtn) || Press(m.TeamShowSkipBtn)) return true;
    if (RewardAdPanels* panels = RewardAdPanels::Instance; panels && Shown(panels->ExtraChancePanel)) {
      ++second_chances_;
      return Press(ButtonIn(panels->ExtraChancePanel, names::kNoThanks));
    }
    for (BowlingScoreCard* card : {m._bowlingScoreCard1, m._bowlingScoreCard2}) {
      if (!card || !Shown(card->_SelectBowlerGameObject)) continue;
      // The player picks a bowler: try the lines in a random order until the card takes one.
      std::vector<int> lines;
      for (int j = 0; j < static_cast<int>(card->_bowlers.size()); ++j) lines.push_back(j);
      for (std::size_t k = lines.size(); k > 1; --k) std::swap(lines[k - 1], lines[static_cast<std::size_t>(driver_random_.Range(0, static_cast<int>(k)))]);
      for (int j : lines) {
        if (!card->MayBowlNext(j)) continue;
        for (engine::Image* line : card->_bgLines) {
          const auto* entry = line ? line->object().GetComponent<bowlerSelectID>() : nullptr;
          if (!entry || entry->id != j) continue;
          if (Press(line->object().GetComponent<engine::Button>())) {
            ++bowler_picks_;
            return true;
          }
        }
      }
    }
    for (BattingScorecard* card : {m._battingScoreCard1, m._battingScoreCard2}) {
      if (card && card->showing && Shown(card->_panel)) return Press(ButtonIn(card->_panel, names::kCardClose));
    }
    if (Shown(m.InningSummaryBox)) return Press(ButtonIn(m.InningSummaryBox, names::kSummaryStart));
    return false;
  }

  // Plays until the result panel opens; false if it never does.
  bool PlayToResult(float max_seconds = 4000.0f) {
    return world_.RunUntil(
        [this] {
          Act();
          return Shown(match_->MatchEndBox);
        },
        max_seconds, kFrame);
  }

  struct names {
    static constexpr const char* kStart = "StartMatchBtn";
    static constexpr const char* kHeads = "HeadsBtn";
    static constexpr const char* kTails = "TailsBtn";
    static constexpr const char* kNoThanks = "NoThanksBtn";
    static constexpr const char* kCardClose = "CloseBtn";
    static constexpr const char* kSummaryStart = "StartSecondInningsBtn";
  };

  // The cards' own consistency, whatever the mode.
  void CheckCards(BattingScorecard& bat, BowlingScoreCard& bowl, int overs) {
    int runs = 0, wickets = 0;
    for (const BatsmanStats& s : bat._batsmanstats) {
      runs += s._runs;
      wickets += s._out ? 1 : 0;
    }
    EXPECT_EQ(bat.InningsTotal(), runs + bat.extras) << "total is the batsmen's runs plus extras";
    EXPECT_EQ(bat._wickets, wickets);
    EXPECT_LE(bat._wickets, 10);
    EXPECT_LE(bat.LegalBalls(), overs * 6);
    int bowled = 0, conceded = 0, taken = 0;
    for (const BowlerStats& s : bowl._bowlerstats) {
      EXPECT_LE(s._balls, BowlingScoreCard::kQuotaBalls) << "no bowler over his quota";
      bowled += s._balls;
      conceded += s._runs;
      taken += s._wickets;
    }
    EXPECT_EQ(bowled, bat.LegalBalls()) << "both cards count the same legal balls";
    EXPECT_LE(taken, bat._wickets) << "run-outs are nobody's wicket";
    EXPECT_LE(conceded, bat.InningsTotal());
  }

  // Six legal balls an over, one bowler an over, never the same bowler twice running.
  void CheckOvers(int innings) {
    std::vector<int> over_bowlers;
    int legal = 0;
    int bowler = -2;
    for (const BallLog& b : log_) {
      if (b.innings != innings) continue;
      if (legal % 6 == 0 && bowler == -2) bowler = b.bowler_row;
      EXPECT_EQ(b.bowler_row, bowler) << "innings " << innings << ": a bowler changed inside over " << legal / 6;
      if (!b.legal) continue;
      if (++legal % 6 == 0) {
        over_bowlers.push_back(bowler);
        bowler = -2;
      }
    }
    if (bowler != -2) over_bowlers.push_back(bowler);
    for (std::size_t k = 1; k < over_bowlers.size(); ++k) {
      EXPECT_NE(over_bowlers[k], over_bowlers[k - 1]) << "innings " << innings << ": over " << k << " by the same bowler";
    }
  }

  std::string WinText() const { return match_->_winScoreText ? match_->_winScoreText->text() : std::string(); }
  static int Stored(std::string_view key) { return engine::KeyValueStore::Instance().GetInt(key, 0); }

  GameData data_;
  engine::World world_;
  MatchManager* match_ = nullptr;
  ScriptedDeliverySource* source_ = nullptr;
  engine::Random driver_random_{1};
  engine::Subscription log_token_;
  std::vector<BallLog> log_;
  int coins_before_ = 0;
  int won_before_ = 0;
  int lost_before_ = 0;
  int second_chances_ = 0;
  int second_chances_total_ = 0;
  int bowler_picks_ = 0;
};

// Quick play and the tournament: toss, two innings, a winner by runs or wickets, the prize and the career keys.
TEST_F(WholeMatch, QuickPlayAndTournamentMatchesPlayToTheirResult) {
  const struct {
    int mode;
    int overs;
    std::uint64_t seed;
    int fixture;
  } cases[] = {{0, 2, 11, 0}, {0, 3, 12, 0}, {1, 2, 13, 3}, {1, 2, 14, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " seed " + std::to_string(c.seed));
    engine::Log::Capture quiet;
    AppController::matchPrize = 1000;
    AppController::_tournamentmatchID = c.fixture;
    Start(c.mode, c.overs, c.seed);
    ASSERT_TRUE(PlayToResult()) << "the result panel never opened";
    MatchManager& m = *match_;
    BattingScorecard& first = *m._battingScoreCard1;
    BattingScorecard& second = *m._battingScoreCard2;
    CheckCards(first, *m._bowlingScoreCard1, c.overs);
    CheckCards(second, *m._bowlingScoreCard2, c.overs);
    CheckOvers(1);
    CheckOvers(2);
    const int target = first.InningsTotal() + 1;
    // The chase stops at the ball that reaches the target.
    if (second.InningsTotal() >= target) {
      int total = 0;
      for (const BallLog& b : log_) {
        if (b.innings != 2) continue;
        EXPECT_LT(total, target) << "a ball was bowled after the target was reached";
        total += b.ball.RunsOfBall();
      }
    }
    const bool first_won = second.InningsTotal() < target;
    const std::string expected = first_won ? std::to_string(target - 1 - second.InningsTotal()) + " Runs"
                                           : std::to_string(10 - second._wickets) + " Wickets";
    EXPECT_EQ(WinText(), expected);
    const bool player_won = (first_won == m.batFirst);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), coins_before_ + (player_won ? 1000 : 0));
    EXPECT_EQ(Stored(PrefsKeys::mWon) - won_before_, player_won ? 1 : 0);
    EXPECT_EQ(Stored(PrefsKeys::mLost) - lost_before_, player_won ? 0 : 1);
    if (c.mode == 1) {
      EXPECT_EQ(Stored(PrefsKeys::TournamentResult_(c.fixture)), player_won ? 1 : 0);
      EXPECT_EQ(Stored(PrefsKeys::NextPlayId), c.fixture == 3 ? 5 : c.fixture + 1);
      EXPECT_EQ(Stored(PrefsKeys::semiPlayed), c.fixture == 3 && !player_won ? 1 : 0);
    }
    EXPECT_GT(source_->deliveries(), 0);
    TearDownMatch();
  }
}

// "BEAT YOUR BEST": one innings, the player bats, it ends at the first wicket or after five overs; always paid.
TEST_F(WholeMatch, BeatYourBestEndsAtTheFirstWicketAndKeepsTheBest) {
  for (std::uint64_t seed : {21u, 22u, 23u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Log::Capture quiet;
    AppController::matchPrize = 100;
    Start(2, 5, seed);
    ASSERT_TRUE(PlayToResult());
    BattingScorecard& card = *match_->_battingScoreCard1;
    CheckCards(card, *match_->_bowlingScoreCard1, 5);
    CheckOvers(1);
    EXPECT_LE(card._wickets, 1);
    EXPECT_TRUE(card._wickets == 1 || card.LegalBalls() == 30);
    EXPECT_EQ(match_->_team1.TeamID, AppController::T1) << "the player bats";
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), coins_before_ + 100);
    EXPECT_GE(Stored(PrefsKeys::ScoreToBeat), card.InningsTotal());
    EXPECT_EQ(Stored(PrefsKeys::BeatYourBestScore), card.InningsTotal());
    TearDownMatch();
  }
  EXPECT_GT(second_chances_total_, 0) << "the player's dismissals went through the second-chance offer";
}

// Challenges: one innings, judged against the challenge; the player bowls for wickets and restrictions.
TEST_F(WholeMatch, ChallengesAreJudgedAndUnlockTheNext) {
  for (int number : {0, 1, 4, 5}) {
    SCOPED_TRACE("challenge " + std::to_string(number));
    engine::Log::Capture quiet;
    ASSERT_TRUE(data_.challenges.ApplyToAppState(number));
    Start(4, AppController::overs, 40 + static_cast<std::uint64_t>(number));
    ASSERT_TRUE(PlayToResult());
    MatchManager& m = *match_;
    BattingScorecard& card = *m._battingScoreCard1;
    CheckCards(card, *m._bowlingScoreCard1, AppController::overs);
    CheckOvers(1);
    const int target = AppController::challengeTarget;
    const int fours = Stored(PrefsKeys::thisInning4);
    const int sixes = Stored(PrefsKeys::thisInning6);
    bool player_won = false;
    switch (AppController::_thisChallenge) {
      case challengeType::ScoreRuns: player_won = card.InningsTotal() >= target; break;
      case challengeType::HitBoundaries: player_won = fours + sixes >= target; break;
      case challengeType::HitSixes: player_won = sixes >= target; break;
      case challengeType::HitFours: player_won = fours >= target; break;
      case challengeType::TakeWickets: player_won = card._wickets >= target; break;
      case challengeType::RestrictRuns: player_won = card.InningsTotal() < target; break;
    }
    const bool player_bowls = AppController::_thisChallenge == challengeType::TakeWickets ||
                              AppController::_thisChallenge == challengeType::RestrictRuns;
    EXPECT_EQ(m._team1.TeamID, player_bowls ? AppController::T2 : AppController::T1);
    EXPECT_EQ(Shown(m.challengeWinBox), player_won);
    EXPECT_EQ(Shown(m.challengeLoseBox), !player_won);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), coins_before_ + (player_won ? static_cast<int>(AppController::matchPrize) : 0));
    if (player_won) {
      EXPECT_GE(Stored(PrefsKeys::challengesCompleted), number + 1);
    }
    if (player_bowls) {
      EXPECT_GT(bowler_picks_, 0) << "the player chose his bowlers";
    }
    TearDownMatch();
  }
}

}  // namespace
