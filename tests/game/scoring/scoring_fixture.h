#pragma once
// The smallest match the scorers can play in: two teams in the registry, the two batsmen and the bowler, both
// batting and both bowling cards, the scoring manager, and a stand-in for the match controller that starts
// innings and answers their end as the controller does (the controller itself is tested with the match).
// Every test gets a fresh store in a fresh directory and the process-wide values at their start.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/hit_distance.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/core/teams.h"
#include "game/delivery/bowler.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/match/match_manager.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_card_manager.h"
#include "game/match/process_values.h"
#include "tests/support/frame_times.h"

namespace scoring_test {

// ---- ball records as the ball hands them over (runs run still apart from _ScoreToAdd) ----
inline BallData Dot() { return BallData{}; }
inline BallData Running(int runs) {
  BallData d;
  d.hitbyBat = true;
  d.runningScore = runs;
  return d;
}
inline BallData Boundary(int runs) {
  BallData d;
  d.hitbyBat = true;
  d.hitbyBoundry = true;
  d._ScoreToAdd = runs;
  return d;
}
inline BallData Bowled() {
  BallData d;
  d.hitByWicket = true;
  return d;
}
inline BallData Caught() {
  BallData d;
  d.hitbyBat = true;
  d.ballcaught = true;
  return d;
}
inline BallData LegBefore() {
  BallData d;
  d.LegBeforeWicket = true;
  return d;
}
inline BallData RunOutAfter(int runs) {
  BallData d = Running(runs);
  d.runOut = true;
  return d;
}
// A boundary the bat never touched.
inline BallData Byes(int runs) {
  BallData d;
  d.hitbyBoundry = true;
  d._ScoreToAdd = runs;
  return d;
}
inline BallData TouchedWide() {
  BallData d;
  d._wideball = true;
  d.hitbyBat = true;
  d._ScoreToAdd = 1;
  return d;
}
// The same ball off a no-ball: the extra run is in the record from the start.
inline BallData OffANoBall(BallData d) {
  d._noBall = true;
  d._ScoreToAdd += 1;
  return d;
}
inline BallData WideWithRun() {
  BallData d;
  d._wideball = true;
  d._ScoreToAdd = 1;
  d.runningScore = 1;
  return d;
}

// Players "<prefix>0".."<prefix>10"; roles by row.
inline Team MakeTeam(int id, const std::string& prefix, const std::vector<playerRole>& roles) {
  Team team;
  team.TeamID = id;
  team._teamName = prefix;
  team._teamFullName = prefix + " XI";
  team._flag = std::make_shared<const engine::Sprite>(engine::Sprite{prefix + "/flag"});
  team._logo = std::make_shared<const engine::Sprite>(engine::Sprite{prefix + "/logo"});
  for (int k = 0; k < Team::kElevenSize; ++k) {
    PlayerStats& p = *team._players[static_cast<std::size_t>(k)];
    p._playerName = prefix + std::to_string(k);
    p.TeamID = id;
    p._playerRole = k < static_cast<int>(roles.size()) ? roles[static_cast<std::size_t>(k)] : playerRole::Batsman;
  }
  return team;
}

// Five batsmen, a keeper, an all-rounder and four bowlers: rows 6..10 bowl.
inline std::vector<playerRole> UsualRoles() {
  using R = playerRole;
  return {R::Batsman,    R::Batsman, R::Batsman, R::Batsman, R::Batsman, R::WicketKeeper,
          R::AllRounder, R::Bowler,  R::Bowler,  R::Bowler,  R::Bowler};
}

class FreshStore : public ::testing::Test {
 protected:
  FreshStore() {
    std::string pattern = ::testing::TempDir() + "velmora-scoring-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
    engine::KeyValueStore::ResetInstance(dir_ / "progress.db");
    ResetProcessValues();
    engine::Random::Global().Seed(11);
  }
  ~FreshStore() override {
    ResetProcessValues();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static engine::KeyValueStore& store() { return engine::KeyValueStore::Instance(); }
  static int Stored(std::string_view key) { return store().GetInt(key, 0); }

 private:
  std::filesystem::path dir_;
};

// A world with the registry and both teams; team 0 is the player's (T1), team 1 the computer's.
class ScoringWorld : public FreshStore {
 protected:
  ScoringWorld() { AddTeams(MakeTeam(0, "H", UsualRoles()), MakeTeam(1, "A", UsualRoles())); }

  void AddTeams(Team home, Team away) {
    if (!teams_) teams_ = &world.CreateObject("teams").AddComponent<Teams>();
    teams_->_teams = {std::move(home), std::move(away)};
    world.FlushCreated();
  }
  engine::Text* NewText(const std::string& name) { return &world.CreateObject(name).AddComponent<engine::Text>(); }
  std::vector<engine::Text*> NewTexts(const std::string& name, int n) {
    std::vector<engine::Text*> out;
    for (int i = 0; i < n; ++i) out.push_back(NewText(name + std::to_string(i)));
    return out;
  }
  void Frames(int n) { world.RunFrames(n, kFrame); }
  void Seconds(float s) { world.RunFrames(static_cast<int>(s / kFrame + 0.5f), kFrame); }

