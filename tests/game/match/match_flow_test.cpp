// Set-up, the choice of who bats, the intro's timing, the innings and the summary, and the controls that
// leave the scene.
#include <gtest/gtest.h>

#include <set>

#include "match_rig.h"
#include "store_fixture.h"

namespace {

using Flow = FreshInstall;

// Takes a MatchManager scene through its life on simulated frames, from set-up to the controls
// that leave it. A test writes the player's choices into AppController's statics, builds a
// MatchRig and calls Start, which turns them into teams, titles and grounds; it then calls the
// controller's methods as the buttons would and steps the world by kFrame. The statics outlive a
// rig, so what set-up depends on is written before each Start. SkipIntro is the shared short cut
// from the choice of who bats to the start of play. Timed checks look just before and just after
// the moment they pin down.
TEST_F(Flow, SetUpTitlesTheModeAndKeepsThePlayersTeamInSlotOne) {
  struct Case {
    int mode;
    int fixture;
    challengeType kind;
    const char* title;
    const char* challenge_line;  // nullptr: the challenge box stays hidden
  };
  const Case cases[] = {
      {GameMode::QuickPlay, 0, challengeType::ScoreRuns, "QUICK PLAY", nullptr},
      {GameMode::Tournament, 1, challengeType::ScoreRuns, "GROUP STAGE", nullptr},
      {GameMode::Tournament, 3, challengeType::ScoreRuns, "Semi Final", nullptr},
      {GameMode::Tournament, 5, challengeType::ScoreRuns, "GRAND FINAL", nullptr},
      {GameMode::BeatYourBest, 0, challengeType::ScoreRuns, "BEAT YOUR BEST", nullptr},
      {GameMode::Challenge, 0, challengeType::ScoreRuns, "CHALLENGE 8", "Score 30 Runs in 3 overs"},
      {GameMode::Challenge, 0, challengeType::HitBoundaries, "CHALLENGE 8", "Hit 30 Boundaries in 3 overs"},
      {GameMode::Challenge, 0, challengeType::RestrictRuns, "CHALLENGE 8",
       "Restrict Opponents Within 30 Runs in 3 overs"},
      {GameMode::Challenge, 0, challengeType::TakeWickets, "CHALLENGE 8", "Take 30 Wickets in 3 overs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    AppController::mode = c.mode;
    AppController::_tournamentmatchID = c.fixture;
    AppController::_thisChallenge = c.kind;
    // Challenges count from 0 and titles from 1, so index 7 reads CHALLENGE 8.
    AppController::challenge = 7;
    AppController::challengeTarget = 30;
    AppController::overs = 3;
    // The player's team has the higher id on purpose: slot one must follow T1 and not the order of
    // the registry.
    AppController::T1 = 2;
    AppController::T2 = 0;
    AppController::stadium = 1;
    AppController::pitch = 1;
    // Left as if a finished match had gone before. Set-up has to bring these statics back to 1 and
    // false, or the new match would begin already ended.
    MatchManager::_inning = 3;
    MatchManager::_bMatchEnd = true;
    MatchRig rig;
    rig.Start();
    MatchManager& m = *rig.mm;
    EXPECT_EQ(m._modeNameText->text(), c.title);
    EXPECT_EQ(m._modeNameText2->text(), c.title);
    EXPECT_EQ(MatchRig::Shown(m._beatYourBestGameScreen), c.mode == GameMode::BeatYourBest);
    EXPECT_EQ(MatchRig::Shown(m.ChallengBox), c.challenge_line != nullptr);
    if (c.challenge_line) {
      EXPECT_EQ(m.ChallengeText->text(), c.challenge_line);
    }
    EXPECT_EQ(MatchManager::_inning, 1);
    EXPECT_FALSE(MatchManager::_bMatchEnd);
    EXPECT_TRUE(MatchRig::Shown(m._StartMatchSummaryBox));
    EXPECT_EQ(m._teamColor1, MatchRig::kColors[2]);
    EXPECT_EQ(m._teamColor2, MatchRig::kColors[0]);
    EXPECT_EQ(m._team1GlowImg[0]->color(), MatchRig::kColors[2]);
    EXPECT_EQ(m._batTeamCaptain->sprite()->name, "captain/Corvel");
    EXPECT_EQ(m._bowlTeamCaptain->sprite()->name, "captain/Aldria");
    EXPECT_EQ(m._flag1->sprite()->name, "flag/Corvel");
    EXPECT_EQ(m._MatchIntroteamName2Text->text(), "Aldria");
    EXPECT_EQ(m._MatchIntrototalOversText->text(), "3 OVERS");
    EXPECT_TRUE(MatchRig::Shown(m._stadium[1]));
    EXPECT_FALSE(MatchRig::Shown(m._stadium[0]));
    EXPECT_EQ(m._pitchMaterials, (std::vector<std::string>{"pitch/green", "ground/green"}));
    EXPECT_EQ(m.squad1->_t.TeamID, 2);
    EXPECT_EQ(m.squad2->_t.TeamID, 0);
    // The intro shows the player marked captain (slot 3 in the rig's data), as the cards and the sheets do.
    EXPECT_EQ(m._captain1->_playerStats->_playerName, "Corvel 3");
    EXPECT_EQ(m._captain2->_playerStats->_playerName, "Aldria 3");
  }
}

TEST_F(Flow, AStadiumOrTeamOutsideTheDataFallsBackInsteadOfFailing) {
  AppController::stadium = 9;
  AppController::pitch = -1;
  AppController::T2 = 7;
  MatchRig rig;
  rig.Start();
  EXPECT_TRUE(MatchRig::Shown(rig.mm->_stadium[0]));
  EXPECT_EQ(rig.mm->_pitchMaterials[0], "pitch/dry");
  EXPECT_EQ(rig.mm->_team2.TeamID, 7);
  EXPECT_TRUE(rig.log.Contains("team 7 is not in the team registry"));
  // The cards and the squad sheet show the same stand-in as the controller.
  ASSERT_TRUE(rig.mm->squad2 && rig.mm->_battingScoreCard2);
  rig.mm->_battingScoreCard2->ApplyTeam(7);
  // The card and the squad sheet are different types; the casts to their common base let one list
  // hold both.
  for (const TeamSheet* sheet : {static_cast<const TeamSheet*>(rig.mm->_battingScoreCard2),
                                 static_cast<const TeamSheet*>(rig.mm->squad2)}) {
    EXPECT_EQ(sheet->_t.TeamID, 7);
    EXPECT_EQ(sheet->_t._teamFullName, rig.mm->_team2._teamFullName);
  }
}

// SetTeams answers false and leaves both ids as they were when the two are equal. A pair written
// straight into the statics is caught later, by set-up.
TEST_F(Flow, TheSameTeamOnBothSidesIsRefused) {
  AppController::T1 = 2;
  AppController::T2 = 0;
  EXPECT_FALSE(AppController::SetTeams(1, 1));
  EXPECT_EQ(AppController::T1, 2);
  EXPECT_EQ(AppController::T2, 0);
  EXPECT_TRUE(AppController::SetTeams(1, 2));

  // Written around SetTeams, the match still gives the computer a team of its own.
  AppController::T1 = AppController::T2 = 2;
  MatchRig rig;
  rig.Start();
  EXPECT_NE(rig.mm->_team1.TeamID, rig.mm->_team2.TeamID);
  // The player's choice stands, and it is the computer's side that moves.
  EXPECT_EQ(AppController::T1, 2);
  EXPECT_NE(AppController::T2, 2);
}

// Who bats first without a toss: the player, except in the two bowling challenges.
TEST_F(Flow, ModesWithoutATossDecideWhoBats) {
  struct Case {
    int mode;
    challengeType kind;
    bool player_bats;
  };
  // The two bowling kinds are the only ones that put the computer in to bat. The first row uses
  // one of them outside a challenge, where it must have no effect.
  const Case cases[] = {
      {GameMode::BeatYourBest, challengeType::TakeWickets, true},  // the kind means nothing outside challenges
      {GameMode::Challenge, challengeType::ScoreRuns, true},
      {GameMode::Challenge, challengeType::HitBoundaries, true},
      {GameMode::Challenge, challengeType::HitSixes, true},
      {GameMode::Challenge, challengeType::HitFours, true},
      {GameMode::Challenge, challengeType::TakeWickets, false},
      {GameMode::Challenge, challengeType::RestrictRuns, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << static_cast<int>(c.kind));
    AppController::mode = c.mode;
    AppController::_thisChallenge = c.kind;
    AppController::T1 = 1;
    AppController::T2 = 2;
    MatchRig rig;
    rig.Start();
    rig.mm->StartMatch();
    EXPECT_FALSE(MatchRig::Shown(rig.mm->_StartMatchSummaryBox));
    // The toss is started by a delayed call under this name, so nothing pending means that none
    // was scheduled.
    EXPECT_FALSE(rig.mm->IsInvoking("TurnOnTossUi"));
    EXPECT_EQ(rig.mm->batFirst, c.player_bats);
    // After the decision _team1 is the side that bats first, not the player's. With T1 = 1 and T2
    // = 2, a player who bowls leaves 2 in _team1 and 1 in _team2.
    EXPECT_EQ(rig.mm->_team1.TeamID, c.player_bats ? 1 : 2);
    EXPECT_EQ(rig.mm->_team2.TeamID, c.player_bats ? 2 : 1);
    // No bat-first or bowl-first line in a one-innings mode.
    EXPECT_EQ(rig.LastLine(), "");
    // Long enough for a toss started late to show itself.
    rig.Run(3.0f);
    EXPECT_FALSE(MatchRig::Shown(rig.mm->_tossINtro));
    EXPECT_FALSE(MatchRig::Shown(rig.mm->_TossBox));
  }
}

TEST_F(Flow, QuickPlayTossesAndAnnouncesTheChoice) {
  MatchRig rig;
  rig.Start();
  rig.mm->StartMatch();
  EXPECT_EQ(rig.LastLine(), "tossStart");
  EXPECT_TRUE(MatchRig::Shown(rig.mm->_tossINtro));
  // Chosen directly, without waiting for the toss to play out: the choice itself sets batFirst and
  // announces the line.
  rig.mm->ChooseBowling();
  EXPECT_EQ(rig.LastLine(), "bowlFirst");
  EXPECT_FALSE(rig.mm->batFirst);
}

// Runs the intro to its end with both skip controls, at the first frame each is offered.
void SkipIntro(MatchRig& rig) {
  // A failed ASSERT leaves only this helper, and the calling test goes on. The limit of 10 s
  // covers the wait before the first control is offered; the second follows within a frame or two
  // of the skip.
  ASSERT_TRUE(rig.world.RunUntil([&] { return MatchRig::Shown(rig.mm->_introSkipBtn); }, 10.0f, kFrame));
  rig.mm->SkipIntro();
  ASSERT_TRUE(rig.world.RunUntil([&] { return MatchRig::Shown(rig.mm->TeamShowSkipBtn); }, 1.0f, kFrame));
  rig.mm->SkipBatsManShow();
  // The skip is noticed by the running sequence at its next frame, so play has begun only after
  // this step.
  rig.world.Step(kFrame);
}

// The skip control appears between 5.4 and 5.7 s after StartMatch. Left alone, the intro box then
// stays for 9 s counted from that appearance: still up at 8.9 s, gone at 9.1 s.
TEST_F(Flow, TheIntroSkipMovesOnAtTheNextFrameAndOtherwiseAfterNineSeconds) {
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "not skipped");
    AppController::mode = GameMode::BeatYourBest;
    MatchRig rig;
    rig.Start();
    MatchManager& m = *rig.mm;
    rig.mm->StartMatch();
    rig.Run(5.4f);
    EXPECT_TRUE(MatchRig::Shown(m._MatchIntroBox));
    EXPECT_FALSE(MatchRig::Shown(m._introSkipBtn));
    ASSERT_TRUE(rig.world.RunUntil([&] { return MatchRig::Shown(m._introSkipBtn); }, 0.3f, kFrame));
    if (skip) {
      // The box must outlast this wait, which shows that the press below is what ends it and not
      // the passing of time.
      rig.Run(2.0f);
      m.SkipIntro();
      // Pressing hides the control at once, so it cannot be pressed twice, while the box itself
      // goes only at the next frame.
      EXPECT_FALSE(MatchRig::Shown(m._introSkipBtn));
      EXPECT_TRUE(MatchRig::Shown(m._MatchIntroBox));
      rig.world.Step(kFrame);
      EXPECT_FALSE(MatchRig::Shown(m._MatchIntroBox));
    } else {
      rig.Run(8.9f);
      EXPECT_TRUE(MatchRig::Shown(m._MatchIntroBox));
      rig.Run(0.2f);
      EXPECT_FALSE(MatchRig::Shown(m._MatchIntroBox));
      EXPECT_FALSE(MatchRig::Shown(m._introSkipBtn));
    }
    // The team show follows, with its own skip control.
    rig.world.Step(kFrame);
    EXPECT_TRUE(MatchRig::Shown(m.TeamShowSkipBtn));
    EXPECT_TRUE(MatchRig::Shown(m.Intros));
  }
}

