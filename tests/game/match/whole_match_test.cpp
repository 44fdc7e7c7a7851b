// Whole matches, from the start panel to the result panel, in the scene the game builds, with the bowler, bat
// and fielders replaced by a scripted delivery source and a person replaced by a driver that presses what a
// person would press. Every match has a store and a world of its own, and is followed ball by ball against the
// rules of the game (ball_by_ball_checks.h); each test prints a table of its matches.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ball_by_ball_checks.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/simulated_ad_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/economy/currency_manager.h"
#include "game/economy/reward_ad_panels.h"
#include "game/match/match_manager.h"
#include "game/menus/challenge_table.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/match_scene.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "scripted_delivery_source.h"
#include "store_fixture.h"
#include "tests/support/frame_times.h"

namespace {

using Check = BallByBallChecks::Check;
using Mix = ScriptedDeliverySource::Mix;

struct Plan {
  int mode = GameMode::QuickPlay;
  int overs = 2;
  std::uint64_t seed = 1;
  int fixture = 0;     // tournament: the fixture played
  int challenge = -1;  // challenges: the challenge played (its overs replace `overs`)
  Mix mix = Mix::Usual;
};

std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string ModeName(int mode) {
  switch (mode) {
    case GameMode::QuickPlay: return "quick play";
    case GameMode::Tournament: return "tournament";
    case GameMode::BeatYourBest: return "beat your best";
    case GameMode::Challenge: return "challenge";
    default: return "mode " + std::to_string(mode);
  }
}

// One match: a fresh installation, a world with the game's scenes and a simulated advertising network (so the
// second-chance offer can be taken), the delivery source, the checks, and the driver.
class OneMatch {
 public:
  OneMatch(const GameData& data, const Plan& plan) : plan_(plan), installation_(plan.seed) {
    AppController::mode = plan.mode;
    AppController::overs = plan.overs;
    AppController::T1 = 2;
    AppController::T2 = 5;
    AppController::matchPrize = plan.mode == GameMode::BeatYourBest ? 100 : 1000;
    AppController::_tournamentmatchID = plan.fixture;
    if (plan.challenge >= 0 && !data.challenges.ApplyToAppState(plan.challenge)) {
      ADD_FAILURE() << "no challenge " << plan.challenge;
    }
    engine::SimulatedAdSettings ads;
    ads.initialize_delay = 0.1;
    ads.load_delay = 0.2;
    ads.show_duration = 0.5;
    world_.GetSystem<engine::PlatformSystem>().ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>(ads));
    RegisterGameScenes(world_, data);
    world_.LoadSceneNow(0);
    coins_before_ = CurrencyManager::instance->GetCoins();
    world_.LoadSceneNow(2);
    match_ = FindComponent<MatchManager>();
    if (!match_) return;
    // The scripted source answers every delivery: the real bowler, bat and field stand down.
    UseStandInDeliveries(world_);
    engine::SceneObject& stand_in = world_.CreateObject("delivery source");
    stand_in.AddComponent<ScriptedDeliverySource>(plan.seed, plan.mix);
    checks_ = &stand_in.AddComponent<BallByBallChecks>(*match_, log_, plan.mode == GameMode::BeatYourBest ? 1 : 10);
    driver_random_.Seed(plan.seed * 31 + 1);
    world_.FlushCreated();
  }

  // Plays until the result panel opens, then lets the last shows start; false if the panel never opens.
  bool Play(float max_seconds = 4000.0f) {
    if (!match_) return false;
    const bool ended = world_.RunUntil(
        [this] {
          Act();
          return Shown(match_->MatchEndBox);
        },
        max_seconds, kAutopilotStep);
    world_.RunFrames(60, kAutopilotStep);
    checks_->Finish();
    return ended;
  }

