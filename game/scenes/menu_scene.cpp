// The menu scene builder: the layouts in turn, each bound into the component that drives it, then the controls.
#include "game/scenes/menu_scene.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"
#include "game/core/app_controller.h"
#include "game/core/data_error.h"
#include "game/core/prefs_keys.h"
#include "game/economy/ads_manager.h"
#include "game/menus/bet_manager.h"
#include "game/menus/challenge_selection.h"
#include "game/menus/commentry_settings.h"
#include "game/menus/loading_screen.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/options_menu.h"
#include "game/menus/select_overs.h"
#include "game/menus/select_stadium.h"
#include "game/menus/show_groups.h"
#include "game/menus/stats_manager.h"
#include "game/menus/tournament_manager.h"
#include "game/menus/tournament_fixtures.h"
#include "game/menus/tournament_match.h"
#include "game/menus/tournament_results.h"
#include "game/menus/squads/tournament_team_selection.h"
#include "game/scenes/menu_build.h"
#include "game/scenes/menu_economy.h"
#include "game/scenes/menu_files.h"
#include "game/scenes/menu_stage_build.h"
#include "game/scenes/menu_tweens.h"
#include "game/scenes/screen_binding.h"
#include "game/scenes/splash_scene.h"
#include "game/menus/squads/player_data_btn_ui.h"
#include "game/menus/squads/squad_selection_manager.h"
#include "game/menus/squads/team_selection_manager.h"

using engine::Button;
using engine::UiLayout;
using match_build::BindFields;
using match_build::BindInClone;
using match_build::Require;
using match_build::UiFields;
using menu_build::Hide;
using menu_build::MenuBuild;
using menu_build::OnClick;