  engine::World world;
  Teams* teams_ = nullptr;
};

// The whole scoring side of a match, with the controller's part played by the fixture.
class MatchRig : public ScoringWorld {
 protected:
  MatchRig() {
    batsman1 = &world.CreateObject("batsman 1").AddComponent<BatsmanController>();
    batsman2 = &world.CreateObject("batsman 2").AddComponent<BatsmanController>();
    bowler = &world.CreateObject("bowler").AddComponent<Bowler>();
    for (int i = 0; i < 2; ++i) {
      bat[i] = &world.CreateObject("batting card " + std::to_string(i + 1)).AddComponent<BattingScorecard>();
      bowl[i] = &world.CreateObject("bowling card " + std::to_string(i + 1)).AddComponent<BowlingScoreCard>();
      bat[i]->id = bowl[i]->id = i + 1;
      bat[i]->_batsman1 = batsman1;
      bat[i]->_batsman2 = batsman2;
      bat[i]->_bowlingScorecard = bowl[i];
      bowl[i]->_bowler = &bowler->object();
    }
    scm = &world.CreateObject("score card manager").AddComponent<ScoreCardManager>();
    scm->_battingScoreCard1 = bat[0];
    scm->_battingScoreCard2 = bat[1];
    world.FlushCreated();

    subscriptions_.push_back(BowlingUiManager::OnNewBall.Subscribe([this] { ++new_balls; }));
    subscriptions_.push_back(BowlingScoreCard::OnNewOverEvent.Subscribe([this] { ++new_overs; }));
    subscriptions_.push_back(MatchManager::OnInningFinished.Subscribe([this] { EndInning(); }));
    subscriptions_.push_back(
        ScoreCardManager::OnHitEvent.Subscribe([this](cricketeventType type, float) { events.push_back(type); }));
  }

  // Team 0 bats first unless told otherwise; cards filled as the controller's intro does.
  void StartMatch(int overs, int first_batting = 0) {
    total_overs = overs;
    first_ = first_batting;
    bat[0]->ApplyTeam(first_);
    bat[1]->ApplyTeam(1 - first_);
    bowl[0]->ApplyTeam(1 - first_);
    bowl[1]->ApplyTeam(first_);
    StartInning(1);
  }
  void StartInning(int i) {
    MatchManager::FirstOver = 0;
    MatchManager::InningCompleted = false;
    const int batting = i == 1 ? first_ : 1 - first_;
    MatchManager::_1stTeamBat = batting == AppController::T1;
    scm->_team = *teams_->FindTeam(batting);
    bat[i - 1]->SendOpeners();
    bowl[i - 1]->SendFirstBowler();
    scm->tOvers = total_overs;
    scm->ResetInnings();
  }
  // What the controller does at an innings end, for the modes these tests play.
  void EndInning() {
    ++innings_ended;
    MatchManager::InningCompleted = true;
    if (AppController::mode == GameMode::BeatYourBest || AppController::mode == GameMode::Challenge) return;
    const int n = MatchManager::_inning;
    MatchManager::_inning = n + 1;
    if (n == 1) {
      scm->_targetScore = bat[0]->InningsTotal() + 1;
      scm->chasing = true;
    } else {
      MatchManager::_bMatchEnd = true;
    }
  }

  // One delivery: the run-up, the hand-off of the finished ball and its outcome event, as the ball raises them.
  void Bowl(BallData d) {
    bowler->_bowlerReady = false;
    BowlingUiManager::NoBall = d._noBall;
    ScoreCardManager::Onballfinished(d);
    ScoreCardManager::AddScore(d._ScoreToAdd, d._groundHitDistance);
    if (d._noBall) {
      ScoreCardManager::NoBall();
      ScoreCardManager::NotOut();
    } else if (d.hitByWicket || d.ballcaught || d.LegBeforeWicket) {
      ScoreCardManager::Out();
    } else if (d._wideball && !d.hitbyBat) {
      ScoreCardManager::WideBall();
    }
    BowlingUiManager::NoBall = false;
  }
  // Runs until the next delivery is announced or the innings ends; false if neither happens in time.
  bool AwaitNext(float max_seconds = 60.0f) {
    const int balls = new_balls;
    const int ended = innings_ended;
    return world.RunUntil([&] { return new_balls > balls || innings_ended > ended; }, max_seconds, kFrame);
  }
  // Bowls the ball and waits for what follows it.
  void Play(BallData d) {
    Bowl(d);
    ASSERT_TRUE(AwaitNext()) << "the after-ball sequence never moved on";
    Frames(2);  // the over end and a change of ends settle on the next steps
  }

  BatsmanController* batsman1 = nullptr;
  BatsmanController* batsman2 = nullptr;
  Bowler* bowler = nullptr;
  BattingScorecard* bat[2] = {nullptr, nullptr};
  BowlingScoreCard* bowl[2] = {nullptr, nullptr};
  ScoreCardManager* scm = nullptr;
  int total_overs = 1;
  int new_balls = 0;
  int new_overs = 0;
  int innings_ended = 0;
  std::vector<cricketeventType> events;

 private:
  int first_ = 0;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace scoring_test