TEST_F(Flow, TheTeamShowGivesUpAfterEighteenSecondsAndThePlayStarts) {
  // This mode has no toss, so StartMatch leads straight into the intro without a choice having to
  // be made.
  AppController::mode = GameMode::BeatYourBest;
  MatchRig rig;
  rig.Start();
  MatchManager& m = *rig.mm;
  m.StartMatch();
  ASSERT_TRUE(rig.world.RunUntil([&] { return MatchRig::Shown(m._introSkipBtn); }, 10.0f, kFrame));
  m.SkipIntro();
  // The limit of 18 s runs from about the skip: at 17.9 s the show is still up, and 0.2 s later it
  // has closed itself and switched on the batting and score panels.
  rig.Run(17.9f);
  EXPECT_TRUE(MatchRig::Shown(m.Intros));
  rig.Run(0.2f);
  EXPECT_FALSE(MatchRig::Shown(m.Intros));
  EXPECT_FALSE(MatchRig::Shown(m.TeamShowSkipBtn));
  EXPECT_TRUE(MatchRig::Shown(m._battingUI));
  EXPECT_TRUE(MatchRig::Shown(m._scoreUI));
  EXPECT_TRUE(MatchRig::Shown(m.Ball3DImpact));
  EXPECT_TRUE(MatchRig::Shown(m._umpires[0]));
  EXPECT_EQ(rig.LastLine(), "matchStarting");
}