namespace {

// Loads the two layouts that later steps rely on: the economy builder uses _coinsText and the main
// layout, and WireMenu finds both again in b.layouts. No clicks are connected here.
void TitleBarAndModes(MenuBuild& b) {
  MainMenuManager& m = *b.menu;
  const UiLayout& bar = b.Load(menu_files::kTitleBar);
  BindFields(m, bar, {UI_FIELD(MainMenuManager, TitleText), UI_FIELD(MainMenuManager, _backbtn),
                      UI_FIELD(MainMenuManager, _coinsText)});
  const UiLayout& main = b.Load(menu_files::kMain);
  BindFields(m, main, {UI_FIELD(MainMenuManager, _beatYorBestText)});
  // Names the buttons that are wired much later, so a layout lacking one is caught while its own
  // panel is being built. The other builders do the same with their own buttons.
  Require<Button>(bar, {"_backbtn", "StatsBtn", "SettingsBtn"});
  Require<Button>(main, {"QuickPlayBtn", "BeatYourBestBtn", "ChallengesBtn", "TrainingBtn", "TournamentBtn",
                         "SpinBtn", "ShopBtn", "DailyRewardsBtn", "MoreGamesBtn"});
}

// Builds the panel where both sides are chosen. The component is found again in WireMenu through
// the panel object, so it has to sit on that object and not on a child.
void TeamChoice(MenuBuild& b) {
  const UiLayout& l = b.Load(menu_files::kTeamSelection);
  engine::SceneObject& panel = l.Object("_teamSelection");
  b.menu->_teamSelection = &panel;
  TeamSelectionManager& t = panel.AddComponent<TeamSelectionManager>();
  // Most ids equal their field's name. The two glows are written out as pairs because the layout
  // calls them team1Glow and team2Glow.
  BindFields(t, l,
             {UI_FIELD(TeamSelectionManager, _flag1), UI_FIELD(TeamSelectionManager, _flag2),
              UI_FIELD(TeamSelectionManager, _powerBar1), UI_FIELD(TeamSelectionManager, _powerBar2),
              UI_FIELD(TeamSelectionManager, _teamName1Text), UI_FIELD(TeamSelectionManager, _teamName2Text),
              UI_FIELD(TeamSelectionManager, _team1Power), UI_FIELD(TeamSelectionManager, _team2Power),
              UI_FIELD(TeamSelectionManager, _Team1Captain), UI_FIELD(TeamSelectionManager, _Team2Captain),
              {"team1Glow", &TeamSelectionManager::_team1GlowImg}, {"team2Glow", &TeamSelectionManager::_team2GlowImg}});
  Require<Button>(l, {"PreviousT1Btn", "NextT1Btn", "PreviousT2Btn", "NextT2Btn", "TeamNextBtn"});
  t._ac = &panel.AddComponent<engine::AudioSource>();
  t._changeSound = engine::MakeClip("sfx/team_change", 0.2);
  // The panel begins with the teams AppController currently holds, not with fixed ones.
  t._t1ID = AppController::T1;
  t._t2ID = AppController::T2;
}

// Builds one squad panel for two uses, a normal match and the tournament. It has a confirm button
// for each, and Tournament later borrows the panel and both buttons, so this step must come first.
void Squad(MenuBuild& b) {
  const UiLayout& l = b.Load(menu_files::kSquad);
  engine::SceneObject& panel = l.Object("_squadSelection");
  b.menu->_squadSelection = &panel;
  BindFields(*b.menu, l, {UI_FIELD(MainMenuManager, _SquadNxtBtn), UI_FIELD(MainMenuManager, _TournamnetSquadNxtBtn)});
  SquadSelectionManager& s = panel.AddComponent<SquadSelectionManager>();
  BindFields(s, l,
             {UI_FIELD(SquadSelectionManager, PlayerDataBtn), UI_FIELD(SquadSelectionManager, Playing11Container),
              UI_FIELD(SquadSelectionManager, SubstituteContainer), UI_FIELD(SquadSelectionManager, _teamNameText),
              UI_FIELD(SquadSelectionManager, _flag), UI_FIELD(SquadSelectionManager, _nameField),
              UI_FIELD(SquadSelectionManager, SelPlayerRole), UI_FIELD(SquadSelectionManager, BatStyle),
              UI_FIELD(SquadSelectionManager, BallStyle), UI_FIELD(SquadSelectionManager, BallSpeed),
              UI_FIELD(SquadSelectionManager, BallSpeedBox), UI_FIELD(SquadSelectionManager, MakeCaptainBtn)});
  Require<Button>(l, {"SaveNameBtn", "MakeCaptainBtn", "_SquadNxtBtn", "_TournamnetSquadNxtBtn", "ChangeBtn", "ReplaceBtn"});
  // Limits typing to the length the squad manager works with. The field pointer is set by the
  // binding above, so this line can't move before it.
  s._nameField->set_character_limit(SquadSelectionManager::kMaxNameLength);
  // The row template carries its component; every row cloned from it gets its own copy with its own elements.
  PlayerDataBtnUi& row = s.PlayerDataBtn->AddComponent<PlayerDataBtnUi>();
  BindFields(row, l,
             {UI_FIELD(PlayerDataBtnUi, _indexNumText), UI_FIELD(PlayerDataBtnUi, _playerName),
              UI_FIELD(PlayerDataBtnUi, _playerRole), UI_FIELD(PlayerDataBtnUi, ChangeBtn),
              UI_FIELD(PlayerDataBtnUi, ReplaceBtn), UI_FIELD(PlayerDataBtnUi, CaptainImg)});
  // The row template is itself the button, so this takes the Button on the same element that
  // PlayerDataBtn names.
  row.PlayerBtn = &l.Get<Button>("PlayerDataBtn");
}

// Builds two panels from two layouts. The overs panel carries two components, SelectOvers for the
// length of the match and BetManager for the stake, and WireMenu fetches each of them from that
// one object.
void OversAndStadium(MenuBuild& b) {
  const UiLayout& o = b.Load(menu_files::kOvers);
  engine::SceneObject& overs_panel = o.Object("_oversSelection");
  b.menu->_oversSelection = &overs_panel;
  SelectOvers& overs = overs_panel.AddComponent<SelectOvers>();
  // Drops whatever tiers the component starts with. Otherwise the ones pushed below would come
  // after them and button i would no longer match tier i.
  overs.overTiers.clear();
  // Overs by button: OversBtn0 stands for 1 over, OversBtn1 for 2, OversBtn2 for 5 and OversBtn3
  // for 10. A click passes the button's index, not the number of overs, so the order here has to
  // follow the layout's numbering.
  const std::array<int, 4> tiers{1, 2, 5, 10};
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    overs.overBtns.push_back(&o.Get<Button>("OversBtn" + std::to_string(i)));
    overs.overTiers.push_back(tiers[i]);
  }
  BetManager& bet = overs_panel.AddComponent<BetManager>();
  BindFields(bet, o, {UI_FIELD(BetManager, _betamountText), UI_FIELD(BetManager, _matchPrizeText),
                      UI_FIELD(BetManager, freeMatchNote)});
  Require<Button>(o, {"BetDecreaseBtn", "BetIncreaseBtn", "OversNextBtn"});

