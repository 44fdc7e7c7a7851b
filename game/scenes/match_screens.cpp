// The screens of the match scene: every layout under <assets>/ui/match/, loaded and wired into the fields of
// the components that drive them. Element ids are the names of the fields they fill wherever a field has one
// element, so each component's fields are one table (screen_binding.h); the cards and the squad sheets fill
// their eleven-entry arrays from eleven clones of a row template.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/color.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_joystick.h"
#include "game/batting/batting_ui_manager.h"
#include "game/batting/hit_distance.h"
#include "game/batting/runner_ui_manager.h"
#include "game/delivery/bowler.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/delivery/pointer.h"
#include "game/delivery/speed_meter_animation.h"
#include "game/economy/ad_screen.h"
#include "game/economy/no_thanks.h"
#include "game/economy/reward_ad_panels.h"
#include "game/economy/rewarded_ad_controller.h"
#include "game/fielding/fielder.h"
#include "game/fielding/fielding_manager.h"
#include "game/match/match_manager.h"
#include "game/menus/beat_your_best_box.h"
#include "game/menus/loading_screen.h"
#include "game/presentation/camera_manager.h"
#include "game/presentation/flash_panel.h"
#include "game/presentation/load_intro_players.h"
#include "game/presentation/under_cards.h"
#include "game/scenes/match_ball_strip.h"
#include "game/scenes/match_build.h"
#include "game/scenes/screen_binding.h"
#include "game/scoring/ball_img.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_board_manager.h"
#include "game/scoring/score_card_manager.h"
#include "game/squads/show_player.h"
#include "game/squads/show_squad.h"
#include "game/squads/team_sheet.h"

using engine::Button;
using engine::CanvasGroup;
using engine::Image;
using engine::Text;
using engine::UiLayout;

