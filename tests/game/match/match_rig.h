/*
 * Builds a match controller and the objects it works with in a private world, so that tests can
 * drive it without loading a scene. The constructor fills the team registry, the coins, the voice
 * and the challenges, then adds the manager, the scoring and the cards, and ends with Wire(),
 * which hands the manager its references. No frame has run by then, so a test can still change
 * fields before it calls Start(), and afterwards it moves time with Run() or ends innings with
 * PlayInnings(). The world owns the objects; the raw pointers kept here are borrowed and are good
 * only while the rig lives.
 */
#pragma once
// The smallest match scene the controller needs: three teams, the coin keeper, a commentator whose every line
// is a clip named after its moment (so a test can tell what was said last), the four cards, the scoring
// manager and every screen reference the controller drives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/batting/batting_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/core/teams.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/currency_manager.h"
#include "game/match/match_manager.h"
#include "game/menus/challenge_table.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_card_manager.h"
#include "game/sound/commentator.h"
#include "game/squads/character_stats.h"
#include "game/squads/show_player.h"
#include "game/squads/show_squad.h"
#include "game/squads/show_team.h"
#include "tests/support/frame_times.h"

struct MatchRig {
  static constexpr const char* kNames[3] = {"Aldria", "Brevia", "Corvel"};
  // Read with the same index as kNames, which is also the TeamID: team 1 is Brevia and blue.
  static inline const engine::Color kColors[3] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
  static constexpr int kStartingCoins = 500;

  // Declared before the world, so it is destroyed after it and still captures what the world logs
  // while being torn down.
  engine::Log::Capture log;  // quiet, and what a test may look for
  engine::World world;
  Teams* teams = nullptr;
  CurrencyManager* coins = nullptr;
  // Stays null in a rig built without a voice until AddVoice() is called.
  Commentator* voice = nullptr;
  MatchManager* mm = nullptr;
  ScoreCardManager* scoring = nullptr;
  BattingScorecard* card1 = nullptr;
  BattingScorecard* card2 = nullptr;
  BowlingScoreCard* bowl1 = nullptr;
  BowlingScoreCard* bowl2 = nullptr;
  BattingUiManager* batting_controls = nullptr;
  BowlingUiManager* bowling_controls = nullptr;
  // Held by the rig itself and not by the world; Wire() gives the manager a pointer to it, so a
  // test can edit the list after construction and the manager sees the change.
  Challenges challenges;