  MatchManager& match() { return *match_; }
  const BallByBallChecks& checks() const { return *checks_; }
  const Plan& plan() const { return plan_; }
  int coins_before() const { return coins_before_; }
  int offers() const { return offers_; }
  int chances_taken() const { return chances_taken_; }
  int bowler_picks() const { return bowler_picks_; }
  std::string WinText() const { return match_->_winScoreText ? match_->_winScoreText->text() : std::string(); }
  static int Stored(std::string_view key) { return engine::KeyValueStore::Instance().GetInt(key, 0); }

  // Every check passed, or the first findings of each that did not.
  void ExpectRulesKept() const {
    constexpr int kShown = 4;
    for (int k = 0; k < BallByBallChecks::kChecks; ++k) {
      const auto check = static_cast<Check>(k);
      std::string shown;
      int n = 0;
      for (const BallByBallChecks::Finding& f : checks_->findings()) {
        if (f.check == check && n++ < kShown) shown += "\n  " + f.text;
      }
      if (n > kShown) shown += "\n  ... and " + std::to_string(n - kShown) + " more";
      EXPECT_EQ(n, 0) << BallByBallChecks::Name(check) << ":" << shown;
    }
  }

  // The cards' own consistency at the end, whatever the mode.
  static void ExpectCardsAgree(const BattingScorecard& bat, const BowlingScoreCard& bowl, int overs) {
    int runs = 0;
    int wickets = 0;
    for (const BatsmanStats& s : bat._batsmanstats) {
      runs += s._runs;
      wickets += s._out ? 1 : 0;
    }
    EXPECT_EQ(bat.InningsTotal(), runs + bat.extras) << "total is the batsmen's runs plus extras";
    EXPECT_EQ(bat._wickets, wickets);
    EXPECT_LE(bat._wickets, 10);
    EXPECT_LE(bat.LegalBalls(), overs * 6);
    int taken = 0;
    for (const BowlerStats& s : bowl._bowlerstats) {
      EXPECT_LE(s._balls, BowlingScoreCard::kQuotaBalls) << "no bowler over his quota";
      taken += s._wickets;
    }
    EXPECT_LE(taken, bat._wickets) << "run-outs are nobody's wicket";
  }

  // One line of the table.
  std::string Row() const {
    std::string line = Pad(ModeName(plan_.mode), 15) + Pad(std::to_string(plan_.seed), 6) +
                       Pad(std::to_string(match_->TotalOvers), 6);
    for (std::size_t i = 0; i < 2; ++i) {
      std::string cell = "-";
      if (i < checks_->innings().size()) {
        const BallByBallChecks::Innings& in = checks_->innings()[i];
        cell = std::to_string(in.total) + "-" + std::to_string(in.wickets) + " (" + std::to_string(in.legal / 6) +
               "." + std::to_string(in.legal % 6) + ")";
      }
      line += Pad(cell, 14);
    }
    for (int k = 0; k < BallByBallChecks::kChecks; ++k) {
      const int n = checks_->Count(static_cast<Check>(k));
      line += Pad(n == 0 ? "ok" : "FAIL x" + std::to_string(n), 12);
    }
    return line;
  }
  static std::string Header() {
    std::string line = Pad("mode", 15) + Pad("seed", 6) + Pad("overs", 6) + Pad("innings 1", 14) +
                       Pad("innings 2", 14);
    for (int k = 0; k < BallByBallChecks::kChecks; ++k) line += Pad(BallByBallChecks::Name(static_cast<Check>(k)), 12);
    return line;
  }