  const UiLayout& s = b.Load(menu_files::kStadium);
  engine::SceneObject& stadium_panel = s.Object("_stadiumSelection");
  b.menu->_stadiumSelection = &stadium_panel;
  SelectStadium& stadium = stadium_panel.AddComponent<SelectStadium>();
  // Stadiums and pitches are separate choices that both have three entries, so one loop fills all
  // three lists. WireMenu relies on this: it counts the stadium buttons and wires a pitch button
  // for each. The pitch elements are kept as images here but must also be buttons.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    stadium.stadiumBtns.push_back(&s.Get<Button>("StadiumBtn" + n));
    stadium.pitchBtns.push_back(&s.Get<engine::Image>("PitchBtn" + n));
    stadium.PitchTxt.push_back(&s.Get<engine::Text>("PitchTxt" + n));
  }
  Require<Button>(s, {"PlayBtn"});
}

// These two panels have no component of their own. The menu manager holds the panel objects and
// acts on their buttons itself.
void TrainingAndSuggestion(MenuBuild& b) {
  const UiLayout& t = b.Load(menu_files::kTraining);
  b.menu->_trainingSelection = &t.Object("_trainingSelection");
  Require<Button>(t, {"BattingTrainingBtn", "BowlingTrainingBtn"});
  const UiLayout& a = b.Load(menu_files::kAskTraining);
  b.menu->_askForTrainings = &a.Object("_askForTrainings");
  Require<Button>(a, {"AskTrainingYesBtn", "AskTrainingNoBtn"});
}

// Builds one row for each challenge in the game data. The single row in the layout is a template:
// it is given its component and bindings first and then copied into the scroll list.
void Challenges(MenuBuild& b) {
  const UiLayout& l = b.Load(menu_files::kChallenges);
  engine::SceneObject& panel = l.Object("_challengesSelection");
  b.menu->_challengesSelection = &panel;
  ChallengeSelection& list = panel.AddComponent<ChallengeSelection>();
  list._nextBtn = &l.Object("_nextBtn");
  Require<Button>(l, {"_nextBtn", "ChallengeBtn"});
  engine::SceneObject& row_template = l.Object("ChallengeBtn");
  Challenge& proto = row_template.AddComponent<Challenge>();
  BindFields(proto, l,
             {UI_FIELD(Challenge, TitleText), UI_FIELD(Challenge, PrizeText), UI_FIELD(Challenge, ChallengeText),
              UI_FIELD(Challenge, xLock), UI_FIELD(Challenge, xOpen), UI_FIELD(Challenge, xCompleted)});
  // Points into the game data without copying it, so that data must outlive the menu. The pointer
  // is set on the template before any row is copied from it.
  proto._challenges = &b.data.challenges;
  auto& container = l.Get<engine::ScrollList>("ChallengeList");
  // The row's id is the challenge's index in _challengeStats, and the same number is its place in
  // both lists. With three challenges the ids are 0, 1 and 2; with none, the list stays empty.
  for (int id = 0; id < static_cast<int>(b.data.challenges._challengeStats.size()); ++id) {
    engine::SceneObject& row = container.AddItem(row_template);
    Challenge& c = *row.GetComponent<Challenge>();
    c.id = id;
    // Both lists grow by one for every row, so index i means the same challenge in each and in
    // PickChallenge.
    list.challengBtns.push_back(&c);
    list.challengBtnsBorders.push_back(row.GetComponent<engine::Image>());
  }
}