// The player controls team T1 whether batting or bowling; the colours follow the teams, not the order.
TEST_F(Flow, TheFirstInningsGivesThePlayerTheControlsOfHisOwnTeam) {
  for (const bool bat : {true, false}) {
    SCOPED_TRACE(bat ? "bats first" : "bowls first");
    AppController::T1 = 0;
    AppController::T2 = 1;
    MatchRig rig;
    rig.Start();
    MatchManager& m = *rig.mm;
    if (bat) {
      m.ChooseBatting();
    } else {
      m.ChooseBowling();
    }
    SkipIntro(rig);
    // The player is T1, here team 0, in both passes; only the roles change, so a colour tied to
    // batting order instead of team would fail one of them.
    const engine::Color player = MatchRig::kColors[0];
    const engine::Color computer = MatchRig::kColors[1];
    EXPECT_EQ(m._teamColor1, player);
    EXPECT_EQ(m.batFirst, bat);
    EXPECT_EQ(MatchManager::_1stTeamBat, bat);
    // The computer drives the role the player does not have: when the player bats the batting AI
    // is off and the bowling AI on, and the other way round.
    EXPECT_EQ(rig.batting_controls->BattingAi, !bat);
    EXPECT_EQ(rig.bowling_controls->BowlingAi, bat);
    // The bars wear the team's colour, shaded as far as their white names need.
    const auto bar = [](const engine::Color& team) { return engine::Color::DarkenedFor(team, engine::Color::White(), 4.5f); };
    EXPECT_EQ(m.BattingBottomImages[1]->color(), bar(bat ? player : computer));
    EXPECT_EQ(m.BowlingScoreBarColorImages[0]->color(), bar(bat ? computer : player));
    // The second name is the bowling side's: Brevia, team 1, when the player bats, and Aldria,
    // team 0, when he bowls.
    EXPECT_EQ(m._VsteamName2->text(), bat ? "Brevia" : "Aldria");
    EXPECT_EQ(rig.card1->_t.TeamID, bat ? 0 : 1);
    EXPECT_EQ(rig.bowl1->_t.TeamID, bat ? 1 : 0);
    EXPECT_EQ(rig.scoring->_team.TeamID, bat ? 0 : 1);
    EXPECT_EQ(m._BoundryStandCelebration->_t.TeamID, bat ? 0 : 1);
    EXPECT_EQ(m._BowlingTeam[0]->_playerStats->TeamID, bat ? 1 : 0);
    EXPECT_EQ(rig.scoring->tOvers, m.TotalOvers);
    EXPECT_EQ(MatchManager::FirstOver, 0);
    // The first bowler's new-over event shows the batting card, which freezes play.
    EXPECT_TRUE(rig.card1->showing);
    EXPECT_EQ(rig.world.time_scale(), 0.0f);
  }
}

