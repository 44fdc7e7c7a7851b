// The match scene as the game builds it from the shipped data: every reference the match's components rely on
// is set, a broken layout stops the build with the file and the element, and the controls carry a match
// through its toss, intro, cards and innings break.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/data_error.h"
#include "game/economy/reward_ad_panels.h"
#include "game/presentation/load_intro_players.h"
#include "game/presentation/umpire.h"
#include "game/presentation/win_team_show.h"
#include "game/scoring/ball_img.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_board_manager.h"
#include "game/squads/character_stats.h"
#include "game/squads/show_player.h"
#include "game/squads/show_squad.h"
#include "game/squads/show_team.h"
#include "scene_fixture.h"

namespace {

// Every eleven-entry array of a card: eleven entries, none missing.
template <typename T>
void ExpectEleven(const std::vector<T*>& items, const std::string& name) {
  // A wrong count is reported without stopping, and the loop below runs over the entries that are
  // there, so a short or empty array is not read past its end.
  EXPECT_EQ(items.size(), 11u) << name;
  // Each missing entry fails with its own name and index, such as "batting card 1 _srText[3]", so
  // one run lists all the gaps of an array.
  for (std::size_t k = 0; k < items.size(); ++k) EXPECT_NE(items[k], nullptr) << name << "[" << k << "]";
}

// Pairs each single reference of the match manager with its field name, and the name serves to
// tell a reader which one is missing. A field added to MatchManager is checked only once it has an
// entry here. The lists of stadiums, umpires, teams and materials are not in this table; the mode
// test checks them by their sizes.
Refs MatchRefs(const MatchManager& m) {
  return {{"MatchEndBox", m.MatchEndBox},
          {"_winScoreText", m._winScoreText},
          {"_winTeamName", m._winTeamName},
          {"_winTeamFlag", m._winTeamFlag},
          {"_WinTeamCeleberations", m._WinTeamCeleberations},
          {"_BoundryStandCelebration", m._BoundryStandCelebration},
          {"EndCaptain", m.EndCaptain},
          {"_matchPrizeText", m._matchPrizeText},
          {"squad1", m.squad1},
          {"squad2", m.squad2},
          {"_restartBtn", m._restartBtn},
          {"_HomeBtn", m._HomeBtn},
          {"_ContinueBtn", m._ContinueBtn},
          {"_NextBtn", m._NextBtn},
          {"_StartMatchSummaryBox", m._StartMatchSummaryBox},
          {"Ball3DImpact", m.Ball3DImpact},
          {"_BackBlur", m._BackBlur},
          {"_flag1", m._flag1},
          {"_flag2", m._flag2},
          {"_BowlingSideFlag", m._BowlingSideFlag},
          {"_batTeamCaptain", m._batTeamCaptain},
          {"_bowlTeamCaptain", m._bowlTeamCaptain},
          {"_teamName1Text", m._teamName1Text},
          {"_teamName2Text", m._teamName2Text},
          {"_totalOversText", m._totalOversText},
          {"_VsteamName2", m._VsteamName2},
          {"_modeNameText", m._modeNameText},
          {"_modeNameText1", m._modeNameText1},
          {"_modeNameText2", m._modeNameText2},
          {"_MatchIntroBox", m._MatchIntroBox},
          {"_MatchIntroflag1", m._MatchIntroflag1},
          {"_MatchIntroflag2", m._MatchIntroflag2},
          {"_MatchIntroteamName1Text", m._MatchIntroteamName1Text},
          {"_MatchIntroteamName2Text", m._MatchIntroteamName2Text},
          {"_MatchIntrototalOversText", m._MatchIntrototalOversText},
          {"_captain1", m._captain1},
          {"_captain2", m._captain2},
          {"_showteam1", m._showteam1},
          {"_showteam2", m._showteam2},
          {"Intros", m.Intros},
          {"_introSkipBtn", m._introSkipBtn},
          {"TeamShowSkipBtn", m.TeamShowSkipBtn},
          {"InningSummaryBox", m.InningSummaryBox},
          {"_SummaryPlayer", m._SummaryPlayer},
          {"_summaryTargetText", m._summaryTargetText},
          {"_summaryOversText", m._summaryOversText},
          {"_TossBox", m._TossBox},
          {"_tossbox2", m._tossbox2},
          {"_batBtn", m._batBtn},
          {"_bowlBtn", m._bowlBtn},
          {"_tossINtro", m._tossINtro},
          {"_TossCaptain1", m._TossCaptain1},
          {"_TossCaptain2", m._TossCaptain2},
          {"_tossWinText", m._tossWinText},
          {"_tosschooseText", m._tosschooseText},
          {"_battingUI", m._battingUI},
          {"_bowlingUI", m._bowlingUI},
          {"_scoreUI", m._scoreUI},
          {"_scManager", m._scManager},
          {"_battingScoreCard1", m._battingScoreCard1},
          {"_battingScoreCard2", m._battingScoreCard2},
          {"_bowlingScoreCard1", m._bowlingScoreCard1},
          {"_bowlingScoreCard2", m._bowlingScoreCard2},
          {"_pitch", m._pitch},
          {"_pauseBox", m._pauseBox},
          {"_BeatyourBestEndScreen", m._BeatyourBestEndScreen},
          {"_beatYourBestGameScreen", m._beatYourBestGameScreen},
          {"_BeatyourBestHighest", m._BeatyourBestHighest},
          {"_BeatyourBestScore", m._BeatyourBestScore},
          {"ChallengeText", m.ChallengeText},
          {"ChallengBox", m.ChallengBox},
          {"challengeWinBox", m.challengeWinBox},
          {"challengeLoseBox", m.challengeLoseBox},
          {"_challenges", m._challenges},
          {"_loading", m._loading}};
}

// The same table for the score panel's manager. The two horns are held by owning pointers, so
// get() lends the raw address for the check and ownership stays with the manager.
Refs ScoringRefs(const ScoreCardManager& s) {
  return {{"ScoreText", s.ScoreText},         {"WicketsText", s.WicketsText},
          {"OversText", s.OversText},         {"ThisOverText", s.ThisOverText},
          {"_innings6Text", s._innings6Text}, {"_innings4Text", s._innings4Text},
          {"BallSpeedText", s.BallSpeedText}, {"SixDistanceText", s.SixDistanceText},
          {"TargetText", s.TargetText},       {"TeamName", s.TeamName},
          {"_batsman1ScoreText", s._batsman1ScoreText}, {"_batsman2ScoreText", s._batsman2ScoreText},
          {"Flag1", s.Flag1},                 {"Flag2", s.Flag2},
          {"_BoundariesBox", s._BoundariesBox}, {"_SpeedBox", s._SpeedBox},
          {"_targetBox", s._targetBox},       {"_partnershipBox", s._partnershipBox},
          {"_Screenfade", s._Screenfade},     {"ThisOverContainer", s.ThisOverContainer},
          {"BallDataImg", s.BallDataImg},     {"_battingScoreCard1", s._battingScoreCard1},
          {"_battingScoreCard2", s._battingScoreCard2}, {"currentPoints", s.currentPoints},
          {"currentballTxt", s.currentballTxt}, {"MainCamera", s.MainCamera},
          {"CelebTruck", s.CelebTruck},       {"TruckScoreTxt", s.TruckScoreTxt},
          {"_CelebHorn", s._CelebHorn.get()}, {"_SimpleHorn", s._SimpleHorn.get()},
          {"CelebrateFakeBatsman", s.CelebrateFakeBatsman}, {"SixDistanceBox", s.SixDistanceBox}};
}

// Checks both innings' batting and bowling cards, field by field. The four card pointers are
// dereferenced at once, so they must be set before this is called; MatchRefs lists them and is
// checked first.
void ExpectCardsWired(const MatchManager& m) {
  const BattingScorecard* batting[2] = {m._battingScoreCard1, m._battingScoreCard2};
  const BowlingScoreCard* bowling[2] = {m._bowlingScoreCard1, m._bowlingScoreCard2};
  // Index i pairs the batting card with the bowling card of the same innings, while the cards' own
  // ids count from one: index 0 must carry id 1, and index 1 id 2.
  for (int i = 0; i < 2; ++i) {
    const BattingScorecard& c = *batting[i];
    const std::string name = "batting card " + std::to_string(i + 1);
    EXPECT_EQ(c.id, i + 1) << name;
    ExpectEleven(c._srText, name + " _srText");
    ExpectEleven(c._playerNames, name + " _playerNames");
    ExpectEleven(c._playerRole, name + " _playerRole");
    ExpectEleven(c._statusText, name + " _statusText");
    ExpectEleven(c._runsText, name + " _runsText");
    ExpectEleven(c._ballsText, name + " _ballsText");
    ExpectEleven(c._4sText, name + " _4sText");
    ExpectEleven(c._6sText, name + " _6sText");
    ExpectEleven(c._strikeRateText, name + " _strikeRateText");
    ExpectEleven(c._bgLines, name + " _bgLines");
    ExpectAllSet({{"_teamNameText", c._teamNameText}, {"_flag", c._flag}, {"_flag2", c._flag2},
                  {"_oversText", c._oversText}, {"_totalScoreText", c._totalScoreText},
                  {"_runRateText", c._runRateText}, {"_extrasText", c._extrasText}, {"_panel", c._panel},
                  {"_batsman1", c._batsman1}, {"_batsman2", c._batsman2}, {"_fakeBatsman", c._fakeBatsman},
                  {"_battingStatsBox", c._battingStatsBox}, {"_bstPlayerNameText", c._bstPlayerNameText},
                  {"_bstBatsmanTypeText", c._bstBatsmanTypeText}, {"_bstBallsText", c._bstBallsText},
                  {"_bstRunsText", c._bstRunsText}, {"_bst4sText", c._bst4sText}, {"_bst6sText", c._bst6sText},
                  {"_bstStrikeRateText", c._bstStrikeRateText}, {"_bstFlag", c._bstFlag},
                  {"_outTypeText", c._outTypeText}, {"_scManager", c._scManager}, {"_battingUi", c._battingUi},
                  {"_bowlUi", c._bowlUi}, {"skipBtn1", c.skipBtn1}, {"skipBtn2", c.skipBtn2}},
                 name);
    // A batting card and its bowling card describe the same innings from its two sides. Crossed
    // links would leave each pointer set and so pass the null checks above, which is why the exact
    // card is compared.
    EXPECT_EQ(c._bowlingScorecard, bowling[i]) << name << " names the bowling card of its innings";
    // On the first pass this compares the card with itself; the second pass is the one that tells
    // whether card 2 was given the same striker object as card 1.
    EXPECT_EQ(c._batsman1, batting[0]->_batsman1) << "both cards share the two batsmen";
    EXPECT_NE(c._batsman1->object().GetComponentInChildren<CharacterStats>(true), nullptr);
    EXPECT_NE(c._fakeBatsman->object().GetComponent<ShowPlayer>(), nullptr);
    EXPECT_NE(c._battingStatsBox->GetComponent<BattingsStatsBox>(), nullptr);
    // Eleven non-null entries could still be one row stored eleven times, and ExpectEleven would
    // accept that. Comparing the first two rows catches it.
    EXPECT_NE(c._bgLines[0], c._bgLines[1]) << name << ": one line per row";

    const BowlingScoreCard& b = *bowling[i];
    const std::string bname = "bowling card " + std::to_string(i + 1);
    EXPECT_EQ(b.id, i + 1) << bname;
    ExpectEleven(b._srText, bname + " _srText");
    ExpectEleven(b._playerNames, bname + " _playerNames");
    ExpectEleven(b._playerRole, bname + " _playerRole");
    ExpectEleven(b._typeText, bname + " _typeText");
    ExpectEleven(b._oversText, bname + " _oversText");
    ExpectEleven(b._runsText, bname + " _runsText");
    ExpectEleven(b._wicketsText, bname + " _wicketsText");
    ExpectEleven(b._economyText, bname + " _economyText");
    ExpectEleven(b._bgLines, bname + " _bgLines");
    // A bowler is picked by pressing the button on his row, as the bowler choice test does, so
    // each of the eleven rows needs a button of its own as well as the tag.
    for (const engine::Image* line : b._bgLines) {
      EXPECT_NE(line->object().GetComponent<bowlerSelectID>(), nullptr) << bname << ": a line without its tag";
      EXPECT_NE(line->object().GetComponent<engine::Button>(), nullptr) << bname << ": a line without its button";
    }
    ExpectAllSet({{"_teamNameText", b._teamNameText}, {"_flag", b._flag}, {"_flag2", b._flag2},
                  {"_InningsOversText", b._InningsOversText}, {"_totalScoreText", b._totalScoreText},
                  {"_runRateText", b._runRateText}, {"_extrasText", b._extrasText}, {"_bowler", b._bowler},
                  {"_panel", b._panel}, {"_scManager", b._scManager}, {"_battingUi", b._battingUi},
                  {"_bowlUi", b._bowlUi}, {"_SelectBowlerGameObject", b._SelectBowlerGameObject}},
                 bname);
    // Both components must sit on the bowler object itself, unlike the batsman's stats above,
    // which may be on a child of his object.
    EXPECT_NE(b._bowler->GetComponent<Bowler>(), nullptr);
    EXPECT_NE(b._bowler->GetComponent<CharacterStats>(), nullptr);
  }
}

}  // namespace