// Builds the tournament list and the tournament panel with its parts: team choice, groups,
// fixtures and results. The parts are bound first, because the components below are added to the
// objects found by that binding. It must run after Squad, whose panel and buttons it takes from
// the menu.
void Tournament(MenuBuild& b) {
  // The list of tournaments the mode offers, the "WORLD CUP" its one entry.
  const UiLayout& list = b.Load(menu_files::kTournamentList);
  b.menu->_AllTournament = &list.Object("_AllTournament");
  Require<Button>(list, {"WorldCupEntryBtn"});
  const UiLayout& l = b.Load(menu_files::kTournament);
  engine::SceneObject& panel = l.Object("_tournament");
  b.menu->_tournament = &panel;
  TournamentManager& t = panel.AddComponent<TournamentManager>();
  BindFields(t, l,
             {{"_TournamentTeamSelection", &TournamentManager::_TeamSelection}, UI_FIELD(TournamentManager, _GroupsPanel),
              UI_FIELD(TournamentManager, _GroupMatches), UI_FIELD(TournamentManager, _PlayoffMatches),
              UI_FIELD(TournamentManager, _ResultsBox)});
  // The squad panel is the menu's own, opened by the tournament outside the stack with its own confirm.
  t._SquadSelection = b.menu->_squadSelection;
  // Plain copies of the menu's pointers. They would stay null if Squad had not yet filled the
  // originals.
  t._SquadNxtBtn = b.menu->_SquadNxtBtn;
  t._TournamnetSquadNxtBtn = b.menu->_TournamnetSquadNxtBtn;
  t._mainMenu = b.menu;

  TournamentTeamSelection& choice = t._TeamSelection->AddComponent<TournamentTeamSelection>();
  BindFields(choice, l,
             {UI_FIELD(TournamentTeamSelection, _flag1), UI_FIELD(TournamentTeamSelection, _powerBar1),
              UI_FIELD(TournamentTeamSelection, _teamName1Text), UI_FIELD(TournamentTeamSelection, _team1Power),
              UI_FIELD(TournamentTeamSelection, _Team1Captain),
              {"tournamentTeamGlow", &TournamentTeamSelection::_team1GlowImg},
              {"tournamentCaptainGlow", &TournamentTeamSelection::_team1GlowImg}});
  choice._ac = &t._TeamSelection->AddComponent<engine::AudioSource>();
  choice._changeSound = engine::MakeClip("sfx/team_change", 0.2);
  // Starts from the player's current team, as the ordinary team choice does.
  choice._t1ID = AppController::T1;
  t._teamChoice = &choice;
  Require<Button>(l, {"PreviousTournamentTeamBtn", "NextTournamentTeamBtn", "TournamentTeamNextBtn", "GroupsNextBtn",
                      "RestartTournamentBtn"});

  ShowGroups& groups = t._GroupsPanel->AddComponent<ShowGroups>();
  // The layout sets how many teams are shown. Entry i of the names and entry i of the flags belong
  // to the same team, so every GroupTeam needs a GroupFlag with the same number.
  for (int i = 0; l.Has("GroupTeam" + std::to_string(i)); ++i) {
    groups._teamNames.push_back(&l.Get<engine::Text>("GroupTeam" + std::to_string(i)));
    groups._flags.push_back(&l.Get<engine::Image>("GroupFlag" + std::to_string(i)));
  }

  // Titles in match id order: ids 0 to 2 are the group matches, 3 and 4 the semi-finals and 5 the
  // final. The table is read by id, so it needs a title for each of the kTournamentMatches
  // fixtures.
  static constexpr const char* kFixtureNames[] = {"GROUP MATCH 1", "GROUP MATCH 2", "GROUP MATCH 3",
                                                  "SEMI FINAL 1",  "SEMI FINAL 2",  "FINAL"};
  for (int id = 0; id < PrefsKeys::kTournamentMatches; ++id) {
    // Copies the entry template into the slot with the fixture's number, so the layout alone
    // decides where each match stands.
    engine::SceneObject& row = l.Instantiate("FixtureEntry", l.Object("FixtureSlot" + std::to_string(id)));
    TournamentMatch& m = row.AddComponent<TournamentMatch>();
    m.id = id;
    // The entry itself is the button. WireMenu uses this pointer without a check, so the template
    // must carry a Button.
    m._btn = row.GetComponent<Button>();
    BindInClone(m, l, row,
                {UI_FIELD(TournamentMatch, t1NameText), UI_FIELD(TournamentMatch, t2NameText),
                 UI_FIELD(TournamentMatch, flag1), UI_FIELD(TournamentMatch, flag2), UI_FIELD(TournamentMatch, _win),
                 UI_FIELD(TournamentMatch, _lose), UI_FIELD(TournamentMatch, _playbtn)});
    match_build::InClone<engine::Text>(l, row, "fixtureLabel").SetText(kFixtureNames[id]);
  }

  TournamentResults& results = t._ResultsBox->AddComponent<TournamentResults>();
  BindFields(results, l,
             {{"resultWin", &TournamentResults::_win}, {"resultLose", &TournamentResults::_lose},
              UI_FIELD(TournamentResults, _TeamNametext), UI_FIELD(TournamentResults, _flag),
              UI_FIELD(TournamentResults, _teamCaptainImg), {"resultGlow", &TournamentResults::_team1GlowImg}});
}