namespace match_build {

namespace {

// Every team sheet here has this many rows. The squad sheets and the cards add their fields row by
// row in the order Rows returns the clones, so entry k of each row array belongs to the same line,
// and a loop over one array can index the others.
constexpr int kRows = 11;

// FromHex writes into its second argument; returning the colour by value lets the line colours
// below be initialised as constants in one expression.
engine::Color Hex(const char* text) {
  engine::Color c;
  engine::Color::FromHex(text, c);
  return c;
}

// The card rows' line colours: plain, and the batsmen in / the bowler of the over.
const engine::Color kLineColor = Hex("#E8EEF6");
const engine::Color kLineHighlight = Hex("#FFD54A");

// What every row of a team sheet shows, after the row prefix of its layout ("squad", "row").
const UiFields<TeamSheet> kSheetRowFields = {
    {"Sr", &TeamSheet::_srText}, {"Name", &TeamSheet::_playerNames}, {"Role", &TeamSheet::_playerRole}};

// The image a row's line is drawn with: the row template's own background.
Image& LineOf(const UiLayout& layout, engine::SceneObject& row, std::string_view row_id) {
  // A template without an Image would put a null into the card's line array. The UiLayoutError
  // names the layout and the row instead, and Assemble turns it into a DataError after destroying
  // both scene roots.
  Image* line = row.GetComponent<Image>();
  if (!line) throw engine::UiLayoutError(layout.source(), std::string(row_id), "needs a colour or a sprite: it is the row's line");
  return *line;
}

// Fills the match manager's start-of-match fields from one layout, then puts a ShowSquad on each
// of the two squad elements. The component has to exist before its header and rows can be bound to
// it.
void StartOfMatch(Build& b) {
  MatchManager& m = *b.match;
  const UiLayout& l = b.Load(files::kStartMatch, b.screens);
  BindFields(m, l,
             {UI_FIELD(MatchManager, _StartMatchSummaryBox), UI_FIELD(MatchManager, _BackBlur),
              UI_FIELD(MatchManager, _modeNameText), UI_FIELD(MatchManager, _flag1), UI_FIELD(MatchManager, _flag2),
              UI_FIELD(MatchManager, _team1GlowImg), UI_FIELD(MatchManager, _team2GlowImg),
              UI_FIELD(MatchManager, _batTeamCaptain), UI_FIELD(MatchManager, _bowlTeamCaptain),
              UI_FIELD(MatchManager, _teamName1Text), UI_FIELD(MatchManager, _teamName2Text),
              UI_FIELD(MatchManager, _totalOversText)});
  // The two sheets' elements carry the sheet's id as a prefix: "squad1TeamName", "squad2Rows".
  for (int n = 1; n <= 2; ++n) {
    // For n = 1 this gives "squad1", so the header is read from "squad1TeamName" and "squad1Flag"
    // and the rows go into "squad1Rows"; n = 2 does the same with "squad2".
    const std::string prefix = "squad" + std::to_string(n);
    ShowSquad& sheet = l.Object(prefix).AddComponent<ShowSquad>();
    BindFields(sheet, l, {{"TeamName", &ShowSquad::_teamNameText}, {"Flag", &ShowSquad::_flag}}, prefix);
    // Both sheets clone the same "squadRow" template, each into its own container. Row k hangs 46
    // * k below the container's top, so the eleventh is at 460. The fields inside a clone are
    // found under the prefix "squad", without the sheet's number.
    for (engine::SceneObject* row : Rows(l, "squadRow", prefix + "Rows", kRows, 46.0f)) {
      BindInClone<TeamSheet>(sheet, l, *row, kSheetRowFields, "squad");
    }
    (n == 1 ? m.squad1 : m.squad2) = &sheet;
  }
}

void Toss(Build& b) {
  const UiLayout& l = b.Load(files::kToss, b.screens);
  BindFields(*b.match, l,
             {UI_FIELD(MatchManager, _TossBox), UI_FIELD(MatchManager, _tossbox2), UI_FIELD(MatchManager, _batBtn),
              UI_FIELD(MatchManager, _bowlBtn), UI_FIELD(MatchManager, _tossWinText),
              UI_FIELD(MatchManager, _tosschooseText), UI_FIELD(MatchManager, _coinImage)});
  // Heads and tails fill no field of the match manager, so the table above cannot notice that one
  // of them is missing; they are named here for that reason. The same holds for the other Require
  // calls on ids that no table binds.
  Require<Button>(l, {"HeadsBtn", "TailsBtn"});
}

void Intro(Build& b) {
  const UiLayout& l = b.Load(files::kIntro, b.screens);
  BindFields(*b.match, l,
             {UI_FIELD(MatchManager, _MatchIntroBox), UI_FIELD(MatchManager, _MatchIntroflag1),
              UI_FIELD(MatchManager, _MatchIntroflag2), UI_FIELD(MatchManager, _MatchIntroteamName1Text),
              UI_FIELD(MatchManager, _MatchIntroteamName2Text), UI_FIELD(MatchManager, _MatchIntrototalOversText),
              UI_FIELD(MatchManager, _modeNameText1), UI_FIELD(MatchManager, _introSkipBtn),
              UI_FIELD(MatchManager, TeamShowSkipBtn)});
  // The blink panel gets its components in code, the CanvasGroup first, so that the group is
  // already on the object when FlashPanel is added.
  engine::SceneObject& blink = l.Object("BlinkPanel");
  blink.AddComponent<engine::CanvasGroup>();
  blink.AddComponent<FlashPanel>();
  // The intro players are not made in this file: an earlier stage must have set b.intro_players
  // before the screens are built. The same goes for b.match, b.scoring and b.summary_player.
  b.intro_players->BlinkPanel = &blink;
}

void Summary(Build& b) {
  const UiLayout& l = b.Load(files::kSummary, b.screens);
  BindFields(*b.match, l,
             {UI_FIELD(MatchManager, InningSummaryBox), UI_FIELD(MatchManager, _summaryTargetText),
              UI_FIELD(MatchManager, _summaryOversText)});
  // The player's name is drawn by this layout but belongs to the figure shown in the summary, so
  // the text goes to that figure and not to the match manager.
  b.summary_player->_playerName = &l.Get<Text>("summaryPlayerName");
  Require<Button>(l, {"StartSecondInningsBtn"});
}

// One layout feeds two components: the match manager takes the panel itself, the flag and the team
// colours, the score card manager the running figures. Both must be bound before the lines further
// down, which use ThisOverContainer and BallDataImg as already filled pointers.
void ScorePanel(Build& b) {
  ScoreCardManager& s = *b.scoring;
  const UiLayout& l = b.Load(files::kScorePanel, b.screens);
  BindFields(*b.match, l,
             {UI_FIELD(MatchManager, _scoreUI), UI_FIELD(MatchManager, _BowlingSideFlag),
              {"BattingBottomImage", &MatchManager::BattingBottomImages},
              {"BowlingScoreBarColorImage", &MatchManager::BowlingScoreBarColorImages},
              UI_FIELD(MatchManager, _VsteamName2)});
  BindFields(s, l,
             {UI_FIELD(ScoreCardManager, ScoreText), UI_FIELD(ScoreCardManager, WicketsText),
              UI_FIELD(ScoreCardManager, OversText), UI_FIELD(ScoreCardManager, ThisOverText),
              UI_FIELD(ScoreCardManager, TeamName), UI_FIELD(ScoreCardManager, _batsman1ScoreText),
              UI_FIELD(ScoreCardManager, _batsman2ScoreText), UI_FIELD(ScoreCardManager, Flag1),
              UI_FIELD(ScoreCardManager, currentballTxt), UI_FIELD(ScoreCardManager, ThisOverContainer),
              UI_FIELD(ScoreCardManager, BallDataImg)});
  // Cards later takes this group from _scoreUI to hide the score panel while a card is up. Without
  // it the cards would be handed a null group.
  Require<CanvasGroup>(l, {"_scoreUI"});
  Require<Button>(l, {"PauseBtn"});
  s.ThisOverContainer->AddComponent<MatchBallStrip>();

  // The ball-strip item: an inactive template whose clones go into the container.
  BallImg& ball = s.BallDataImg->AddComponent<BallImg>();
  // The component sits on the template itself and is bound to the template's own text and border.
  // This has to be done before the first clone is taken, or the clones would lack it.
  BindFields(ball, l, {UI_FIELD(BallImg, CurrentBallTxt), UI_FIELD(BallImg, BorderImg)});
  ball.Filled = engine::SpriteLibrary::Get("ui/ball_ring_filled");
  ball.Unfilled = engine::SpriteLibrary::Get("ui/ball_ring_unfilled");
}

void Boxes(Build& b) {
  const UiLayout& l = b.Load(files::kBoxes, b.screens);
  BindFields(*b.scoring, l,
             {UI_FIELD(ScoreCardManager, _targetBox), UI_FIELD(ScoreCardManager, TargetText),
              UI_FIELD(ScoreCardManager, Flag2), UI_FIELD(ScoreCardManager, _SpeedBox),
              UI_FIELD(ScoreCardManager, BallSpeedText), UI_FIELD(ScoreCardManager, _BoundariesBox),
              UI_FIELD(ScoreCardManager, _innings6Text), UI_FIELD(ScoreCardManager, _innings4Text),
              UI_FIELD(ScoreCardManager, SixDistanceBox), UI_FIELD(ScoreCardManager, SixDistanceText),
              UI_FIELD(ScoreCardManager, _partnershipBox), UI_FIELD(ScoreCardManager, _Screenfade)});
}

// The delivery controls: bowling and batting, each on its panel, joined to the ground and the players the
// field stage made.
void PlayControls(Build& b) {
  // The two panels are bound first because the batting, running and bowling components are added
  // to them. The ground, the batsmen, the bowler and the fielding manager come from the field
  // stage through b, so this cannot run before it.
  MatchManager& m = *b.match;
  const UiLayout& l = b.Load(files::kPlayControls, b.screens);
  BindFields(m, l, {UI_FIELD(MatchManager, _battingUI), UI_FIELD(MatchManager, _bowlingUI)});
  Require<CanvasGroup>(l, {"_battingUI", "_bowlingUI"});
  const GroundRefs& ground = b.ground;

  BattingUiManager& batting = m._battingUI->AddComponent<BattingUiManager>();
  // Three ids name the same field, so _shotSelect collects them in table order: "_shotSelect0"
  // becomes entry 0 and "_shotSelect2" entry 2. Reordering the lines would change which shot an
  // index means.
  BindFields(batting, l,
             {{"_shotSelect0", &BattingUiManager::_shotSelect}, {"_shotSelect1", &BattingUiManager::_shotSelect},
              {"_shotSelect2", &BattingUiManager::_shotSelect}, UI_FIELD(BattingUiManager, _TimingText),
              UI_FIELD(BattingUiManager, _timingSlider), UI_FIELD(BattingUiManager, _BattingControls),
              UI_FIELD(BattingUiManager, _battingTutorial)});
  Require<Button>(l, {"ShotBtn0", "ShotBtn1", "ShotBtn2", "MoveLeftBtn", "MoveRightBtn"});
  // The bar shows the time since the release across the whole timing window.
  batting._timingSlider->SetRange(0.0f, 1.5f);
  batting._leftWideCollider = ground.left_wide;
  batting._rightWideCollider = ground.right_wide;
  // The run control shares the batting panel's object, so showing or hiding that panel affects
  // both components together.
  RunnerUIManager& runner = m._battingUI->AddComponent<RunnerUIManager>();
  BindFields(runner, l, {UI_FIELD(RunnerUIManager, runBtn)});
  Require<Button>(l, {"runBtn"});
  runner._batsman = b.batsmen[0];
  runner._batsman2 = b.batsmen[1];
  b.batting_controls = &batting;
  b.runner = &runner;
  // The camera manager is optional here; without one the question of who bats is simply not wired.
  if (b.camera_manager) {
    // The function outlives this build, so it captures neither b, which is gone once Assemble
    // returns, nor a raw pointer. The weak handle yields null once the controls are destroyed, and
    // the answer is then false. Otherwise it is true exactly when BattingAi is off, read afresh at
    // each call, so a change of innings needs no rewiring here.
    b.camera_manager->playerBats = [controls = engine::MakeWeak(&batting)] {
      const BattingUiManager* c = controls.get();
      return c && !c->BattingAi;
    };
  }

  BowlingUiManager& bowling = m._bowlingUI->AddComponent<BowlingUiManager>();
  BindFields(bowling, l,
             {UI_FIELD(BowlingUiManager, _speedBar), UI_FIELD(BowlingUiManager, _RTWtoggleBtn),
              UI_FIELD(BowlingUiManager, _OTWtoggleBtn), UI_FIELD(BowlingUiManager, _BowlBtn),
              UI_FIELD(BowlingUiManager, _bowlJoystick), UI_FIELD(BowlingUiManager, SwingBallBtn),
              UI_FIELD(BowlingUiManager, _fieldingBtns), UI_FIELD(BowlingUiManager, _swingSS)});
  Require<engine::VirtualJoystick>(l, {"_bowlJoystick"});
  Require<Button>(l, {"NextFieldBtn", "PrevFieldBtn"});
  // The slider's value is the swing itself: 0 full left, 1 none, 2 full right.
  bowling._swingSS->SetRange(0.0f, 2.0f);
  // The meter's animation goes on the speed bar's own object, and the time it takes to rise comes
  // from the ground data, so the pace is tuned there and not in the layout.
  bowling._speedBar->object().AddComponent<SpeedMeterAnimation>().rise_seconds =
      b.data.ground.bowling.meter_rise_seconds;
  bowling._swingRef = ground.swing_ref;
  bowling._bowlingAim = ground.landing_spot;
  // The landing spot may be absent, or present without a Pointer; either way the view is left
  // unset and the build goes on. The pointer needs the bowling view, which is why the two are
  // joined here.
  if (auto* pointer = ground.landing_spot ? ground.landing_spot->GetComponent<Pointer>() : nullptr) {
    pointer->view = b.bowling_view;
  }
  bowling.bowlingArrow = ground.bowling_arrow;
  bowling._OTW = ground.otw;
  bowling._RTW = ground.rtw;
  // UseStandInDeliveries clears these two pointers again after the build, so code that uses them
  // has to cope with null.
  bowling._bowler = b.bowler;
  bowling._bowlerFielder = b.bowler_fielder;
  // Set throws a DataError when the "fielder" set is missing, so this field is not left empty.
  // That error passes through the general handler in Assemble, which destroys the half-built match
  // and rethrows it unchanged.
  bowling._fielderAnim = b.Set("fielder");
  b.bowling_controls = &bowling;
  // The field's name is shown among the bowling controls but written by the fielding manager,
  // hence the text is handed over singly instead of through the bowling table.
  b.fielding->_fieldingNameText = &l.Get<Text>("_fieldingNameText");

  // The live carry of a hit, shown by every ball copied from the template.
  BindFields(*b.hit_distance, l,
             {{"hitDistanceText", &HitDistance::sixDistanceText}, {"hitDistanceBox", &HitDistance::_g}});
}

// What a card hides while it is up: the score panel and the two sets of play controls.
struct CardPanels {
  CanvasGroup* score_panel = nullptr;
  CanvasGroup* batting_controls = nullptr;
  CanvasGroup* bowling_controls = nullptr;
};

// What one kind of card has beyond what LoadCard binds on every card.
template <typename Card>
struct CardParts {
  // The values that differ between the two kinds of card. Both kinds go through the same LoadCard,
  // so anything common to them belongs there, and a table here should list only fields the other
  // kind lacks or names differently.
  const char* file;
  const char* name;  // the card's object is named this and the innings
  UiFields<Card> fields;
  std::vector<std::string_view> controls;
  UiFields<Card> row_fields;  // after the team sheet's, ids as written
  float row_step;
};

// One innings' card, batting or bowling: a layout of its own with the team's header and totals, eleven rows
// of the team sheet with a line each, the line colours and the panels it hides.
template <typename Card>
Card& LoadCard(Build& b, UiLayout& layout, int innings, const CardParts<Card>& parts, const CardPanels& panels) {
  // The card is loaded directly and not through Build::Load, because that keeps one layout per
  // file name: the second innings' card would replace the first one's entry. Each innings
  // therefore has its own slot in b, which ClearUnderCards reads later.
  layout = UiLayout::Load(b.LayoutPath(parts.file), b.world, b.screens);
  // The number keeps the two copies of a layout apart by name: innings 2 of the batting card is
  // "BattingScorecard2".
  layout.root().set_name(parts.name + std::to_string(innings));
  Card& card = layout.root().AddComponent<Card>();
  card.id = innings;
  // This table is compiled for both card types, so each of them must have all of these members
  // under these names. The layout ids are the same names.
  BindFields(card, layout,
             {UI_FIELD(Card, _teamNameText), UI_FIELD(Card, _flag), UI_FIELD(Card, _flag2),
              UI_FIELD(Card, _totalScoreText), UI_FIELD(Card, _runRateText), UI_FIELD(Card, _extrasText),
              UI_FIELD(Card, _panel)});
  BindFields(card, layout, parts.fields);
  Require<Button>(layout, parts.controls);
  // Each pass adds one entry to the sheet's arrays, to the card's own columns and to _bgLines,
  // which keeps them aligned. With a step of 52 the last of the eleven batting rows hangs 520
  // below the top, with 50 the last bowling row 500.
  for (engine::SceneObject* row : Rows(layout, "row", "rows", kRows, parts.row_step)) {
    BindInClone<TeamSheet>(card, layout, *row, kSheetRowFields, "row");
    // No prefix is passed here, since these ids are already complete, such as "rowRuns"; the team
    // sheet's fields above are written without theirs and become "rowName" and so on.
    BindInClone(card, layout, *row, parts.row_fields);
    card._bgLines.push_back(&LineOf(layout, *row, "row"));
  }
  card._normalColor = kLineColor;
  card._highlightedColor = kLineHighlight;
  card._scManager = panels.score_panel;
  card._battingUi = panels.batting_controls;
  card._bowlUi = panels.bowling_controls;
  return card;
}

void Cards(Build& b) {
  MatchManager& m = *b.match;
  // Needs the panels bound by ScorePanel and PlayControls: all three pointers are dereferenced
  // here, so Cards must run after both.
  const CardPanels panels{m._scoreUI->GetComponent<CanvasGroup>(), m._battingUI->GetComponent<CanvasGroup>(),
                          m._bowlingUI->GetComponent<CanvasGroup>()};
  const CardParts<BowlingScoreCard> bowling_parts{
      files::kBowlingCard,
      "BowlingScoreCard",
      {UI_FIELD(BowlingScoreCard, _InningsOversText), UI_FIELD(BowlingScoreCard, _SelectBowlerGameObject),
       UI_FIELD(BowlingScoreCard, cardColumns)},
      // The rows are cloned from "row", which is a control: the line picks that bowler.
      {"CloseBtn", "row"},
      {{"rowType", &BowlingScoreCard::_typeText}, {"rowOvers", &BowlingScoreCard::_oversText},
       {"rowRuns", &BowlingScoreCard::_runsText}, {"rowWickets", &BowlingScoreCard::_wicketsText},
       {"rowEconomy", &BowlingScoreCard::_economyText}},
      50.0f};
  const CardParts<BattingScorecard> batting_parts{
      files::kBattingCard,
      "BattingScorecard",
      {UI_FIELD(BattingScorecard, _oversText), UI_FIELD(BattingScorecard, _battingStatsBox),
       UI_FIELD(BattingScorecard, _bstPlayerNameText), UI_FIELD(BattingScorecard, _bstBatsmanTypeText),
       UI_FIELD(BattingScorecard, _bstBallsText), UI_FIELD(BattingScorecard, _bstRunsText),
       UI_FIELD(BattingScorecard, _bst4sText), UI_FIELD(BattingScorecard, _bst6sText),
       UI_FIELD(BattingScorecard, _bstStrikeRateText), UI_FIELD(BattingScorecard, _bstFlag),
       UI_FIELD(BattingScorecard, _outTypeText), UI_FIELD(BattingScorecard, skipBtn1),
       UI_FIELD(BattingScorecard, skipBtn2)},
      {"skipBtn1", "skipBtn2", "CloseBtn", "BowlingCardBtn"},
      {{"rowStatus", &BattingScorecard::_statusText}, {"rowRuns", &BattingScorecard::_runsText},
       {"rowBalls", &BattingScorecard::_ballsText}, {"rowFours", &BattingScorecard::_4sText},
       {"rowSixes", &BattingScorecard::_6sText}, {"rowStrikeRate", &BattingScorecard::_strikeRateText}},
      52.0f};

  // Slots count from 0 and innings from 1, so slot 0 holds innings 1 and becomes
  // _battingScoreCard1 and _bowlingScoreCard1 below.
  for (std::size_t i = 0; i < 2; ++i) {
    const int innings = static_cast<int>(i) + 1;
    // Bowling first: each batting card names the bowling card of its innings.
    BowlingScoreCard& bowl = LoadCard(b, b.bowling_layouts[i], innings, bowling_parts, panels);
    bowl._bowler = &b.bowler->object();
    // The card numbers the lines and connects their buttons itself.
    for (Image* line : bowl._bgLines) line->object().AddComponent<bowlerSelectID>();
    b.bowling_cards[i] = &bowl;

    BattingScorecard& card = LoadCard(b, b.batting_layouts[i], innings, batting_parts, panels);
    card._batsman1 = b.batsmen[0];
    card._batsman2 = b.batsmen[1];
    card._fakeBatsman = b.fake_batsman;
    card._battingStatsBox->AddComponent<BattingsStatsBox>();
    card._bowlingScorecard = &bowl;
    b.batting_cards[i] = &card;
  }
  m._battingScoreCard1 = b.batting_cards[0];
  m._battingScoreCard2 = b.batting_cards[1];
  m._bowlingScoreCard1 = b.bowling_cards[0];
  m._bowlingScoreCard2 = b.bowling_cards[1];
  // The score card manager gets the batting cards only, whereas the match manager above gets all
  // four.
  b.scoring->_battingScoreCard1 = b.batting_cards[0];
  b.scoring->_battingScoreCard2 = b.batting_cards[1];
}

void Pause(Build& b) {
  const UiLayout& l = b.Load(files::kPause, b.screens);
  b.match->_pauseBox = &l.Object("_pauseBox");
  Require<Button>(l, {"ResumeBtn", "RestartBtn", "HomeBtn"});
}

void Result(Build& b) {
  const UiLayout& l = b.Load(files::kResult, b.screens);
  BindFields(*b.match, l,
             {UI_FIELD(MatchManager, MatchEndBox), UI_FIELD(MatchManager, _winScoreText),
              UI_FIELD(MatchManager, _winTeamName), UI_FIELD(MatchManager, _winTeamFlag),
              UI_FIELD(MatchManager, _matchPrizeText), UI_FIELD(MatchManager, _modeNameText2),
              UI_FIELD(MatchManager, _restartBtn), UI_FIELD(MatchManager, _HomeBtn),
              UI_FIELD(MatchManager, _ContinueBtn), UI_FIELD(MatchManager, _NextBtn),
              // Entry 0 doubles the prize, entry 1 triples it (reward numbers 1 and 2).
              {"Reward2xBtn", &MatchManager::Reward2xBtns}, {"Reward3xBtn", &MatchManager::Reward2xBtns}});
}

void Modes(Build& b) {
  MatchManager& m = *b.match;
  const UiLayout& game = b.Load(files::kBestGame, b.screens);
  m._beatYourBestGameScreen = &game.Object("_beatYourBestGameScreen");
  BeatYourBestBox& box = m._beatYourBestGameScreen->AddComponent<BeatYourBestBox>();
  // UI_FIELD uses the member's name as the element's id, so the layout must spell "_newSocre"
  // exactly as the field does; renaming one without the other breaks the load.
  BindFields(box, game,
             {UI_FIELD(BeatYourBestBox, _BeatyourBestScore), UI_FIELD(BeatYourBestBox, _BeatyourBestHighest),
              UI_FIELD(BeatYourBestBox, _oldScore), UI_FIELD(BeatYourBestBox, _newSocre)});

  // The end screen reuses the ids "_BeatyourBestScore" and "_BeatyourBestHighest" of the game
  // screen. They do not clash, because each table is looked up in its own layout and fills a
  // different component.
  BindFields(m, b.Load(files::kBestEnd, b.screens),
             {UI_FIELD(MatchManager, _BeatyourBestEndScreen), UI_FIELD(MatchManager, _BeatyourBestScore),
              UI_FIELD(MatchManager, _BeatyourBestHighest)});

  const UiLayout& challenge = b.Load(files::kChallenge, b.screens);
  BindFields(m, challenge,
             {UI_FIELD(MatchManager, ChallengBox), UI_FIELD(MatchManager, ChallengeText),
              UI_FIELD(MatchManager, challengeWinBox), UI_FIELD(MatchManager, challengeLoseBox)});
  b.scoring->currentPoints = &challenge.Get<Text>("currentPoints");
}

void Rewards(Build& b) {
  // The host is a child of b.screens, so it goes with the rest if a later step throws. The layout
  // is loaded beneath it, and the panels, the ad controller and the ad screen all sit on this one
  // object.
  engine::SceneObject& host = b.world.CreateObject("RewardAds", b.screens);
  RewardAdPanels& panels = host.AddComponent<RewardAdPanels>();
  RewardedAdController& rewarded = host.AddComponent<RewardedAdController>();
  const UiLayout& l = b.Load(files::kSecondChance, &host);
  BindFields(panels, l,
             {UI_FIELD(RewardAdPanels, Reward), UI_FIELD(RewardAdPanels, Skipped), UI_FIELD(RewardAdPanels, Failed),
              UI_FIELD(RewardAdPanels, ExtraChancePanel)});
  // The countdown ring runs only while the offer is open; the panels empty it as the offer's time runs out.
  Image& ring = l.Get<Image>("TimerAnim");
  // The animator is made without an animation set and switched off at once, so it does nothing
  // until the panels enable it.
  engine::Animator& timer = ring.object().AddComponent<engine::Animator>();
  timer.set_enabled(false);
  panels.TimerAnim = &timer;
  panels.TimerRing = &ring;
  panels._matchManager = b.match;
  panels.Listen(rewarded);
  l.Get<Button>("NoThanksBtn").object().AddComponent<NoThanks>();
  Require<Button>(l, {"WatchBtn"});
  host.AddComponent<AdScreen>().panel = &l.Object("AdScreen");
  b.reward_panels = &panels;
  b.rewarded = &rewarded;
}

void LoadingScreen(Build& b) {
  // The component sits on a host above the layout, not on LoadingPanel, so hiding the panel does
  // not deactivate the object that drives it.
  engine::SceneObject& host = b.world.CreateObject("Loading", b.screens);
  Loading& loading = host.AddComponent<Loading>();
  BindFields(loading, b.Load(files::kLoading, &host),
             {UI_FIELD(Loading, sliderBar), UI_FIELD(Loading, loadingText), UI_FIELD(Loading, LoadingPanel)});
  b.match->_loading = &loading;
  b.loading = &loading;
}

void ScoreBoards(Build& b) {
  const UiFields<ScoreBoardManager> fields = {
      UI_FIELD(ScoreBoardManager, _scoreTxt),     UI_FIELD(ScoreBoardManager, _wicketsTxt),
      UI_FIELD(ScoreBoardManager, _oversTxt),     UI_FIELD(ScoreBoardManager, _bats1NamTxt),
      UI_FIELD(ScoreBoardManager, _bats2NamTxt),  UI_FIELD(ScoreBoardManager, _bat1ScoreTxt),
      UI_FIELD(ScoreBoardManager, _bat2ScoreTxt), UI_FIELD(ScoreBoardManager, _thisOverTxt),
      UI_FIELD(ScoreBoardManager, _team1Txt),     UI_FIELD(ScoreBoardManager, _team2Txt),
      UI_FIELD(ScoreBoardManager, FlagT1),        UI_FIELD(ScoreBoardManager, FlagT2),
      UI_FIELD(ScoreBoardManager, _cpt1Img),      UI_FIELD(ScoreBoardManager, _cpt2Img)};
  for (ScoreBoardManager* board : b.scoreboards) {
    // The layout object is used for binding only and then dropped; nothing looks a board's
    // elements up by id later. Loading through Build::Load would keep just the last board's
    // layout, since all the boards share one file.
    BindFields(*board, UiLayout::Load(b.LayoutPath(files::kScoreBoard), b.world, &board->object()), fields);
    // Cards must have run by now: before it these entries are not yet filled, and the boards would
    // get no cards to read.
    board->_battingScoreCard1 = b.batting_cards[0];
    board->_battingScoreCard2 = b.batting_cards[1];
  }
}

}  // namespace

// The play's boxes, the modes' and the controls clear while a card covers the play or the big screen fills the view
// after a boundary (the screen shows the score itself; the six's and boundaries' boxes would sit on its header).
void ClearUnderCards(Build& b) {
  std::vector<engine::SceneObject*> covers;
  for (const engine::UiLayout* card : {&b.batting_layouts[0], &b.batting_layouts[1], &b.bowling_layouts[0],
                                       &b.bowling_layouts[1]}) {
    covers.push_back(&card->Object("_panel"));
  }
  // at() throws if the layout was never loaded, so Summary and Result have to come first; the same
  // applies to the four files in the loop below.
  covers.push_back(&b.layouts.at(files::kSummary).Object("InningSummaryBox"));
  covers.push_back(&b.layouts.at(files::kResult).Object("MatchEndBox"));
  for (ScoreBoardManager* board : b.scoreboards) {
    if (board) covers.push_back(&board->object());
  }
  for (const char* file : {files::kBoxes, files::kChallenge, files::kBestGame, files::kPlayControls}) {
    engine::SceneObject& canvas = b.layouts.at(file).root();
    UnderCards& under = canvas.AddComponent<UnderCards>();
    // A canvas that already has a group keeps it, and one is added only where the layout gave
    // none, so the root does not end up with two.
    under.group = canvas.GetComponent<CanvasGroup>();
    if (!under.group) under.group = &canvas.AddComponent<CanvasGroup>();
    under.cards = covers;
  }
}

// The order matters where a later step reads what an earlier one stored: Cards needs the panels of
// ScorePanel and PlayControls, ScoreBoards needs the batting cards, and ClearUnderCards comes last
// because it reads the cards and the summary, result, box, mode and control layouts. A layout
// error at any step leaves through Assemble, which destroys everything built so far.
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
  ClearUnderCards(b);
}

}  // namespace match_build