TEST_F(Flow, TheSummaryShowsTheTargetWithExtrasAndTheSecondInningsStartsOnce) {
  AppController::overs = 4;
  MatchRig rig;
  rig.Start();
  MatchManager& m = *rig.mm;
  m.ChooseBatting();
  // 142 off the bat and 8 extras.
  rig.card1->_batsmanstats[0]._runs = 100;
  rig.card1->_batsmanstats[1]._runs = 42;
  rig.card1->extras = 8;
  // The total is worked out here from the batsmen's rows and the extras, 100 + 42 + 8 = 150.
  // Without this call the innings would close on the old total.
  rig.card1->UpdateUI();
  ASSERT_EQ(rig.card1->_tscore, 150);
  MatchManager::OnEndInnings();
  // The innings number moves on as soon as the first innings ends, while the summary is still up;
  // InningCompleted marks the time until the second one is started.
  EXPECT_EQ(MatchManager::_inning, 2);
  EXPECT_TRUE(MatchManager::InningCompleted);
  // To win the chasers need one run more than the total, so 150 gives 151. Leaving out the extras
  // would give 143.
  EXPECT_EQ(rig.scoring->_targetScore, 151);
  EXPECT_TRUE(rig.scoring->chasing);
  EXPECT_TRUE(MatchRig::Shown(m.InningSummaryBox));
  EXPECT_EQ(m._summaryTargetText->text(), "151");
  EXPECT_EQ(m._summaryOversText->text(), "4");
  EXPECT_EQ(m._SummaryPlayer->_t1ID, 1);  // the side that chases
  EXPECT_EQ(m._SummaryPlayer->_type, ShowPlayer::playerType::batsman);
  EXPECT_EQ(m._SummaryPlayer->_animationID, 1);
  EXPECT_EQ(m._SummaryPlayer->_playerName->text(), "Brevia 0");
  EXPECT_EQ(MatchRig::Alpha(m._battingUI), 0.0f);
  // A transparent panel could still take presses, so hiding it has to switch off its interaction
  // too.
  EXPECT_FALSE(m._battingUI->GetComponent<engine::CanvasGroup>()->interactable());
  EXPECT_EQ(MatchRig::Alpha(m._scoreUI), 0.0f);
  EXPECT_FALSE(MatchRig::Shown(m.MatchEndBox));

  m.StartSecondInnings();
  EXPECT_FALSE(MatchRig::Shown(m.InningSummaryBox));
  EXPECT_FALSE(MatchManager::InningCompleted);
  EXPECT_EQ(rig.LastLine(), "inning2");
  EXPECT_FALSE(MatchManager::_1stTeamBat);  // the computer chases
  EXPECT_TRUE(rig.card2->showing);
  rig.card2->ClosePanel();
  m.TurnOnUiAlphaColor();
  EXPECT_EQ(MatchRig::Alpha(m._battingUI), 1.0f);
  EXPECT_TRUE(m._battingUI->GetComponent<engine::CanvasGroup>()->interactable());

  // Cleared by hand, so that a second press which opened the card again would be seen.
  rig.card2->showing = false;
  m.StartSecondInnings();  // a second press changes nothing
  EXPECT_FALSE(rig.card2->showing);
}