// Builds the settings box and the statistics panel. Both are closed by hiding them directly,
// without going through the menu's OnBack.
void Overlays(MenuBuild& b) {
  MainMenuManager& m = *b.menu;
  const UiLayout& s = b.Load(menu_files::kSettings);
  engine::SceneObject& box = s.Object("_settingsBox");
  m._settingsBox = &box;
  OptionsMenu& options = box.AddComponent<OptionsMenu>();
  BindFields(options, s,
             {UI_FIELD(OptionsMenu, MusicSlider), UI_FIELD(OptionsMenu, SfxSlider), UI_FIELD(OptionsMenu, musicVolText),
              UI_FIELD(OptionsMenu, sfxVolText), UI_FIELD(OptionsMenu, low), UI_FIELD(OptionsMenu, med),
              UI_FIELD(OptionsMenu, high)});
  // Set by hand because these ids differ from the field names, the first one only in its capital
  // letter.
  options.captionsToggle = &s.Get<engine::Toggle>("CaptionsToggle");
  options.captionsText = &s.Get<engine::Text>("captionsLabelOn");
  // The ranges are set before WireMenu adds the change handlers, so adjusting a slider here can't
  // call SetMusicLevel or SetSfxLevel while the menu is still being built.
  options.MusicSlider->SetRange(OptionsMenu::kMinVolume, 1.0f);
  options.SfxSlider->SetRange(OptionsMenu::kMinVolume, 1.0f);
  CommentrySettings& languages = box.AddComponent<CommentrySettings>();
  // The layout decides how many languages are offered, numbered from 0 without a gap. That number
  // is what SetCommentryLanguage later receives.
  for (int i = 0; s.Has("LanguageBtn" + std::to_string(i)); ++i) {
    languages.topImg.push_back(&s.Get<engine::Image>("LanguageBtn" + std::to_string(i)));
    languages.btnText.push_back(&s.Get<engine::Text>("LanguageText" + std::to_string(i)));
  }
  Require<Button>(s, {"SettingsCloseBtn"});

  const UiLayout& st = b.Load(menu_files::kStats);
  engine::SceneObject& stats_panel = st.Object("_playerStats");
  m._playerStats = &stats_panel;
  StatsManager& stats = stats_panel.AddComponent<StatsManager>();
  BindFields(stats, st,
             {UI_FIELD(StatsManager, mWonText), UI_FIELD(StatsManager, mLostText), UI_FIELD(StatsManager, mWinRateText),
              UI_FIELD(StatsManager, mFoursText), UI_FIELD(StatsManager, mSixesText),
              UI_FIELD(StatsManager, mWicketsText), UI_FIELD(StatsManager, mTotalScoreText),
              UI_FIELD(StatsManager, mHighestScoreText), UI_FIELD(StatsManager, mOversPlayedText),
              UI_FIELD(StatsManager, XpText)});
  Require<Button>(st, {"StatsCloseBtn"});
}

// ---- the controls ----

