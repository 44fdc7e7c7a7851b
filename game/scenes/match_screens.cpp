// The screens of the match scene: every layout under <assets>/ui/match/, loaded and wired into the fields of
// the components that drive them. Element ids are the names of the fields they fill wherever a field has one
// element; the cards and the squad sheets fill their eleven-entry arrays from eleven clones of a row template.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/color.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "game/batting/batting_ui_manager.h"
#include "game/delivery/bowler.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/no_thanks.h"
#include "game/economy/reward_ad_panels.h"
#include "game/economy/rewarded_ad_controller.h"
#include "game/match/match_manager.h"
#include "game/menus/beat_your_best_box.h"
#include "game/menus/loading_screen.h"
#include "game/presentation/load_intro_players.h"
#include "game/scenes/match_ball_strip.h"
#include "game/scenes/match_build.h"
#include "game/scoring/ball_img.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_board_manager.h"
#include "game/scoring/score_card_manager.h"
#include "game/squads/show_player.h"
#include "game/squads/show_squad.h"

using engine::Button;
using engine::CanvasGroup;
using engine::Image;
using engine::Text;
using engine::UiLayout;

namespace match_build {

namespace {

constexpr int kRows = 11;

engine::Color Hex(const char* text) {
  engine::Color c;
  engine::Color::FromHex(text, c);
  return c;
}

// The card rows' line colours: plain, and the batsmen in / the bowler of the over.
const engine::Color kLineColor = Hex("#E8EEF6");
const engine::Color kLineHighlight = Hex("#FFD54A");

// The image a row's line is drawn with: the row template's own background.
Image& LineOf(const UiLayout& layout, engine::SceneObject& row, std::string_view row_id) {
  Image* line = row.GetComponent<Image>();
  if (!line) throw engine::UiLayoutError(layout.source(), std::string(row_id), "needs a colour or a sprite: it is the row's line");
  return *line;
}

void StartOfMatch(Build& b) {
  MatchManager& m = *b.match;
  const UiLayout& l = b.Load(files::kStartMatch, b.screens);
  m._StartMatchSummaryBox = &l.Object("_StartMatchSummaryBox");
  m._BackBlur = &l.Object("_BackBlur");
  m._modeNameText = &l.Get<Text>("_modeNameText");
  m._flag1 = &l.Get<Image>("_flag1");
  m._flag2 = &l.Get<Image>("_flag2");
  m._team1GlowImg = {&l.Get<Image>("_team1GlowImg")};
  m._team2GlowImg = {&l.Get<Image>("_team2GlowImg")};
  m._batTeamCaptain = &l.Get<Image>("_batTeamCaptain");
  m._bowlTeamCaptain = &l.Get<Image>("_bowlTeamCaptain");
  m._teamName1Text = &l.Get<Text>("_teamName1Text");
  m._teamName2Text = &l.Get<Text>("_teamName2Text");
  m._totalOversText = &l.Get<Text>("_totalOversText");
  for (int n = 1; n <= 2; ++n) {
    const std::string prefix = "squad" + std::to_string(n);
    ShowSquad& sheet = l.Object(prefix).AddComponent<ShowSquad>();
    sheet._teamNameText = &l.Get<Text>(prefix + "TeamName");
    sheet._flag = &l.Get<Image>(prefix + "Flag");
    for (engine::SceneObject* row : Rows(l, "squadRow", prefix + "Rows", kRows, 46.0f)) {
      sheet._srText.push_back(&InClone<Text>(l, *row, "squadSr"));
      sheet._playerNames.push_back(&InClone<Text>(l, *row, "squadName"));
      sheet._playerRole.push_back(&InClone<Image>(l, *row, "squadRole"));
    }
    (n == 1 ? m.squad1 : m.squad2) = &sheet;
  }
}

void Toss(Build& b) {
  MatchManager& m = *b.match;
  const UiLayout& l = b.Load(files::kToss, b.screens);
  m._TossBox = &l.Object("_TossBox");
  m._tossbox2 = &l.Object("_tossbox2");
  m._batBtn = &l.Get<Button>("_batBtn");
  m._bowlBtn = &l.Get<Button>("_bowlBtn");
  m._tossWinText = &l.Get<Text>("_tossWinText");
  m._tosschooseText = &l.Get<Text>("_tosschooseText");
  m._coinImage = &l.Get<Image>("_coinImage");
  l.Get<Button>("HeadsBtn");
  l.Get<Button>("TailsBtn");
}

void Intro(Build& b) {
  MatchManager& m = *b.match;
  const UiLayout& l = b.Load(files::kIntro, b.screens);
  m._MatchIntroBox = &l.Object("_MatchIntroBox");
  m._MatchIntroflag1 = &l.Get<Image>("_MatchIntroflag1");
  m._MatchIntroflag2 = &l.Get<Image>("_MatchIntroflag2");
  m._MatchIntroteamName1Text = &l.Get<Text>("_MatchIntroteamName1Text");
  m._MatchIntroteamName2Text = &l.Get<Text>("_MatchIntroteamName2Text");
  m._MatchIntrototalOversText = &l.Get<Text>("_MatchIntrototalOversText");
  m._modeNameText1 = &l.Get<Text>("_modeNameText1");
  m._introSkipBtn = &l.Get<Button>("_introSkipBtn");
  m.TeamShowSkipBtn = &l.Get<Button>("TeamShowSkipBtn");
  b.intro_players->BlinkPanel = &l.Object("BlinkPanel");
}

void Summary(Build& b) {
  MatchManager& m = *b.match;
  const UiLayout& l = b.Load(files::kSummary, b.screens);
  m.InningSummaryBox = &l.Object("InningSummaryBox");
  m._summaryTargetText = &l.Get<Text>("_summaryTargetText");
  m._summaryOversText = &l.Get<Text>("_summaryOversText");
  b.summary_player->_playerName = &l.Get<Text>("summaryPlayerName");
  l.Get<Button>("StartSecondInningsBtn");
}

void ScorePanel(Build& b) {
  MatchManager& m = *b.match;
  ScoreCardManager& s = *b.scoring;
  const UiLayout& l = b.Load(files::kScorePanel, b.screens);
  m._scoreUI = &l.root();
  l.Get<CanvasGroup>("_scoreUI");
  s.ScoreText = &l.Get<Text>("ScoreText");
  s.WicketsText = &l.Get<Text>("WicketsText");
  s.OversText = &l.Get<Text>("OversText");
  s.ThisOverText = &l.Get<Text>("ThisOverText");
  s.TeamName = &l.Get<Text>("TeamName");
  s._batsman1ScoreText = &l.Get<Text>("_batsman1ScoreText");
  s._batsman2ScoreText = &l.Get<Text>("_batsman2ScoreText");
  s.Flag1 = &l.Get<Image>("Flag1");
  s.currentballTxt = &l.Get<Text>("currentballTxt");
  s.ThisOverContainer = &l.Object("ThisOverContainer");
  s.ThisOverContainer->AddComponent<MatchBallStrip>();
  m._BowlingSideFlag = &l.Get<Image>("_BowlingSideFlag");
  m.BattingBottomImages = {&l.Get<Image>("BattingBottomImage")};
  m.BowlingScoreBarColorImages = {&l.Get<Image>("BowlingScoreBarColorImage")};
  m._VsteamName2 = &l.Get<Text>("_VsteamName2");
  l.Get<Button>("PauseBtn");

  // The ball-strip item: an inactive template whose clones go into the container.
  engine::SceneObject& item = l.Object("BallDataImg");
  BallImg& ball = item.AddComponent<BallImg>();
  ball.CurrentBallTxt = &l.Get<Text>("CurrentBallTxt");
  ball.BorderImg = &l.Get<Image>("BorderImg");
  ball.Filled = engine::SpriteLibrary::Get("ui/ball_ring_filled");
  ball.Unfilled = engine::SpriteLibrary::Get("ui/ball_ring_unfilled");
  s.BallDataImg = &item;
}

void Boxes(Build& b) {
  ScoreCardManager& s = *b.scoring;
  const UiLayout& l = b.Load(files::kBoxes, b.screens);
  s._targetBox = &l.Object("_targetBox");
  s.TargetText = &l.Get<Text>("TargetText");
  s.Flag2 = &l.Get<Image>("Flag2");
  s._SpeedBox = &l.Object("_SpeedBox");
  s.BallSpeedText = &l.Get<Text>("BallSpeedText");
  s._BoundariesBox = &l.Object("_BoundariesBox");
  s._innings6Text = &l.Get<Text>("_innings6Text");
  s._innings4Text = &l.Get<Text>("_innings4Text");
  s.SixDistanceBox = &l.Object("SixDistanceBox");
  s.SixDistanceText = &l.Get<Text>("SixDistanceText");
  s._partnershipBox = &l.Object("_partnershipBox");
  s._Screenfade = &l.Object("_Screenfade");
}

void PlayControls(Build& b) {
  MatchManager& m = *b.match;
  const UiLayout& l = b.Load(files::kPlayControls, b.screens);
  m._battingUI = &l.Object("_battingUI");
  l.Get<CanvasGroup>("_battingUI");
  m._battingUI->AddComponent<BattingUiManager>();
  m._bowlingUI = &l.Object("_bowlingUI");
  l.Get<CanvasGroup>("_bowlingUI");
  m._bowlingUI->AddComponent<BowlingUiManager>();
}

void Cards(Build& b) {
  MatchManager& m = *b.match;
  CanvasGroup* score_panel = b.match->_scoreUI->GetComponent<CanvasGroup>();
  CanvasGroup* batting_controls = m._battingUI->GetComponent<CanvasGroup>();
  CanvasGroup* bowling_controls = m._bowlingUI->GetComponent<CanvasGroup>();

  for (std::size_t i = 0; i < 2; ++i) {
    const int innings = static_cast<int>(i) + 1;
    // Bowling first: each batting card names the bowling card of its innings.
    UiLayout& bl = b.bowling_layouts[i] = UiLayout::Load(b.LayoutPath(files::kBowlingCard), b.world, b.screens);
    bl.root().set_name("BowlingScoreCard" + std::to_string(innings));
    BowlingScoreCard& bowl = bl.root().AddComponent<BowlingScoreCard>();
    bowl.id = innings;
    bowl._teamNameText = &bl.Get<Text>("_teamNameText");
    bowl._flag = &bl.Get<Image>("_flag");
    bowl._flag2 = &bl.Get<Image>("_flag2");
    bowl._InningsOversText = &bl.Get<Text>("_InningsOversText");
    bowl._totalScoreText = &bl.Get<Text>("_totalScoreText");
    bowl._runRateText = &bl.Get<Text>("_runRateText");
    bowl._extrasText = &bl.Get<Text>("_extrasText");
    bowl._panel = &bl.Object("_panel");
    bowl._SelectBowlerGameObject = &bl.Object("_SelectBowlerGameObject");
    bowl._bowler = &b.bowler->object();
    bowl._normalColor = kLineColor;
    bowl._highlightedColor = kLineHighlight;
    bowl._scManager = score_panel;
    bowl._battingUi = batting_controls;
    bowl._bowlUi = bowling_controls;
    bl.Get<Button>("CloseBtn");
    bl.Get<Button>("row");
    for (engine::SceneObject* row : Rows(bl, "row", "rows", kRows, 50.0f)) {
      bowl._srText.push_back(&InClone<Text>(bl, *row, "rowSr"));
      bowl._playerNames.push_back(&InClone<Text>(bl, *row, "rowName"));
      bowl._playerRole.push_back(&InClone<Image>(bl, *row, "rowRole"));
      bowl._typeText.push_back(&InClone<Text>(bl, *row, "rowType"));
      bowl._oversText.push_back(&InClone<Text>(bl, *row, "rowOvers"));
      bowl._runsText.push_back(&InClone<Text>(bl, *row, "rowRuns"));
      bowl._wicketsText.push_back(&InClone<Text>(bl, *row, "rowWickets"));
      bowl._economyText.push_back(&InClone<Text>(bl, *row, "rowEconomy"));
      // The card numbers the lines and connects their buttons itself.
      row->AddComponent<bowlerSelectID>();
      bowl._bgLines.push_back(&LineOf(bl, *row, "row"));
    }
    b.bowling_cards[i] = &bowl;

    UiLayout& l = b.batting_layouts[i] = UiLayout::Load(b.LayoutPath(files::kBattingCard), b.world, b.screens);
    l.root().set_name("BattingScorecard" + std::to_string(innings));
    BattingScorecard& card = l.root().AddComponent<BattingScorecard>();
    card.id = innings;
    card._teamNameText = &l.Get<Text>("_teamNameText");
    card._flag = &l.Get<Image>("_flag");
    card._flag2 = &l.Get<Image>("_flag2");
    card._oversText = &l.Get<Text>("_oversText");
    card._totalScoreText = &l.Get<Text>("_totalScoreText");
    card._runRateText = &l.Get<Text>("_runRateText");
    card._extrasText = &l.Get<Text>("_extrasText");
    card._panel = &l.Object("_panel");
    for (engine::SceneObject* row : Rows(l, "row", "rows", kRows, 52.0f)) {
      card._srText.push_back(&InClone<Text>(l, *row, "rowSr"));
      card._playerNames.push_back(&InClone<Text>(l, *row, "rowName"));
      card._playerRole.push_back(&InClone<Image>(l, *row, "rowRole"));
      card._statusText.push_back(&InClone<Text>(l, *row, "rowStatus"));
      card._runsText.push_back(&InClone<Text>(l, *row, "rowRuns"));
      card._ballsText.push_back(&InClone<Text>(l, *row, "rowBalls"));
      card._4sText.push_back(&InClone<Text>(l, *row, "rowFours"));
      card._6sText.push_back(&InClone<Text>(l, *row, "rowSixes"));
      card._strikeRateText.push_back(&InClone<Text>(l, *row, "rowStrikeRate"));
      card._bgLines.push_back(&LineOf(l, *row, "row"));
    }
    card._normalColor = kLineColor;
    card._highlightedColor = kLineHighlight;
    card._batsman1 = b.batsmen[0];
    card._batsman2 = b.batsmen[1];
    card._fakeBatsman = b.fake_batsman;
    card._battingStatsBox = &l.Object("_battingStatsBox");
    card._battingStatsBox->AddComponent<BattingsStatsBox>();
    card._bstPlayerNameText = &l.Get<Text>("_bstPlayerNameText");
    card._bstBatsmanTypeText = &l.Get<Text>("_bstBatsmanTypeText");
    card._bstBallsText = &l.Get<Text>("_bstBallsText");
    card._bstRunsText = &l.Get<Text>("_bstRunsText");
    card._bst4sText = &l.Get<Text>("_bst4sText");
    card._bst6sText = &l.Get<Text>("_bst6sText");
    card._bstStrikeRateText = &l.Get<Text>("_bstStrikeRateText");
    card._bstFlag = &l.Get<Image>("_bstFlag");
    card._outTypeText = &l.Get<Text>("_outTypeText");
    card._bowlingScorecard = &bowl;
    card._scManager = score_panel;
    card._battingUi = batting_controls;
    card._bowlUi = bowling_controls;
    card.skipBtn1 = &l.Get<Button>("skipBtn1").object();
    card.skipBtn2 = &l.Get<Button>("skipBtn2").object();
    l.Get<Button>("CloseBtn");
    l.Get<Button>("BowlingCardBtn");
    b.batting_cards[i] = &card;
  }
  m._battingScoreCard1 = b.batting_cards[0];
  m._battingScoreCard2 = b.batting_cards[1];
  m._bowlingScoreCard1 = b.bowling_cards[0];
  m._bowlingScoreCard2 = b.bowling_cards[1];
  b.scoring->_battingScoreCard1 = b.batting_cards[0];
  b.scoring->_battingScoreCard2 = b.batting_cards[1];
}

void Pause(Build& b) {
  const UiLayout& l = b.Load(files::kPause, b.screens);
  b.match->_pauseBox = &l.Object("_pauseBox");
  for (const char* id : {"ResumeBtn", "RestartBtn", "HomeBtn"}) l.Get<Button>(id);
}

void Result(Build& b) {
  MatchManager& m = *b.match;
  const UiLayout& l = b.Load(files::kResult, b.screens);
  m.MatchEndBox = &l.Object("MatchEndBox");
  m._winScoreText = &l.Get<Text>("_winScoreText");
  m._winTeamName = &l.Get<Text>("_winTeamName");
  m._winTeamFlag = &l.Get<Image>("_winTeamFlag");
  m._matchPrizeText = &l.Get<Text>("_matchPrizeText");
  m._modeNameText2 = &l.Get<Text>("_modeNameText2");
  m._restartBtn = &l.Get<Button>("_restartBtn");
  m._HomeBtn = &l.Get<Button>("_HomeBtn");
  m._ContinueBtn = &l.Get<Button>("_ContinueBtn");
  m._NextBtn = &l.Get<Button>("_NextBtn");
  // Entry 0 doubles the prize, entry 1 triples it (reward numbers 1 and 2).
  m.Reward2xBtns = {&l.Get<Button>("Reward2xBtn"), &l.Get<Button>("Reward3xBtn")};
}

void Modes(Build& b) {
  MatchManager& m = *b.match;
  const UiLayout& game = b.Load(files::kBestGame, b.screens);
  m._beatYourBestGameScreen = &game.Object("_beatYourBestGameScreen");
  BeatYourBestBox& box = m._beatYourBestGameScreen->AddComponent<BeatYourBestBox>();
  box._BeatyourBestScore = &game.Get<Text>("_BeatyourBestScore");
  box._BeatyourBestHighest = &game.Get<Text>("_BeatyourBestHighest");
  box._oldScore = &game.Object("_oldScore");
  box._newSocre = &game.Object("_newSocre");

  const UiLayout& end = b.Load(files::kBestEnd, b.screens);
  m._BeatyourBestEndScreen = &end.Object("_BeatyourBestEndScreen");
  m._BeatyourBestScore = &end.Get<Text>("_BeatyourBestScore");
  m._BeatyourBestHighest = &end.Get<Text>("_BeatyourBestHighest");

  const UiLayout& challenge = b.Load(files::kChallenge, b.screens);
  m.ChallengBox = &challenge.Object("ChallengBox");
  m.ChallengeText = &challenge.Get<Text>("ChallengeText");
  m.challengeWinBox = &challenge.Object("challengeWinBox");
  m.challengeLoseBox = &challenge.Object("challengeLoseBox");
  b.scoring->currentPoints = &challenge.Get<Text>("currentPoints");
}

void Rewards(Build& b) {
  engine::SceneObject& host = b.world.CreateObject("RewardAds", b.screens);
  RewardAdPanels& panels = host.AddComponent<RewardAdPanels>();
  RewardedAdController& rewarded = host.AddComponent<RewardedAdController>();
  const UiLayout& l = b.Load(files::kSecondChance, &host);
  panels.Reward = &l.Object("Reward");
  panels.Skipped = &l.Object("Skipped");
  panels.Failed = &l.Object("Failed");
  panels.ExtraChancePanel = &l.Object("ExtraChancePanel");
  // The countdown ring runs only while the offer is open.
  engine::Animator& timer = l.Get<Image>("TimerAnim").object().AddComponent<engine::Animator>();
  timer.set_enabled(false);
  panels.TimerAnim = &timer;
  panels._matchManager = b.match;
  panels.Listen(rewarded);
  l.Get<Button>("NoThanksBtn").object().AddComponent<NoThanks>();
  l.Get<Button>("WatchBtn");
  b.reward_panels = &panels;
  b.rewarded = &rewarded;
}

void LoadingScreen(Build& b) {
  engine::SceneObject& host = b.world.CreateObject("Loading", b.screens);
  Loading& loading = host.AddComponent<Loading>();
  const UiLayout& l = b.Load(files::kLoading, &host);
  loading.sliderBar = &l.Get<Image>("sliderBar");
  loading.loadingText = &l.Get<Text>("loadingText");
  loading.LoadingPanel = &l.Object("LoadingPanel");
  b.match->_loading = &loading;
  b.loading = &loading;
}

void ScoreBoards(Build& b) {
  for (ScoreBoardManager* board : b.scoreboards) {
    const UiLayout l = UiLayout::Load(b.LayoutPath(files::kScoreBoard), b.world, &board->object());
    board->_scoreTxt = &l.Get<Text>("_scoreTxt");
    board->_wicketsTxt = &l.Get<Text>("_wicketsTxt");
    board->_oversTxt = &l.Get<Text>("_oversTxt");
    board->_bats1NamTxt = &l.Get<Text>("_bats1NamTxt");
    board->_bats2NamTxt = &l.Get<Text>("_bats2NamTxt");
    board->_bat1ScoreTxt = &l.Get<Text>("_bat1ScoreTxt");
    board->_bat2ScoreTxt = &l.Get<Text>("_bat2ScoreTxt");
    board->_thisOverTxt = &l.Get<Text>("_thisOverTxt");
    board->_team1Txt = &l.Get<Text>("_team1Txt");
    board->_team2Txt = &l.Get<Text>("_team2Txt");
    board->FlagT1 = &l.Get<Image>("FlagT1");
    board->FlagT2 = &l.Get<Image>("FlagT2");
    board->_cpt1Img = &l.Get<Image>("_cpt1Img");
    board->_cpt2Img = &l.Get<Image>("_cpt2Img");
    board->_battingScoreCard1 = b.batting_cards[0];
    board->_battingScoreCard2 = b.batting_cards[1];
  }
}

}  // namespace

void BuildScreens(Build& b) {
  StartOfMatch(b);
  Toss(b);
  Intro(b);
  Summary(b);
  ScorePanel(b);
  Boxes(b);
  PlayControls(b);
  Cards(b);
  Pause(b);
  Result(b);
  Modes(b);
  Rewards(b);
  LoadingScreen(b);
  ScoreBoards(b);
}

}  // namespace match_build