// Pausing stops the world through its time scale and hides the score panel through its alpha, not
// by deactivating it; Resume has to undo both and close the box.
TEST_F(Flow, PauseFreezesAndResumeRestores) {
  MatchRig rig;
  rig.Start();
  rig.mm->PauseGame();
  EXPECT_EQ(rig.world.time_scale(), 0.0f);
  EXPECT_TRUE(MatchRig::Shown(rig.mm->_pauseBox));
  EXPECT_EQ(MatchRig::Alpha(rig.mm->_scoreUI), 0.0f);
  rig.mm->Resume();
  EXPECT_EQ(rig.world.time_scale(), 1.0f);
  EXPECT_FALSE(MatchRig::Shown(rig.mm->_pauseBox));
  EXPECT_EQ(MatchRig::Alpha(rig.mm->_scoreUI), 1.0f);
}

TEST_F(Flow, NextChallengeMovesOnAndAfterTheLastPicksOneFromTwentyToThirtyNine) {
  {
    // The inner block destroys the first rig before the second is built, so two matches never
    // share the statics at once.
    AppController::mode = GameMode::Challenge;
    AppController::challenge = 48;
    MatchRig rig;
    rig.world.RegisterScene(SceneNumber::Match, "match", [](engine::World&, engine::Scene&) {});
    rig.Start();
    // Frozen, as a match may be when the control is pressed. The next one would never move if
    // NextChallange left the scale at 0.
    rig.world.set_time_scale(0.0f);
    rig.mm->NextChallange();
    EXPECT_EQ(AppController::challenge, 49);
    // The new index looks up its own row, and kind, target, overs and prize must all come from it;
    // one left over from challenge 48 would mix two challenges.
    const challengeStats& next = rig.challenges._challengeStats[49];
    EXPECT_EQ(AppController::_thisChallenge, next._myChallenge);
    EXPECT_EQ(AppController::challengeTarget, next._target);
    EXPECT_EQ(AppController::overs, next.overs);
    EXPECT_EQ(AppController::matchPrize, next._prize);
    EXPECT_EQ(rig.world.time_scale(), 1.0f);
    rig.world.Step(kFrame);
    EXPECT_EQ(rig.world.current_scene().index(), SceneNumber::Match);
  }
  MatchRig rig;
  rig.world.RegisterScene(SceneNumber::Match, "match", [](engine::World&, engine::Scene&) {});
  rig.Start();
  std::set<int> seen;
  // With an even pick among 20 values, the chance that 400 draws miss any of them is about 1 in 40
  // million. The world is not stepped in the loop, so the requested scene change does not take the
  // manager away between calls.
  for (int i = 0; i < 400; ++i) {
    // Each call overwrites the index, so the last challenge is set again before every draw.
    AppController::challenge = 49;
    rig.mm->NextChallange();
    seen.insert(AppController::challenge);
    EXPECT_EQ(AppController::challengeTarget, AppController::challenge + 1);
  }
  EXPECT_EQ(*seen.begin(), 20);
  EXPECT_EQ(*seen.rbegin(), 39);
  // Smallest 20, largest 39 and 20 different values together mean that each number in the range
  // came up.
  EXPECT_EQ(seen.size(), 20u);
}