// Each mode's scene builds from the shipped layouts, with every reference the match's components need.
TEST_F(SceneTest, TheMatchSceneBuildsForEveryModeWithEveryReference) {
  // All four modes are built one after another in the same process, so a mode that leaves
  // something behind for the next one would show up here too.
  for (const int mode : {GameMode::QuickPlay, GameMode::Tournament, GameMode::BeatYourBest, GameMode::Challenge}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    // The AppController settings are static and outlive a pass of the loop. They are reset first,
    // then set for this mode, and only then is the scene loaded, because its set-up reads them:
    // the stadium, squads and overs checked below come from these values.
    ResetProcessValues();
    AppController::mode = mode;
    AppController::T1 = 2;
    AppController::T2 = 4;
    AppController::overs = 2;
    AppController::stadium = 1;
    AppController::pitch = 2;
    LoadMatch();
    // match() is used from here on, so a scene without its manager ends the test at once instead
    // of dereferencing null.
    ASSERT_NE(match_, nullptr);
    const MatchManager& m = match();
    ExpectAllSet(MatchRefs(m), "MatchManager");
    ExpectAllSet(ScoringRefs(*m._scManager), "ScoreCardManager");
    ExpectCardsWired(m);
    // These members are lists, which a table of single pointers cannot describe, so their sizes
    // are checked instead. The three stadiums, pitch materials and ground materials also have to
    // cover the indices 1 and 2 chosen above.
    EXPECT_EQ(m.Reward2xBtns.size(), 2u);
    EXPECT_FALSE(m.BattingBottomImages.empty());
    EXPECT_FALSE(m.BowlingScoreBarColorImages.empty());
    EXPECT_EQ(m._BattingTeam.size(), 2u);
    EXPECT_EQ(m._BowlingTeam.size(), 11u) << "the bowler, the keeper and nine fielders";
    EXPECT_EQ(m._umpires.size(), 2u);
    EXPECT_EQ(m._stadium.size(), 3u);
    EXPECT_EQ(m._pitchMat.size(), 3u);
    EXPECT_EQ(m._groundMat.size(), 3u);

    // What the controls, panels and shows need of their objects.
    EXPECT_NE(m._battingUI->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NE(m._battingUI->GetComponentInChildren<BattingUiManager>(true), nullptr);
    EXPECT_NE(m._bowlingUI->GetComponentInChildren<BowlingUiManager>(true), nullptr);
    EXPECT_NE(m._scoreUI->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NE(m.Intros->GetComponentInChildren<LoadIntroPlayers>(true), nullptr);
    EXPECT_NE(m._WinTeamCeleberations->object().GetComponentInChildren<WinTeamShow>(true), nullptr);
    EXPECT_NE(m._TossCaptain1->_anim, nullptr);
    EXPECT_NE(m._TossCaptain2->_anim, nullptr);
    for (const engine::SceneObject* umpire : m._umpires) EXPECT_NE(umpire->GetComponent<Umpire>(), nullptr);
    // The count is asserted before the loop, since a loop over an empty list would check nothing
    // and pass.
    ASSERT_EQ(m._scManager->ScoreBoard.size(), 3u);
    for (const engine::SceneObject* board : m._scManager->ScoreBoard) {
      const ScoreBoardManager* screen = board->GetComponent<ScoreBoardManager>();
      ASSERT_NE(screen, nullptr);
      ExpectAllSet({{"_scoreTxt", screen->_scoreTxt}, {"_oversTxt", screen->_oversTxt},
                    {"_team1Txt", screen->_team1Txt}, {"FlagT2", screen->FlagT2}, {"_cpt2Img", screen->_cpt2Img},
                    {"_battingScoreCard2", screen->_battingScoreCard2}},
                   "ScoreBoardManager");
    }
    const BallImg* item = m._scManager->BallDataImg->GetComponent<BallImg>();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(m._scManager->BallDataImg->active_self()) << "the strip item is an inactive template";
    EXPECT_NE(item->CurrentBallTxt, nullptr);
    EXPECT_NE(item->BorderImg, nullptr);
    ASSERT_NE(RewardAdPanels::Instance, nullptr);
    // The panel holds the manager as a MatchPrizeRewards pointer, so the cast gives the same type
    // and the address of that part of the match object to compare with.
    EXPECT_EQ(RewardAdPanels::Instance->_matchManager, static_cast<MatchPrizeRewards*>(match_));
    EXPECT_NE(AdsManager::instance, nullptr);

    // The set-up ran on this scene: the start panel and the mode's own screens are up, the chosen stadium in.
    EXPECT_TRUE(Shown(m._StartMatchSummaryBox));
    // AppController::stadium was set to 1, which is an index from zero, so the second stadium is
    // shown and the first is hidden.
    EXPECT_TRUE(Shown(m._stadium[1]));
    EXPECT_FALSE(Shown(m._stadium[0]));
    // The chosen pitch, 2, picks one entry from each list, the strip's material first and the
    // ground's second. The order matters, because the two vectors are compared element by element.
    EXPECT_EQ(m._pitchMaterials, (std::vector<std::string>{m._pitchMat[2], m._groundMat[2]}));
    // Comparing with the mode test checks both directions: the screen is up in its own mode and
    // stays down in the other three.
    EXPECT_EQ(Shown(m._beatYourBestGameScreen), mode == GameMode::BeatYourBest);
    EXPECT_EQ(Shown(m.ChallengBox), mode == GameMode::Challenge);
    EXPECT_EQ(m.squad1->_srText.size(), 11u);
    // T1 and T2 were given different ids, 2 and 4, so swapped squads would fail here; equal ids
    // could not tell them apart.
    EXPECT_EQ(m.squad1->_t.TeamID, 2);
    EXPECT_EQ(m.squad2->_t.TeamID, 4);
    EXPECT_FALSE(m._teamName1Text->text().empty());
    EXPECT_EQ(m._totalOversText->text(), "2 OVERS");
    // The toss belongs to a later step, after the start control is pressed, so a freshly built
    // scene must keep it and the result box hidden.
    EXPECT_FALSE(Shown(m._TossBox));
    EXPECT_FALSE(Shown(m.MatchEndBox));
  }
}

namespace {

// A copy of the shipped assets whose one file is replaced.
class BrokenAssets : public SceneTest {
 protected:
  using Edits = std::vector<std::pair<std::string, std::string>>;
  // Makes a fresh copy of the shipped assets, edits one layout under ui/match and returns the root
  // of the copy for LoadGameData. The previous copy is deleted first, so one case's damage does
  // not reach the next. With no edits the file is written back unchanged, which the animation test
  // uses to get a plain copy.
  std::filesystem::path CopyWith(const std::string& file, const Edits& edits) {
    const std::filesystem::path copy = dir_ / "assets";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(VELMORA_SOURCE_ASSETS, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path target = copy / "ui" / "match" / file;
    std::ifstream in(target);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // Edits run in order on the text as already changed, and each replaces only the first match.
    // The toss case relies on this: it first renames HeadsBtn to HeadsBtnOld, then gives the freed
    // id to the label.
    for (const auto& [find, replace] : edits) {
      const std::size_t at = content.find(find);
      // An edit that finds nothing would leave the layout intact and the case would prove nothing,
      // so it counts as a failure. The replacement is then skipped, because replace() throws for a
      // position past the end.
      EXPECT_NE(at, std::string::npos) << find << " not in " << file;
      if (at != std::string::npos) content.replace(at, find.size(), replace);
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller can load the copy.
    std::ofstream(target, std::ios::trunc) << content;
    return copy;
  }
};

// A layout the builder cannot use stops it with the file and the element, and leaves nothing of the match.
TEST_F(BrokenAssets, ABrokenLayoutIsAnErrorNamingTheFileAndTheElement) {
  // Each case breaks one file in one way and gives the text the error must contain. Ids are edited
  // with their surrounding quotes, so a longer id that merely starts the same is not hit.
  const struct {
    const char* file;
    Edits edits;
    const char* element;  // what the message must name besides the file
  } cases[] = {
      // An element the match needs is missing.
      {"score_panel.json", {{"\"id\": \"ScoreText\"", "\"id\": \"ScoreTxt\""}}, "ScoreText"},
      // The same inside the row template the card's eleven rows are cloned from.
      {"bowling_card.json", {{"\"id\": \"rowEconomy\"", "\"id\": \"rowEcon\""}}, "rowEconomy"},
      // A control that is not a control: the id now names the panel's label.
      {"toss.json", {{"\"id\": \"HeadsBtn\"", "\"id\": \"HeadsBtnOld\""}, {"\"id\": \"tossCallLabel\"", "\"id\": \"HeadsBtn\""}},
       "HeadsBtn"},
      // A field the layout format does not know.
      {"result.json", {{"\"id\": \"MatchEndBox\",", "\"id\": \"MatchEndBox\", \"colour\": 1,"}}, "MatchEndBox"},
      // Not JSON at all.
      {"intro.json", {{"{", "{{"}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Loading stands outside the try block: a broken layout must get through the loading of the
    // data and be refused by the builder. An exception thrown here would fail the test.
    const GameData data = LoadGameData(CopyWith(c.file, c.edits));
    engine::World w;
    try {
      BuildMatchScene(w, data);
      // Reached only when the builder accepted the broken layout, as a DataError jumps past it to
      // the handler.
      ADD_FAILURE() << "the build went through";
    } catch (const DataError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.file), std::string::npos) << message;
      EXPECT_NE(message.find(c.element), std::string::npos) << message;
    }
    // The world runs one frame before it is searched, so the checks below see what remains after a
    // step and not the moment of the throw.
    w.Step(kFrame);
    EXPECT_EQ(w.Find("Match"), nullptr) << "the half-built field was left behind";
    EXPECT_EQ(w.Find("MatchScreens"), nullptr) << "the half-built screens were left behind";
    // The separate check must refuse the same data with the same error type, so it cannot drift
    // apart from what the builder accepts.
    EXPECT_THROW(CheckMatchScene(data), DataError);
  }
  // The counterpart of the cases above: a check that refused everything would satisfy them, but
  // not this.
  EXPECT_NO_THROW(CheckMatchScene(ShippedGameData()));
}

// "BEAT YOUR BEST" goes from the start control straight to the intro: the player bats, no toss is shown.
TEST_F(SceneTest, BeatYourBestStartsTheIntroWithoutAToss) {
  AppController::mode = GameMode::BeatYourBest;
  LoadMatch();
  MatchManager& m = match();
  ASSERT_TRUE(Press(ButtonNamed("StartMatchBtn")));
  EXPECT_FALSE(Shown(m._StartMatchSummaryBox));
  // Remembers a toss panel seen on any polled frame. Looking only at the end would miss one that
  // came up and went away before the intro.
  bool toss_seen = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        toss_seen = toss_seen || Shown(m._tossINtro) || Shown(m._TossBox) || Shown(m._tossbox2);
        return Shown(m._MatchIntroBox);
      },
      5.0f));
  EXPECT_TRUE(Shown(m.Intros));
  EXPECT_FALSE(toss_seen);
  EXPECT_TRUE(m.batFirst);
  // With no toss to decide the order, the side set as T1 must be the first team, matching batFirst
  // above.
  EXPECT_EQ(m._team1.TeamID, AppController::T1);
}

// Quick play: the call throws the coin, which falls into the landing volume under physics, and the result
// panel follows with the choice the toss allows.
TEST_F(SceneTest, TheTossCoinLandsInItsVolumeAndTheResultFollows) {
  AppController::mode = GameMode::QuickPlay;
  LoadMatch();
  MatchManager& m = match();
  ASSERT_TRUE(Press(ButtonNamed("StartMatchBtn")));
  ASSERT_TRUE(RunUntil([&] { return Shown(m._TossBox); }, 5.0f));
  ASSERT_TRUE(Press(ButtonNamed("HeadsBtn")));
  // Taken right after the call so that the length of the fall can be measured. Unscaled time is
  // used for both stamps, so a change of the game's time scale does not alter the result.
  const double called_at = world().time().unscaled_time;
  TossManager* toss = Find<TossManager>();
  ASSERT_NE(toss, nullptr);
  engine::SceneObject* coin = toss->TossCoin;
  const float start_height = coin->transform().position().y;

  // A negative value means not landed yet, so the first frame with the coin below 0.1 sets the
  // time and later frames leave it alone.
  double landed_at = -1.0;
  float highest = start_height;
  // Watches the coin each frame until the result panel comes, keeping its highest point and its
  // first touchdown. Both are needed afterwards, when the coin already lies still.
  ASSERT_TRUE(RunUntil(
      [&] {
        const float y = coin->transform().position().y;
        highest = std::max(highest, y);
        if (landed_at < 0 && y < 0.1f) landed_at = world().time().unscaled_time;
        return Shown(m._tossbox2);
      },
      15.0f))
      << "the result panel never came: the coin did not land in its volume";
  EXPECT_TRUE(TossManager::isGrounded);
  EXPECT_GT(highest, start_height + 1.0f) << "the coin was thrown up";
  ASSERT_GT(landed_at, 0.0);
  // If the coin came down sooner, it could be lying there before the face it has to show was
  // decided.
  EXPECT_GT(landed_at - called_at, 1.0) << "the coin must land after the result is drawn";

  // Resting inside the volume, on the ground.
  const glm::vec3 at = coin->transform().position();
  const glm::vec3 centre = toss->object().transform().position();
  // Half the box's size is the farthest the coin may be from the middle on each axis: in a box 2 m
  // wide, it must lie less than 1 m to either side.
  const glm::vec3 half = toss->object().GetComponent<engine::BoxCollider>()->size() * 0.5f;
  EXPECT_LT(std::abs(at.x - centre.x), half.x);
  EXPECT_LT(std::abs(at.z - centre.z), half.z);
  EXPECT_LT(at.y, 0.1f);
  EXPECT_EQ(toss->CoinFace, TossManager::Heads ? toss->HeadsTex : toss->TailsTex);
  // Lying flat on the strip with the drawn face up, neither sunk into it nor standing on its edge.
  const float half_thickness = coin->GetComponent<engine::BoxCollider>()->size().y * 0.5f;
  // A coin standing on its edge would have its centre about a radius up, far outside the 2 mm
  // allowed here.
  EXPECT_NEAR(at.y, half_thickness, 0.002f) << "the coin's centre must sit its half-thickness above the strip";
  // The vertical part of the coin's up axis is the cosine of its tilt: 1 with one face up, -1 with
  // the other, near 0 on edge. The tolerance of 0.01 allows a lean of about 8 degrees.
  const float up = coin->transform().up().y;
  EXPECT_NEAR(std::abs(up), 1.0f, 0.01f) << "the coin lies flat";
  // The sign tells which face is up: +1 must go with heads and -1 with tails, so the picture on
  // the coin and the announced result cannot disagree.
  EXPECT_EQ(up > 0.0f, TossManager::Heads) << "the face the result names is the one facing up";

  // The choice offered: both controls after a won toss, the opponents' choice alone after a lost one.
  const bool won = TossManager::Heads;  // the call was heads
  // Counting the visible controls also catches a card with none: 0 matches neither the 2 of a won
  // toss nor the 1 of a lost one.
  const int offered = (Shown(m._batBtn) ? 1 : 0) + (Shown(m._bowlBtn) ? 1 : 0);
  EXPECT_EQ(offered, won ? 2 : 1);
  // After a won toss this bats; after a lost one it presses the single control on offer. Either
  // way the toss must lead on to the intro.
  ASSERT_TRUE(Press(Shown(m._batBtn) ? m._batBtn : m._bowlBtn));
  EXPECT_TRUE(RunUntil([&] { return Shown(m.Intros); }, 2.0f));
  EXPECT_FALSE(Shown(toss->TossCoin)) << "the coin goes with the toss scenery";
}

// The same draw called both ways: one call loses, and the opponents' choice, alone on the card, stands in its
// middle rather than in the corner it shares with its pair after a won toss.
TEST_F(SceneTest, TheLostTossOffersItsOneChoiceInTheMiddleOfTheCard) {
  AppController::mode = GameMode::QuickPlay;
  bool lost_seen = false;
  for (const char* call : {"HeadsBtn", "TailsBtn"}) {
    SCOPED_TRACE(call);
    // The same seed before the same steps makes the coin fall on the same face in both passes, so
    // of the two opposite calls exactly one is wrong.
    engine::Random::Global().Seed(5);
    LoadMatch();
    MatchManager& m = match();
    ASSERT_TRUE(Press(ButtonNamed("StartMatchBtn")));
    ASSERT_TRUE(RunUntil([&] { return Shown(m._TossBox); }, 5.0f));
    ASSERT_TRUE(Press(ButtonNamed(call)));
    ASSERT_TRUE(RunUntil([&] { return Shown(m._tossbox2); }, 15.0f));
    // Both controls showing means this call won, and there is no lone control to measure, so the
    // loop goes on to the other call.
    if (Shown(m._batBtn) && Shown(m._bowlBtn)) continue;
    lost_seen = true;
    engine::UiRect card, lone;
    auto& ui = world().GetSystem<engine::UiSystem>();
    // The rectangles are filled in by the calls, so a failed lookup must stop the test before
    // their centres are read.
    ASSERT_TRUE(ui.ScreenRectOf(*m._tossbox2, card));
    ASSERT_TRUE(ui.ScreenRectOf(Shown(m._batBtn) ? m._batBtn->object() : m._bowlBtn->object(), lone));
    // Only the horizontal centre is compared, within one unit, as the control may stand at any
    // height on the card.
    EXPECT_NEAR(lone.center().x, card.center().x, 1.0f);
  }
  // The position is checked only after a lost toss, so without this the test would pass when
  // neither call lost.
  EXPECT_TRUE(lost_seen) << "one of the two calls loses the same draw";
}

// Every batting card freezes play; its close control gives the panels, the score panel's touches and time back.
TEST_F(SceneTest, ClosingTheBattingCardGivesPlayBack) {
  AppController::mode = GameMode::BeatYourBest;
  LoadMatch();
  MatchManager& m = match();
  ASSERT_TRUE(Press(ButtonNamed("StartMatchBtn")));
  ASSERT_TRUE(PlayIntro()) << "the first batting card never showed";
  BattingScorecard& card = *m._battingScoreCard1;
  EXPECT_EQ(world().time_scale(), 0.0f);
  EXPECT_EQ(Alpha(m._battingUI), 0.0f);
  EXPECT_TRUE(Shown(card._panel));

  // Several cards have a control named CloseBtn, so the search is limited to this card's panel.
  ASSERT_TRUE(Press(ButtonNamed("CloseBtn", card._panel)));
  EXPECT_FALSE(card.showing);
  EXPECT_FALSE(Shown(card._panel));
  EXPECT_EQ(world().time_scale(), 1.0f);
  EXPECT_EQ(Alpha(m._battingUI), 1.0f);
  EXPECT_EQ(Alpha(m._bowlingUI), 1.0f);
  EXPECT_EQ(Alpha(m._scoreUI), 1.0f);
  // Being visible and taking touches are separate settings of the panel, so a full alpha alone
  // would not prove that its buttons work.
  EXPECT_TRUE(m._scoreUI->GetComponent<engine::CanvasGroup>()->blocks_touches());
  EXPECT_FALSE(Shown(m._bowlingScoreCard1->_panel)) << "the player bats: no bowler to choose";
  Run(0.5f);
  EXPECT_TRUE(Press(ButtonNamed("PauseBtn"))) << "the score panel takes touches again";
  EXPECT_TRUE(Shown(m._pauseBox));
  EXPECT_TRUE(Press(ButtonNamed("ResumeBtn")));
  EXPECT_EQ(world().time_scale(), 1.0f);

  // Escape (a phone's back control) pauses, and again resumes, as the buttons do.
  engine::ScriptedInput keys;
  // The key has its effect while frames run, so each press is followed by a short Run before the
  // result is checked. Run must still go on with the time scale at 0, or the second press could
  // not end the pause.
  keys.KeyPress(engine::Key::Escape);
  Run(0.1f);
  EXPECT_TRUE(Shown(m._pauseBox));
  EXPECT_EQ(world().time_scale(), 0.0f);
  keys.KeyPress(engine::Key::Back);
  Run(0.1f);
  EXPECT_FALSE(Shown(m._pauseBox));
  EXPECT_EQ(world().time_scale(), 1.0f);
}

// When the player's side bowls, the card between overs leads to the bowler choice; a pick closes it.
TEST_F(SceneTest, ThePlayerBowlingPicksTheBowlerBetweenOvers) {
  // A wickets challenge puts the player's side in the field first, which is what brings up the
  // bowler choice without going through a toss.
  AppController::mode = GameMode::Challenge;
  AppController::_thisChallenge = challengeType::TakeWickets;
  AppController::challengeTarget = 2;
  AppController::overs = 2;
  LoadMatch();
  MatchManager& m = match();
  ASSERT_TRUE(Press(ButtonNamed("StartMatchBtn")));
  ASSERT_TRUE(PlayIntro());
  ASSERT_TRUE(Press(ButtonNamed("CloseBtn", m._battingScoreCard1->_panel)));

  BowlingScoreCard& bowling = *m._bowlingScoreCard1;
  EXPECT_TRUE(bowling.showing);
  EXPECT_TRUE(Shown(bowling._SelectBowlerGameObject));
  // Closing the batting card does not restart time here: play stays frozen until a bowler is
  // picked.
  EXPECT_EQ(world().time_scale(), 0.0f);
  // Only the bowlers' rows show, one under another from the card's first row down, with no gap where a
  // batsman's row is hidden.
  std::vector<float> tops;
  for (const engine::Image* line : bowling._bgLines) {
    if (line->object().active_self()) tops.push_back(line->object().GetComponent<engine::RectTransform>()->anchored_position().y);
  }
  // Two rows are the least that give a spacing, and tops[1] is read below.
  ASSERT_GE(tops.size(), 2u);
  EXPECT_LT(tops.size(), bowling._bgLines.size()) << "the batsmen's rows are hidden";
  EXPECT_FLOAT_EQ(tops[0], 0.0f) << "the first bowler in the top row";
  // The first gap sets the measure for the rest. With rows at 0, -40 and -80 each step is -40; a
  // hidden row that still kept its place would make one step -80.
  for (std::size_t k = 1; k < tops.size(); ++k) EXPECT_FLOAT_EQ(tops[k] - tops[k - 1], tops[1] - tops[0]) << k;
  int pick = -1;
  for (int j = 0; j < static_cast<int>(bowling._bowlers.size()); ++j) {
    // The current bowler is left out so that the pick visibly changes _BowlerID. The loop has no
    // break, so the last man allowed wins, and pick stays -1 when nobody is.
    if (j != bowling._BowlerID && bowling.MayBowlNext(j)) pick = j;
  }
  ASSERT_GE(pick, 0);
  // Two indices are at work: pick counts within _bowlers, and the value stored there is the row on
  // the card. If _bowlers[0] were 6, bowler 0 would be chosen by pressing row 6.
  engine::Image* line = bowling._bgLines[static_cast<std::size_t>(bowling._bowlers[static_cast<std::size_t>(pick)])];
  ASSERT_TRUE(Press(line->object().GetComponent<engine::Button>()));
  // The card keeps the position in _bowlers and not the row number, so it is compared with pick.
  EXPECT_EQ(bowling._BowlerID, pick);
  EXPECT_FALSE(bowling.showing);
  EXPECT_FALSE(Shown(bowling._panel));
  EXPECT_EQ(world().time_scale(), 1.0f);
  EXPECT_EQ(Alpha(m._bowlingUI), 1.0f);
}

// The innings break: the summary's start control begins the second innings, whose card gives play back.
TEST_F(SceneTest, TheSummaryStartControlBeginsTheSecondInnings) {
  AppController::mode = GameMode::QuickPlay;
  AppController::matchPrize = 100;
  LoadMatch();
  MatchManager& m = match();
  // Choosing directly skips the random toss, so the player's side bats first on every run and the
  // second innings has a known order.
  m.ChooseBatting();  // as the bat control after a won toss
  ASSERT_TRUE(PlayIntro());
  ASSERT_TRUE(Press(ButtonNamed("CloseBtn", m._battingScoreCard1->_panel)));
  // The first innings' total is set by hand and the innings ended directly, so no deliveries have
  // to be played. The target is one more than the total: 37 gives 38.
  m._battingScoreCard1->_tscore = 37;
  MatchManager::OnEndInnings();
  ASSERT_TRUE(Shown(m.InningSummaryBox));
  EXPECT_EQ(m._summaryTargetText->text(), "38");
  EXPECT_EQ(Alpha(m._battingUI), 0.0f);

  ASSERT_TRUE(Press(ButtonNamed("StartSecondInningsBtn")));
  EXPECT_FALSE(Shown(m.InningSummaryBox));
  EXPECT_EQ(MatchManager::_inning, 2);
  EXPECT_FALSE(MatchManager::InningCompleted);
  BattingScorecard& second = *m._battingScoreCard2;
  // The second card comes up some frames after the press, so it is waited for and not expected at
  // once.
  ASSERT_TRUE(RunUntil([&] { return second.showing; }, 1.0f));
  ASSERT_TRUE(Press(ButtonNamed("CloseBtn", second._panel)));
  // The player batted first, so he bowls now: the bowler choice follows the card; closing it keeps the pick.
  BowlingScoreCard& bowling = *m._bowlingScoreCard2;
  ASSERT_TRUE(bowling.showing);
  ASSERT_TRUE(Press(ButtonNamed("CloseBtn", bowling._panel)));
  EXPECT_EQ(world().time_scale(), 1.0f);
  EXPECT_EQ(Alpha(m._battingUI), 1.0f);
  EXPECT_TRUE(m._battingUI->GetComponent<engine::CanvasGroup>()->interactable());
  // The summary's text and the score panel's target are stored apart, so both must come to 38.
  EXPECT_EQ(m._scManager->_targetScore, 38);
  // The control still exists under the hidden box and can be found by name, so the press itself
  // must be refused.
  EXPECT_FALSE(Press(ButtonNamed("StartSecondInningsBtn", m.InningSummaryBox))) << "the summary's control went with it";
}

// The characters' motion is data too: a set the match needs and cannot find is named in the error.
TEST_F(BrokenAssets, AMissingAnimationSetIsAnErrorNamingIt) {
  // No edit is asked for; the call only supplies a private copy, from which one animation set can
  // be deleted without touching the shipped assets.
  const std::filesystem::path copy = CopyWith("toss.json", {});
  std::filesystem::remove(copy / "anim" / "sets" / "umpire.json");
  // As with the broken layouts, loading must succeed without the set; it is the builder that finds
  // it missing and reports it.
  const GameData data = LoadGameData(copy);
  engine::World w;
  try {
    BuildMatchScene(w, data);
    ADD_FAILURE() << "the build went through";
  } catch (const DataError& e) {
    // The quotes are part of the text looked for, so a message that merely mentions umpire.json
    // would not pass.
    EXPECT_NE(std::string(e.what()).find("'umpire'"), std::string::npos) << e.what();
  }
}

}  // namespace