  // Passing false leaves the commentator out, for checking that the controller copes without one;
  // LastLine() then returns an empty string.
  explicit MatchRig(bool with_voice = true) {
    auto& registry = world.CreateObject("teams").AddComponent<Teams>();
    for (int id = 0; id < 3; ++id) {
      Team team;
      team.TeamID = id;
      team._teamFullName = kNames[id];
      // The short name is the first three letters: "Ald", "Bre" and "Cor".
      team._teamName = std::string(kNames[id]).substr(0, 3);
      team._teamColor = kColors[id];
      // Sprite names carry the team's full name, as in "flag/Aldria", so a test can tell from an
      // image whose flag it shows.
      team._flag = Sprite("flag/" + std::string(kNames[id]));
      team.CaptainImg = Sprite("captain/" + std::string(kNames[id]));
      for (int slot = 0; slot < Team::kElevenSize; ++slot) {
        auto player = std::make_shared<PlayerStats>();
        player->TeamID = id;
        player->playerId = slot;
        // Team and slot together make the name unique across the registry, as in "Brevia 4", so a
        // label identifies exactly one player.
        player->_playerName = std::string(kNames[id]) + " " + std::to_string(slot);
        // Slots 0 to 6 are batsmen and slots from 7 on are bowlers; the captain in slot 3 is
        // therefore a batsman.
        player->_playerRole = slot >= 7 ? playerRole::Bowler : playerRole::Batsman;
        player->isCaptain = slot == 3;
        team._players[static_cast<std::size_t>(slot)] = player;
      }
      // The squad is exactly the playing eleven in the same order, with no reserves.
      team._squad.assign(team._players.begin(), team._players.end());
      // Teams are added in id order, so a team's index in the registry equals its TeamID.
      registry._teams.push_back(team);
    }
    teams = &registry;
    coins = &world.CreateObject("coins").AddComponent<CurrencyManager>();
    // Set before Start(), while no frame has run yet, so that the purse is set up with this
    // amount.
    coins->_CoinDefaultValue = kStartingCoins;
    if (with_voice) AddVoice();

    for (int id = 0; id < Challenges::kCount; ++id) {
      challengeStats c;
      // Each value follows from the id, so a test can work out what to expect: id 7 gives type 1
      // (7 % 6), target 8, overs 3 (1 + 7 % 5) and prize 800.
      c._myChallenge = static_cast<challengeType>(id % 6);
      c._target = id + 1;
      c.overs = 1 + id % 5;
      c._prize = 100 * (id + 1);
      challenges._challengeStats.push_back(c);
    }

    auto& controller = world.CreateObject("match");
    mm = &controller.AddComponent<MatchManager>();
    scoring = &world.CreateObject("scoring").AddComponent<ScoreCardManager>();
    card1 = &world.CreateObject("batting card 1").AddComponent<BattingScorecard>();
    card2 = &world.CreateObject("batting card 2").AddComponent<BattingScorecard>();
    bowl1 = &world.CreateObject("bowling card 1").AddComponent<BowlingScoreCard>();
    bowl2 = &world.CreateObject("bowling card 2").AddComponent<BowlingScoreCard>();
    card1->id = 1;
    card2->id = 2;
    bowl1->id = 1;
    bowl2->id = 2;
    // Card pairs share a number: batting card 1 points to bowling card 1, and batting card 2 to
    // bowling card 2.
    card1->_bowlingScorecard = bowl1;
    card2->_bowlingScorecard = bowl2;
    scoring->_battingScoreCard1 = card1;
    scoring->_battingScoreCard2 = card2;
    // Has to come last, because it copies the manager, scoring and card pointers set above; a null
    // one would be passed on or dereferenced.
    Wire();
  }

  // Public so that a rig built without a voice can be given one later. The source sits on the same
  // object as the commentator and is assigned by hand.
  void AddVoice() {
    auto& speaker = world.CreateObject("commentator");
    auto& source = speaker.AddComponent<engine::AudioSource>();
    voice = &speaker.AddComponent<Commentator>();
    voice->_ac = &source;
    Commentry lines;
    // Pointers to members let one loop fill differently named pools; a new kind of line needs one
    // more pair here before LastLine() can report it.
    const std::pair<Commentry::Pool Commentry::*, const char*> pools[] = {
        {&Commentry::_tossStart, "tossStart"},   {&Commentry::_headsCall, "headsCall"},
        {&Commentry::_tailsCall, "tailsCall"},   {&Commentry::_batFirst, "batFirst"},
        {&Commentry::_bowlFirst, "bowlFirst"},   {&Commentry::_gotTails, "gotTails"},
        {&Commentry::_gotHeads, "gotHeads"},     {&Commentry::_matchStarting, "matchStarting"},
        {&Commentry::_Inning2Intro, "inning2"},  {&Commentry::_matchWin, "matchWin"},
        {&Commentry::_matchLoose, "matchLoose"},
    };
    // One clip per pool leaves nothing to chance: whichever way a line is picked from the pool,
    // its name is the one given here.
    for (const auto& [pool, name] : pools) lines.*pool = {engine::MakeClip(name, 1.0)};
    voice->_commentry.push_back(lines);
  }

  // What the commentator said last ("" for nothing yet).
  std::string LastLine() const {
    // Covers a rig without a voice, a commentator without a source, and a source that has not been
    // given a clip.
    if (!voice || !voice->_ac || !voice->_ac->clip()) return {};
    return voice->_ac->clip()->name();
  }