TEST_F(Flow, LeavingTheMatchGoesThroughTheRightSceneWithTimeRunning) {
  struct Case {
    const char* name;
    void (MatchManager::*leave)();
    int scene;
    bool open_tournament;
  };
  const Case cases[] = {
      {"restart", &MatchManager::Restart, SceneNumber::Match, false},
      {"home", &MatchManager::Home, SceneNumber::Menu, false},
      {"continue", &MatchManager::ContinueTournament, SceneNumber::Menu, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppController::OpenTournament = false;
    MatchRig rig;
    rig.world.RegisterScene(SceneNumber::Menu, "menu", [](engine::World&, engine::Scene&) {});
    rig.world.RegisterScene(SceneNumber::Match, "match", [](engine::World&, engine::Scene&) {});
    rig.Start();
    rig.mm->PauseGame();
    // Restart and home are pressed with time stopped and must set it running themselves. The
    // continue row begins with time running, so there the check is that it stays so.
    rig.world.set_time_scale(c.scene == SceneNumber::Menu && c.open_tournament ? 1.0f : 0.0f);
    (rig.mm->*c.leave)();
    EXPECT_EQ(rig.world.time_scale(), 1.0f);
    EXPECT_EQ(AppController::OpenTournament, c.open_tournament);
    // The controls only ask for the scene; the change takes place in the next step.
    rig.world.Step(kFrame);
    EXPECT_EQ(rig.world.current_scene().index(), c.scene);
  }
}

TEST_F(Flow, ARestartedQuickMatchIsStakedAgainOrPlayedForNothingAndNoOtherModeIsCharged) {
  struct Case {
    int mode;
    int balance;
    int stake;
    int after;
    double prize;  // what a win of the replay pays
  };
  // In the first row the stake is taken again, 500 - 100 = 400, and a win pays double, 200. In the
  // second, 60 cannot cover 100, so the balance stays and the prize drops to 0. The other modes
  // keep both their coins and their prize of 100, although a stake is set.
  const Case cases[] = {
      {GameMode::QuickPlay, 500, 100, 400, 200},
      {GameMode::QuickPlay, 60, 100, 60, 0},  // the balance no longer holds the stake
      {GameMode::BeatYourBest, 500, 100, 500, 100},
      {GameMode::Tournament, 500, 100, 500, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", balance " + std::to_string(c.balance));
    MatchRig rig;
    rig.world.RegisterScene(SceneNumber::Match, "match", [](engine::World&, engine::Scene&) {});
    AppController::mode = c.mode;
    rig.Start();
    engine::KeyValueStore::Instance().SetInt(PrefsKeys::Coins, c.balance);
    AppController::betAmount = c.stake;
    AppController::matchPrize = c.mode == GameMode::QuickPlay ? 2.0 * c.stake : 100.0;
    rig.mm->Restart();
    EXPECT_EQ(rig.coins->GetCoins(), c.after);
    EXPECT_EQ(AppController::matchPrize, c.prize);
  }
}

}  // namespace