 private:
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
  static engine::Button* ButtonIn(engine::SceneObject* panel, const std::string& name) {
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

  // The second-chance offer: half the time the player watches the advertisement; if none comes within a few
  // seconds he gives up and declines.
  bool AnswerOffer(engine::SceneObject* panel) {
    const double now = world_.time().unscaled_time;
    if (!offer_open_) {
      offer_open_ = true;
      ++offers_;
      watching_since_ = -1.0;
      if (driver_random_.Range(0, 2) == 0 && Press(ButtonIn(panel, names::kWatch))) {
        watching_since_ = now;
        return true;
      }
    } else if (watching_since_ >= 0.0 && now - watching_since_ < 3.0) {
      return false;
    }
    watching_since_ = -1.0;
    return Press(ButtonIn(panel, names::kNoThanks));
  }

  // One look at the screen: press whatever a person would press now. True if something was pressed.
  bool Act() {
    MatchManager& m = *match_;
    RewardAdPanels* panels = RewardAdPanels::Instance;
    const bool offer_shown = panels && Shown(panels->ExtraChancePanel);
    if (offer_open_ && !offer_shown) {
      offer_open_ = false;
      if (watching_since_ >= 0.0) ++chances_taken_;  // the advertisement was watched and the offer closed
    }
    if (offer_shown) return AnswerOffer(panels->ExtraChancePanel);
    if (Shown(m._StartMatchSummaryBox)) return Press(ButtonNamed(names::kStart));
    if (Shown(m._TossBox)) return Press(ButtonNamed(driver_random_.Range(0, 2) == 0 ? names::kHeads : names::kTails));
    if (Shown(m._tossbox2)) {
      std::vector<engine::Button*> offered;
      for (engine::Button* b : {m._batBtn, m._bowlBtn}) {
        if (Shown(b)) offered.push_back(b);
      }
      if (!offered.empty()) {
        return Press(offered[static_cast<std::size_t>(driver_random_.Range(0, static_cast<int>(offered.size())))]);
      }
    }
    if (Press(m._introSkipBtn) || Press(m.TeamShowSkipBtn)) return true;
    for (BowlingScoreCard* card : {m._bowlingScoreCard1, m._bowlingScoreCard2}) {
      if (!card || !Shown(card->_SelectBowlerGameObject)) continue;
      // The player picks a bowler: try the lines in a random order until the card takes one.
      std::vector<int> lines;
      for (int j = 0; j < static_cast<int>(card->_bowlers.size()); ++j) lines.push_back(j);
      for (std::size_t k = lines.size(); k > 1; --k) {
        std::swap(lines[k - 1], lines[static_cast<std::size_t>(driver_random_.Range(0, static_cast<int>(k)))]);
      }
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

  struct names {
    static constexpr const char* kStart = "StartMatchBtn";
    static constexpr const char* kHeads = "HeadsBtn";
    static constexpr const char* kTails = "TailsBtn";
    static constexpr const char* kWatch = "WatchBtn";
    static constexpr const char* kNoThanks = "NoThanksBtn";
    static constexpr const char* kCardClose = "CloseBtn";
    static constexpr const char* kSummaryStart = "StartSecondInningsBtn";
  };

  Plan plan_;
  FreshInstallation installation_;  // first in, last out: the world below flushes into it as it goes
  engine::Log::Capture log_;
  engine::World world_;
  MatchManager* match_ = nullptr;
  BallByBallChecks* checks_ = nullptr;
  engine::Random driver_random_{1};
  int coins_before_ = 0;
  int offers_ = 0;
  int chances_taken_ = 0;
  int bowler_picks_ = 0;
  bool offer_open_ = false;
  double watching_since_ = -1.0;  // when the player started watching for his second chance; -1 not watching
};

class WholeMatch : public ::testing::Test {
 protected:
  WholeMatch() : data_(LoadGameData(VELMORA_SOURCE_ASSETS)) {}
  ~WholeMatch() override {
    std::printf("%s\n", OneMatch::Header().c_str());
    for (const std::string& row : table_) std::printf("%s\n", row.c_str());
  }

  // Plays one match of a table and hands it to `judge`; the match is gone (store, directory, world) after.
  template <typename Judge>
  void PlayCase(const Plan& plan, Judge judge) {
    SCOPED_TRACE(ModeName(plan.mode) + " seed " + std::to_string(plan.seed) +
                 (plan.challenge >= 0 ? " challenge " + std::to_string(plan.challenge) : ""));
    OneMatch match(data_, plan);
    ASSERT_TRUE(match.Play()) << "the result panel never opened";
    match.ExpectRulesKept();
    judge(match);
    table_.push_back(match.Row());
  }

  GameData data_;
  std::vector<std::string> table_;
};

// Quick play and the tournament: toss, two innings, a winner by runs or wickets, the prize and the career keys.
TEST_F(WholeMatch, QuickPlayAndTournamentMatchesPlayToTheirResult) {
  const Plan plans[] = {
      {GameMode::QuickPlay, 2, 11}, {GameMode::QuickPlay, 3, 12}, {GameMode::QuickPlay, 2, 15},
      {GameMode::QuickPlay, 3, 16}, {GameMode::Tournament, 2, 13, 3}, {GameMode::Tournament, 2, 14, 1},
      {GameMode::Tournament, 3, 17, 5}, {GameMode::Tournament, 2, 18, 3},
  };
  for (const Plan& plan : plans) {
    PlayCase(plan, [&](OneMatch& one) {
      MatchManager& m = one.match();
      BattingScorecard& first = *m._battingScoreCard1;
      BattingScorecard& second = *m._battingScoreCard2;
      OneMatch::ExpectCardsAgree(first, *m._bowlingScoreCard1, plan.overs);
      OneMatch::ExpectCardsAgree(second, *m._bowlingScoreCard2, plan.overs);
      ASSERT_EQ(one.checks().innings().size(), 2u);
      const int target = first.InningsTotal() + 1;
      const bool first_won = second.InningsTotal() < target;
      const std::string expected = first_won ? std::to_string(target - 1 - second.InningsTotal()) + " Runs"
                                             : std::to_string(10 - second._wickets) + " Wickets";
      EXPECT_EQ(one.WinText(), expected);
      const bool player_won = (first_won == m.batFirst);
      EXPECT_EQ(CurrencyManager::instance->GetCoins(), one.coins_before() + (player_won ? 1000 : 0));
      EXPECT_EQ(OneMatch::Stored(PrefsKeys::mWon), player_won ? 1 : 0);
      EXPECT_EQ(OneMatch::Stored(PrefsKeys::mLost), player_won ? 0 : 1);
      if (plan.mode == GameMode::Tournament) {
        EXPECT_EQ(OneMatch::Stored(PrefsKeys::TournamentResult_(plan.fixture)), player_won ? 1 : 0);
        EXPECT_EQ(OneMatch::Stored(PrefsKeys::NextPlayId), plan.fixture == 3 ? 5 : plan.fixture + 1);
        EXPECT_EQ(OneMatch::Stored(PrefsKeys::semiPlayed), plan.fixture == 3 && !player_won ? 1 : 0);
      }
    });
  }
}

// A first innings all out in mid-over: the end of the second innings' first over is the one over end at which
// the batsmen keep their ends; at every other one they change.
TEST_F(WholeMatch, AfterAFirstInningsAllOutInMidOverTheEndsStayOnceAtTheFirstOverOfTheChase) {
  for (std::uint64_t seed : {101u, 105u, 109u}) {
    PlayCase({GameMode::QuickPlay, 4, seed, 0, -1, Mix::Collapse}, [](OneMatch& one) {
      ASSERT_EQ(one.checks().innings().size(), 2u);
      const BallByBallChecks::Innings& first = one.checks().innings()[0];
      EXPECT_EQ(first.wickets, 10);
      EXPECT_NE(first.legal % 6, 0) << "all out in mid-over";
      EXPECT_EQ(one.checks().kept_ends_checked(), 1) << "the chase went past its first over";
      EXPECT_GT(one.checks().over_ends_checked(), 1);
    });
  }
}

// A team mark (50, 100) reached on an innings' last ball is celebrated like any other: on the first innings'
// last over and on a chase's winning ball or last over.
TEST_F(WholeMatch, TeamMarksAreCelebratedOnAnInningsLastBallToo) {
  const struct {
    std::uint64_t seed;
    int innings;  // whose last ball reaches a mark
  } cases[] = {{123, 1}, {127, 1}, {102, 2}, {110, 2}};
  for (const auto& c : cases) {
    PlayCase({GameMode::QuickPlay, 3, c.seed, 0, -1, Mix::Slog}, [&](OneMatch& one) {
      ASSERT_EQ(one.checks().innings().size(), 2u);
      EXPECT_TRUE(one.checks().innings()[static_cast<std::size_t>(c.innings - 1)].MarkOnLastBall())
          << "innings " << c.innings << " reaches a mark on its last ball";
    });
  }
}

// "BEAT YOUR BEST": one innings, the player bats, it ends at the first wicket or after five overs; always paid.
// The player's dismissals go through the second-chance offer, which he sometimes takes.
TEST_F(WholeMatch, BeatYourBestEndsAtTheFirstWicketAndKeepsTheBest) {
  int offers = 0;
  int taken = 0;
  for (std::uint64_t seed : {21u, 22u, 23u, 24u}) {
    PlayCase({GameMode::BeatYourBest, 5, seed}, [&](OneMatch& one) {
      BattingScorecard& card = *one.match()._battingScoreCard1;
      OneMatch::ExpectCardsAgree(card, *one.match()._bowlingScoreCard1, 5);
      EXPECT_LE(card._wickets, 1);
      EXPECT_TRUE(card._wickets == 1 || card.LegalBalls() == 30);
      EXPECT_EQ(one.match()._team1.TeamID, AppController::T1) << "the player bats";
      EXPECT_EQ(CurrencyManager::instance->GetCoins(), one.coins_before() + 100);
      EXPECT_GE(OneMatch::Stored(PrefsKeys::ScoreToBeat), card.InningsTotal());
      EXPECT_EQ(OneMatch::Stored(PrefsKeys::BeatYourBestScore), card.InningsTotal());
      offers += one.offers();
      taken += one.chances_taken();
    });
  }
  EXPECT_GT(offers, 0) << "the player's dismissals went through the second-chance offer";
  EXPECT_GT(taken, 0) << "and he took a second chance";
}

// Challenges: one innings, judged against the challenge; the player bowls for wickets and restrictions.
TEST_F(WholeMatch, ChallengesAreJudgedAndUnlockTheNext) {
  for (int number : {0, 1, 3, 6, 7}) {
    PlayCase({GameMode::Challenge, 0, 40 + static_cast<std::uint64_t>(number), 0, number}, [&](OneMatch& one) {
      MatchManager& m = one.match();
      BattingScorecard& card = *m._battingScoreCard1;
      OneMatch::ExpectCardsAgree(card, *m._bowlingScoreCard1, AppController::overs);
      const int target = AppController::challengeTarget;
      const int fours = OneMatch::Stored(PrefsKeys::thisInning4);
      const int sixes = OneMatch::Stored(PrefsKeys::thisInning6);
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
      EXPECT_EQ(m.challengeWinBox && m.challengeWinBox->active_in_hierarchy(), player_won);
      EXPECT_EQ(m.challengeLoseBox && m.challengeLoseBox->active_in_hierarchy(), !player_won);
      EXPECT_EQ(CurrencyManager::instance->GetCoins(),
                one.coins_before() + (player_won ? static_cast<int>(AppController::matchPrize) : 0));
      if (player_won) {
        EXPECT_GE(OneMatch::Stored(PrefsKeys::challengesCompleted), number + 1);
      }
      if (player_bowls) {
        EXPECT_GT(one.bowler_picks(), 0) << "the player chose his bowlers";
      }
    });
  }
}

}  // namespace