  // ---- objects ----
  static engine::SpriteRef Sprite(std::string name) {
    // Each call makes a new sprite, so two sprites of the same name are different objects; compare
    // names, or keep the reference.
    return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name)});
  }
  // Inactive unless asked otherwise, so a panel found active later was switched on by the code
  // under test.
  engine::SceneObject* Panel(const std::string& name, bool active = false) {
    auto& o = world.CreateObject(name);
    o.SetActive(active);
    return &o;
  }
  engine::Text* Text(const std::string& name) { return &world.CreateObject(name).AddComponent<engine::Text>(); }
  engine::Image* Image(const std::string& name) { return &world.CreateObject(name).AddComponent<engine::Image>(); }
  engine::Button* Button(const std::string& name) {
    // Built on Panel(), so buttons start hidden and VisibleRewardButtons() begins at zero.
    return &Panel(name, false)->AddComponent<engine::Button>();
  }
  // A posed figure whose name label tells which player it shows.
  ShowPlayer* Figure(const std::string& name, bool animated = false) {
    auto& o = world.CreateObject(name);
    auto* figure = &o.AddComponent<ShowPlayer>();
    // The label lives on an object of its own, named after the figure, as in "end captain name".
    figure->_playerName = Text(name + " name");
    // Without this the figure's animator reference keeps its default; in Wire() only the two toss
    // captains ask for one.
    if (animated) figure->_anim = &o.AddComponent<engine::Animator>();
    return figure;
  }
  CharacterStats* Character(const std::string& name) {
    return &Panel(name)->AddComponent<CharacterStats>();
  }
  // A null pointer counts as not shown, so a missing reference fails an expectation instead of
  // crashing the test.
  static bool Shown(const engine::SceneObject* o) { return o && o->active_self(); }
  static bool Shown(const engine::Component* c) { return c && c->object().active_self(); }
  // A panel without a canvas group counts as fully opaque. The panel itself must not be null.
  static float Alpha(engine::SceneObject* panel) {
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    return group ? group->alpha() : 1.0f;
  }

  // Assigns every reference before the first frame, so the manager finds them in place at set-up.
  // Panels start hidden except the boundary stand and the pitch.
  void Wire() {
    MatchManager& m = *mm;
    m.MatchEndBox = Panel("end box");
    m._winScoreText = Text("win score");
    m._winTeamName = Text("win team");
    m._winTeamFlag = Image("win flag");
    m._matchPrizeText = Text("prize");
    m._WinTeamCeleberations = &Panel("celebration")->AddComponent<ShowTeam>();
    m._BoundryStandCelebration = &Panel("boundary stand", true)->AddComponent<ShowTeam>();
    m.EndCaptain = Figure("end captain");
    m.squad1 = &world.CreateObject("squad 1").AddComponent<ShowSquad>();
    m.squad2 = &world.CreateObject("squad 2").AddComponent<ShowSquad>();
    m._captain1 = Character("captain 1");
    m._captain2 = Character("captain 2");
    // Order matters to whoever indexes this list: the striker comes first, the non-striker second.
    m._BattingTeam = {Character("striker"), Character("non-striker")};
    m._BowlingTeam = {Character("bowler")};
    m._SummaryPlayer = Figure("summary player");
    m._TossCaptain1 = Figure("toss captain 1", true);
    m._TossCaptain2 = Figure("toss captain 2", true);
    m._restartBtn = Button("restart");
    m._HomeBtn = Button("home");
    m._ContinueBtn = Button("continue");
    m._NextBtn = Button("next");
    m.Reward2xBtns = {Button("reward 2x"), Button("reward 3x")};
    m._StartMatchSummaryBox = Panel("start box");
    m.Ball3DImpact = Panel("ball impact");
    m._flag1 = Image("flag 1");
    m._flag2 = Image("flag 2");
    m._BowlingSideFlag = Image("bowling side flag");
    m.BattingBottomImages = {Image("batting strip a"), Image("batting strip b")};
    m.BowlingScoreBarColorImages = {Image("bowling bar a"), Image("bowling bar b")};
    m._team1GlowImg = {Image("glow 1")};
    m._team2GlowImg = {Image("glow 2")};
    m._batTeamCaptain = Image("bat captain");
    m._bowlTeamCaptain = Image("bowl captain");
    m._teamName1Text = Text("team name 1");
    m._teamName2Text = Text("team name 2");
    m._totalOversText = Text("overs");
    m._VsteamName2 = Text("vs team 2");
    m._modeNameText = Text("mode");
    m._modeNameText1 = Text("mode 1");
    m._modeNameText2 = Text("mode 2");
    m._MatchIntroBox = Panel("intro box");
    m._MatchIntroflag1 = Image("intro flag 1");
    m._MatchIntroflag2 = Image("intro flag 2");
    m._MatchIntroteamName1Text = Text("intro team 1");
    m._MatchIntroteamName2Text = Text("intro team 2");
    m._MatchIntrototalOversText = Text("intro overs");
    m.Intros = Panel("intros");
    m._introSkipBtn = Button("intro skip");
    m.TeamShowSkipBtn = Button("team show skip");
    m.InningSummaryBox = Panel("summary");
    m._summaryTargetText = Text("summary target");
    m._summaryOversText = Text("summary overs");
    m._TossBox = Panel("toss call");
    m._tossbox2 = Panel("toss result");
    m._batBtn = Button("bat");
    m._bowlBtn = Button("bowl");
    m._tossINtro = Panel("toss scenery");
    m._tossWinText = Text("toss win");
    m._tosschooseText = Text("toss choose");

    m._battingUI = Panel("batting ui");
    // The three match panels get a canvas group so that Alpha() reads a real fade value rather
    // than its fallback of 1.
    m._battingUI->AddComponent<engine::CanvasGroup>();
    batting_controls = &m._battingUI->AddComponent<BattingUiManager>();
    m._bowlingUI = Panel("bowling ui");
    m._bowlingUI->AddComponent<engine::CanvasGroup>();
    bowling_controls = &m._bowlingUI->AddComponent<BowlingUiManager>();
    m._scoreUI = Panel("score ui");
    m._scoreUI->AddComponent<engine::CanvasGroup>();
    m._umpires = {Panel("umpire")};
    m._scManager = scoring;
    m._battingScoreCard1 = card1;
    m._battingScoreCard2 = card2;
    m._bowlingScoreCard1 = bowl1;
    m._bowlingScoreCard2 = bowl2;
    m._stadium = {Panel("stadium 0"), Panel("stadium 1")};
    // Two stadiums, two pitch materials and two ground materials, so that any index of 0 or 1 is
    // valid in all three lists; 0 is dry and 1 is green.
    m._pitchMat = {"pitch/dry", "pitch/green"};
    m._groundMat = {"ground/dry", "ground/green"};
    m._pitch = Panel("pitch", true);
    m._pauseBox = Panel("pause");
    m._BeatyourBestEndScreen = Panel("best end");
    m._beatYourBestGameScreen = Panel("best game");
    m._BeatyourBestHighest = Text("best highest");
    m._BeatyourBestScore = Text("best score");
    m.ChallengeText = Text("challenge text");
    m.ChallengBox = Panel("challenge box");
    m.challengeWinBox = Panel("challenge won");
    m.challengeLoseBox = Panel("challenge lost");
    m._challenges = &challenges;
  }

  // Creation and set-up of everything, as the scene's first frame does.
  void Start() { world.FlushCreated(); }
  // Adding a half before the cast rounds to the nearest whole frame. With frames of a sixtieth of
  // a second, 0.5 seconds gives 30 frames even if the division lands at 29.99.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  int Coins() const { return coins->GetCoins(); }
  int VisibleRewardButtons() const {
    int n = 0;
    // Gives 0 to 2, as Wire() fills the list with two buttons.
    for (engine::Button* b : mm->Reward2xBtns) n += Shown(b) ? 1 : 0;
    return n;
  }
  // Ends the first innings at `total` and (in two-innings modes) the second at `chase` for `wickets` down.
  void PlayInnings(int total, int chase = 0, int wickets = 0) {
    // Scores are written straight onto the cards, with no ball bowled. PlayInnings(50, 51, 3) puts
    // 50 on card 1, ends the innings, then puts 51 for 3 on card 2 and ends that; the wickets
    // belong to the second innings only.
    card1->_tscore = total;
    MatchManager::OnEndInnings();
    // In a single-innings mode the match is over here, so the chase is ignored and the end is not
    // signalled twice.
    if (MatchManager::_bMatchEnd || MatchManager::_inning != 2) return;
    MatchManager::InningCompleted = false;  // the second innings started
    card2->_tscore = chase;
    card2->_wickets = wickets;
    MatchManager::OnEndInnings();
  }
};