void WireMenu(MenuBuild& b) {
  MainMenuManager* m = b.menu;
  const UiLayout& bar = b.layouts.at(menu_files::kTitleBar);
  OnClick(bar.Get<Button>("_backbtn"), [m] { m->OnBack(); });
  OnClick(bar.Get<Button>("StatsBtn"), [m] { m->OpenPlayerStats(); });
  OnClick(bar.Get<Button>("SettingsBtn"), [m] { m->OpenSettings(); });
  // Escape, or a phone's back control, walks the panels back as the back control does.
  auto& back = b.root->AddComponent<engine::KeyShortcut>();
  back.keys = {engine::Key::Escape, engine::Key::Back};
  // The keys press the back button itself, so keyboard, phone and mouse share one handler.
  back.buttons = {&bar.Get<Button>("_backbtn")};

  const UiLayout& main = b.layouts.at(menu_files::kMain);
  OnClick(main.Get<Button>("QuickPlayBtn"), [m] { m->OpenQuickPlay(); });
  OnClick(main.Get<Button>("BeatYourBestBtn"), [m] { m->OpenBeatYourBest(); });
  OnClick(main.Get<Button>("ChallengesBtn"), [m] { m->OpenChallenges(); });
  OnClick(main.Get<Button>("TrainingBtn"), [m] { m->OpenTrainings(); });
  OnClick(main.Get<Button>("TournamentBtn"), [m] { m->OpenAllTournamentScreen(); });
  OnClick(b.layouts.at(menu_files::kTournamentList).Get<Button>("WorldCupEntryBtn"), [m] { m->OpenTournament(); });
  OnClick(main.Get<Button>("SpinBtn"), [m] { m->OpenSpinPanel(); });
  OnClick(main.Get<Button>("ShopBtn"), [m] { m->OpenShop(); });
  OnClick(main.Get<Button>("DailyRewardsBtn"), [m] { m->OpenDailyRewards(); });
  // The panels these open arrive with their own features; until then their controls are not offered.
  const std::pair<const char*, engine::SceneObject*> later[] = {
      {"TournamentBtn", m->_tournament}, {"SpinBtn", m->_spinPanel}, {"ShopBtn", m->_shopBox},
      {"DailyRewardsBtn", m->_dailyRewards}};
  // A null panel means its builder didn't set it. If _shopBox is null, for example, ShopBtn is
  // hidden, so its handler, although already added, can't be reached by a click.
  for (const auto& [id, panel] : later) {
    if (!panel) Hide(main, id);
  }

  const UiLayout& team = b.layouts.at(menu_files::kTeamSelection);
  TeamSelectionManager* t = m->_teamSelection->GetComponent<TeamSelectionManager>();
  OnClick(team.Get<Button>("PreviousT1Btn"), [t] { t->PreviousT1(); });
  OnClick(team.Get<Button>("NextT1Btn"), [t] { t->NextT1(); });
  OnClick(team.Get<Button>("PreviousT2Btn"), [t] { t->PreviousT2(); });
  OnClick(team.Get<Button>("NextT2Btn"), [t] { t->NextT2(); });
  // The order matters: the team panel finishes its own part before the menu is told that the teams
  // are selected and moves on.
  OnClick(team.Get<Button>("TeamNextBtn"), [t, m] {
    t->StartGame();
    m->OnSelectTeams();
  });

  const UiLayout& squad = b.layouts.at(menu_files::kSquad);
  SquadSelectionManager* s = m->_squadSelection->GetComponent<SquadSelectionManager>();
  OnClick(squad.Get<Button>("SaveNameBtn"), [s] { s->SaveName(); });
  // The name is saved when editing ends as well as by the button, so one edit may call SaveName
  // twice and it must bear being repeated.
  s->_nameField->AddEndEditHandler([s](const std::string&) { s->SaveName(); });
  OnClick(squad.Get<Button>("MakeCaptainBtn"), [s] { s->MakeCaptainSeletdPlayer(); });
  // Both confirm buttons first let the squad panel finish. This one then continues in the menu,
  // while the tournament's button below continues in the TournamentManager.
  OnClick(squad.Get<Button>("_SquadNxtBtn"), [s, m] {
    s->OnSquadNextBtn();
    m->OnSelectSquad();
  });

  const UiLayout& cup = b.layouts.at(menu_files::kTournament);
  TournamentManager* tm = m->_tournament->GetComponent<TournamentManager>();
  TournamentTeamSelection* tc = tm->_teamChoice;
  OnClick(cup.Get<Button>("PreviousTournamentTeamBtn"), [tc] { tc->PreviousT1(); });
  OnClick(cup.Get<Button>("NextTournamentTeamBtn"), [tc] { tc->NextT1(); });
  OnClick(cup.Get<Button>("TournamentTeamNextBtn"), [tm] { tm->SelectTeam(); });
  OnClick(squad.Get<Button>("_TournamnetSquadNxtBtn"), [s, tm] {
    s->OnSquadNextBtn();
    tm->OnSquadSel();
  });
  OnClick(cup.Get<Button>("GroupsNextBtn"), [tm] { tm->OpenGroupMatches(); });
  // Finds the fixtures by their component, since the builder keeps no list of them. Each one
  // carries the id it was given there.
  for (TournamentMatch* fixture : m->_tournament->GetComponentsInChildren<TournamentMatch>(true)) {
    const int id = fixture->id;
    // This fixture gets no click handler, so pressing it starts nothing.
    if (id == TournamentFixtures::kOtherSemiFinal) continue;
    OnClick(*fixture->_btn, [tm, id] {
      // The two knockout matches have calls of their own; what remains are the group matches, told
      // apart by id. Pressing "GROUP MATCH 2" therefore calls PlayGroupMatch(1).
      if (id == TournamentFixtures::kSemiFinal) {
        tm->PlaySemiFinal();
      } else if (id == TournamentFixtures::kFinal) {
        tm->PlayGrandFinal();
      } else {
        tm->PlayGroupMatch(id);
      }
    });
  }
  // A new tournament starts from the menu, as the first one did: the panel closes and leaves the stack.
  OnClick(cup.Get<Button>("RestartTournamentBtn"), [tm, m] {
    tm->RestartTournament();
    m->OnBack();
  });

  const UiLayout& overs = b.layouts.at(menu_files::kOvers);
  SelectOvers* so = m->_oversSelection->GetComponent<SelectOvers>();
  // The index is captured by value, so each button keeps its own. The third button passes 2, which
  // stands for the 5-over tier.
  for (std::size_t i = 0; i < so->overBtns.size(); ++i) {
    OnClick(*so->overBtns[i], [so, i] { so->PickOvers(static_cast<int>(i)); });
  }
  BetManager* bet = m->_oversSelection->GetComponent<BetManager>();
  OnClick(overs.Get<Button>("BetDecreaseBtn"), [bet] { bet->Decrease(); });
  OnClick(overs.Get<Button>("BetIncreaseBtn"), [bet] { bet->Increase(); });
  OnClick(overs.Get<Button>("OversNextBtn"), [m] { m->OnSelectOvers(); });

  const UiLayout& stadium = b.layouts.at(menu_files::kStadium);
  SelectStadium* ss = m->_stadiumSelection->GetComponent<SelectStadium>();
  // One count serves both rows of buttons, because the builder added a stadium and a pitch in each
  // pass.
  for (std::size_t i = 0; i < ss->stadiumBtns.size(); ++i) {
    OnClick(*ss->stadiumBtns[i], [ss, i] { ss->PickStadium(static_cast<int>(i)); });
    OnClick(stadium.Get<Button>("PitchBtn" + std::to_string(i)), [ss, i] { ss->PickPitch(static_cast<int>(i)); });
  }
  OnClick(stadium.Get<Button>("PlayBtn"), [m] { m->StartGame(); });

  const UiLayout& training = b.layouts.at(menu_files::kTraining);
  OnClick(training.Get<Button>("BattingTrainingBtn"), [m] { m->StartBattingTraining(); });
  OnClick(training.Get<Button>("BowlingTrainingBtn"), [m] { m->StartBowlingTraining(); });
  // Every id is looked up whichever way it goes: the start-up check builds the menu in a world without the
  // nets, and an element missing only from the other branch would stop a running game.
  engine::SceneObject& batting = training.Object("BattingTrainingBtn");
  engine::SceneObject& bowling = training.Object("BowlingTrainingBtn");
  engine::SceneObject& closed = training.Object("trainingClosedText");
  // Without a training scene the two start buttons go and the "closed" text stays; with one it is
  // the other way round. The text and the buttons are never left active together.
  if (!b.world.HasScene(SceneNumber::Training)) {
    batting.SetActive(false);
    bowling.SetActive(false);
  } else {
    closed.SetActive(false);
  }
  const UiLayout& ask = b.layouts.at(menu_files::kAskTraining);
  // Accepting the suggestion leads to the same panel as the main menu's training button.
  OnClick(ask.Get<Button>("AskTrainingYesBtn"), [m] { m->OpenTrainings(); });
  OnClick(ask.Get<Button>("AskTrainingNoBtn"), [m] { m->CloseTrainingSuggestion(); });

  const UiLayout& challenges = b.layouts.at(menu_files::kChallenges);
  ChallengeSelection* list = m->_challengesSelection->GetComponent<ChallengeSelection>();
  for (std::size_t i = 0; i < list->challengBtns.size(); ++i) {
    // A row without a Button is skipped and not an error. The index still counts it, so the rows
    // after it keep their right numbers.
    if (Button* pick = list->challengBtns[i]->object().GetComponent<Button>()) {
      OnClick(*pick, [list, i] { list->PickChallenge(static_cast<int>(i)); });
    }
  }
  OnClick(challenges.Get<Button>("_nextBtn"), [m] { m->StartGame(); });

  const UiLayout& settings = b.layouts.at(menu_files::kSettings);
  OptionsMenu* options = m->_settingsBox->GetComponent<OptionsMenu>();
  // The slider's new value is not passed on, because SetMusicLevel and SetSfxLevel take no
  // argument.
  options->MusicSlider->AddChangeHandler([options](float) { options->SetMusicLevel(); });
  options->SfxSlider->AddChangeHandler([options](float) { options->SetSfxLevel(); });
  // Quality numbers for the three toggles: low is 0, medium 2 and high 3. No toggle selects 1.
  const std::pair<engine::Toggle*, int> levels[] = {{options->low, 0}, {options->med, 2}, {options->high, 3}};
  for (const auto& [toggle, q] : levels) {
    // The handler runs for switching off as well as on. When the choice moves from low to high,
    // only the toggle that turned on may set the quality; without the test the other could set its
    // own after it. The q = q form makes a copy, since a name from a structured binding can't be
    // captured plainly in C++17.
    toggle->AddChangeHandler([options, q = q](bool on) {
      if (on) options->SetQuality(q);
    });
  }
  options->captionsToggle->AddChangeHandler([options](bool on) { options->SetCaptions(on); });
  CommentrySettings* languages = m->_settingsBox->GetComponent<CommentrySettings>();
  // Counts the buttons found by Overlays, so every LanguageBtn asked for here is known to exist.
  for (std::size_t i = 0; i < languages->topImg.size(); ++i) {
    OnClick(settings.Get<Button>("LanguageBtn" + std::to_string(i)),
            [languages, i] { languages->SetCommentryLanguage(static_cast<int>(i)); });
  }
  engine::SceneObject* box = m->_settingsBox;
  OnClick(settings.Get<Button>("SettingsCloseBtn"), [box] { box->SetActive(false); });
  engine::SceneObject* stats = m->_playerStats;
  OnClick(b.layouts.at(menu_files::kStats).Get<Button>("StatsCloseBtn"), [stats] { stats->SetActive(false); });
}

// Builds the whole menu in the given world, or removes the menu's root again and throws.
// BuildMenuScene and CheckMenuScene share it, so the check goes through the same steps as the
// running game, apart from the run services.
void Assemble(engine::World& world, const GameData& data, bool with_run_services) {
  // Happens before the try block, so a failed build removes the menu but does not undo this step.
  if (with_run_services) CreateRunServices(world, data);
  MenuBuild b(world, data);
  b.root = &world.CreateObject("Menu");
  try {
    // The manager comes first because nearly every step below stores its panel or labels in it.
    b.menu = &b.root->AddComponent<MainMenuManager>();
    TitleBarAndModes(b);
    TeamChoice(b);
    Squad(b);
    OversAndStadium(b);
    TrainingAndSuggestion(b);
    Challenges(b);
    Tournament(b);
    Overlays(b);
    // Needs the main layout and _coinsText from the first step, and must come before WireMenu,
    // which hides the spin, shop and daily buttons whose panels are still null.
    BuildEconomyPanels(b);
    // One loading screen is built and shared: the next line gives the tournament the same one, so
    // both ways into a match show the same object.
    b.menu->_loading = &BuildLoadingScreen(world, data.assets, b.root);
    b.menu->_tournament->GetComponent<TournamentManager>()->_loading = b.menu->_loading;
    BuildMenuStage(b);
    BuildMenuTweens(b);
    // Comes last, because it reads the panels, lists and fields that the steps above fill.
    WireMenu(b);
  } catch (const engine::UiLayoutError& e) {
    b.root->Destroy();
    // A broken layout reaches the caller as DataError with the same message, so one kind of
    // exception covers both bad data and bad layouts.
    throw DataError(e.what());
  } catch (...) {
    // Other errors, DataError among them, get the same cleanup and are then passed on unchanged.
    b.root->Destroy();
    throw;
  }
}

}  // namespace

// Loads directly instead of through MenuBuild::Load, because this layout lies under <assets>/ui/
// and the function works without a MenuBuild. The layout object ends with the function, while the
// elements it created stay in the world under the host and the fields keep pointing to them.
Loading& BuildLoadingScreen(engine::World& world, const std::filesystem::path& assets, engine::SceneObject* parent) {
  engine::SceneObject& host = world.CreateObject("Loading", parent);
  Loading& loading = host.AddComponent<Loading>();
  const UiLayout l = UiLayout::Load(assets / "ui" / menu_files::kLoading, world, &host);
  BindFields(loading, l,
             {UI_FIELD(Loading, sliderBar), UI_FIELD(Loading, loadingText), UI_FIELD(Loading, LoadingPanel)});
  return loading;
}

void BuildMenuScene(engine::World& world, const GameData& data) {
  Assemble(world, data, true);
  // Only one AdsManager may exist, so it is made only if none is registered yet. It is created
  // without the menu as its parent, and after Assemble, so a menu that fails to build doesn't
  // leave a new one behind.
  if (!AdsManager::instance) world.CreateObject("AdsManager").AddComponent<AdsManager>();
}

// Builds the menu once in a throwaway world, so that broken data or layouts throw here and not
// when a player opens the menu. The result is not used: success means no exception, and the world
// goes away on return.
void CheckMenuScene(const GameData& data) {
  engine::World scratch;
  Assemble(scratch, data, false);
}
