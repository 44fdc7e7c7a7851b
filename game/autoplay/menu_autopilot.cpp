/*
 * Plays the menu by looking rather than by a fixed script: a look reads the scene and the panel in
 * front, queues at most one gesture and then waits out the reaction time. A press that cannot land
 * changes nothing, so the same decision comes up again on the next frame. The match and nets
 * branches attach a match autopilot when none is alive and count their visit once through
 * result_counted_. The menu branch ends the run when matches_played reaches matches, except in a
 * tournament, where the results box ends it.
 */
#include "game/autoplay/menu_autopilot.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/autopilot.h"
#include "game/autoplay/autoplay_match.h"
#include "game/autoplay/screen_reach.h"
#include "game/core/app_controller.h"
#include "game/core/practice_events.h"
#include "game/core/prefs_keys.h"
#include "game/match/match_manager.h"
#include "game/menus/challenge_selection.h"
#include "game/menus/loading_screen.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/select_overs.h"
#include "game/menus/select_stadium.h"
#include "game/menus/squads/team_selection_manager.h"
#include "game/menus/squads/tournament_team_selection.h"
#include "game/menus/tournament_manager.h"
#include "game/menus/tournament_match.h"

using autoplay::InScene;
using autoplay::LoadingShown;
using autoplay::ScrollTowards;
using autoplay::Shown;
using autoplay::ShownButtonNamed;
using autoplay::TapLikeAFinger;

namespace {

// The index of the button whose outline marks the choice.
int Chosen(const std::vector<engine::Button*>& buttons) {
  const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->outline_color() == green) return static_cast<int>(i);
  }
  // -1 equals no tier or stadium index, so with nothing outlined the callers tap the button they
  // want.
  return -1;
}

// The tier nearest the overs wanted (the first of two as near), or 0 when none is wanted.
int TierFor(const SelectOvers& picker, int wanted) {
  if (wanted <= 0) return 0;
  int best = 0;
  for (std::size_t i = 0; i < picker.overTiers.size(); ++i) {
    // The strict comparison keeps the earlier of two equals: with tiers 2, 4 and 10 and 3 wanted,
    // 2 and 4 are both 1 away and index 0 stays; with 8 wanted the distances are 6, 4 and 2,
    // giving index 2.
    if (std::abs(picker.overTiers[i] - wanted) < std::abs(picker.overTiers[static_cast<std::size_t>(best)] - wanted)) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

// Defined here because the header only forward-declares ScriptedInput, and the unique_ptr needs
// the full type to destroy it.
MenuAutopilot::MenuAutopilot() = default;
MenuAutopilot::~MenuAutopilot() = default;

void MenuAutopilot::OnCreate() {
  input_ = std::make_unique<engine::ScriptedInput>();
  // The menu, the match and the nets are separate scenes, while the counters and choices of the
  // run live in this component, so it has to outlast each load.
  object().KeepAcrossLoads();
}

void MenuAutopilot::OnDestroy() { input_.reset(); }

void MenuAutopilot::Finish(bool ok, const std::string& why) {
  if (finished_) return;
  // Set before the callback runs, so a further call, even one made from inside on_finished,
  // returns at the guard; OnFrame stops on the same flag.
  finished_ = true;
  if (!ok) engine::Log::Error("the menu autopilot cannot go on: " + why);
  if (on_finished) on_finished(ok);
}

engine::Button* MenuAutopilot::ButtonNamed(const std::string& name) const {
  // The search takes a mutable world although this method is const; it only looks through the
  // scene and changes nothing.
  return ShownButtonNamed(const_cast<engine::World&>(world()), name);
}

bool MenuAutopilot::Tap(engine::Button* button) {
  // A null button also ends here as false, which lets callers pass ButtonNamed's result on
  // unchecked.
  if (!TapLikeAFinger(world(), *input_, button)) return false;
  ++taps;
  return true;
}

void MenuAutopilot::OnFrame() {
  if (!input_ || finished_) return;
  const double now = world().time().unscaled_time;
  // A gesture spans several frames, so nothing new is decided until the queue is empty. The clock
  // is unscaled, so pausing or slowing the game does not stretch the reaction time.
  if (input_->pending() > 0 || now < next_look_) return;
  if (LoadingShown(world())) return;
  bool acted = false;
  const int scene = world().current_scene().index();
  if (scene == SceneNumber::Menu) {
    // Tested only in the menu scene, so the run ends after the way home and not at the match's end
    // box.
    if (mode != GameMode::Tournament && matches_played >= matches) {
      Finish(true);
      return;
    }
    if (MainMenuManager* menu = InScene<MainMenuManager>(world())) acted = ActInMenu(*menu);
  } else if (scene == SceneNumber::Match) {
    acted = ActInMatch();
  } else if (scene == SceneNumber::Training) {
    acted = ActInNets();
  }
  // Only a look that did something starts the wait: after a tap at 10.0 seconds with a reaction of
  // 0.25 the next look comes at 10.25 or later, while a fruitless look is repeated on the next
  // frame.
  if (acted) next_look_ = now + reaction;
}

bool MenuAutopilot::ActInMatch() {
  MatchManager* match = FindMatch(world());
  if (!match) return false;
  // The weak reference is empty before the first match and again once the pilot's object is gone.
  // A new pilot means a new match, which is why the counted flag is cleared along with it.
  if (!match_pilot_) {
    Autopilot* pilot = AttachAutopilot(world(), skill);
    if (!pilot) return false;
    match_pilot_ = pilot->object().weak();
    result_counted_ = false;
  }
  if (!Shown(match->MatchEndBox)) return false;
  // The end box can stay up for many frames before its button can be reached, so the match is
  // counted and reported on the first of them only.
  if (!result_counted_) {
    result_counted_ = true;
    ++matches_played;
    ReportResult(*match);
  }
  return Tap(mode == GameMode::Tournament ? match->_ContinueBtn : match->_HomeBtn);
}

bool MenuAutopilot::ActInNets() {
  if (!match_pilot_) {
    // The nets play the match's deliveries: the same autopilot bats or bowls there.
    Autopilot* pilot = AttachAutopilot(world(), skill);
    if (!pilot) return false;
    match_pilot_ = pilot->object().weak();
    result_counted_ = false;
    balls_finished = 0;
    // Counting starts from zero for each session and stops when the subscription is reset below;
    // balls_finished then keeps its value, so later looks still pass the test against balls and go
    // on to the home button.
    balls_ = PracticeEvents::OnPracticeBallFinished.Subscribe([this](BallData&) { ++balls_finished; });
  }
  if (Tap(ButtonNamed("BattingStartBtn")) || Tap(ButtonNamed("BowlingStartBtn"))) return true;
  if (balls_finished < balls) return false;
  if (!result_counted_) {
    result_counted_ = true;
    ++matches_played;
    balls_.Reset();
    engine::Log::Info("autoplay: " + std::to_string(balls_finished) + " balls of " +
                      (training == 0 ? "batting" : "bowling") + " training");
  }
  return Tap(ButtonNamed("HomeBtn"));
}

bool MenuAutopilot::ChooseTeams() {
  TeamSelectionManager* t = InScene<TeamSelectionManager>(world());
  if (!t) return false;
  // Side 2 first moves off the team side 1 is to show, since browsing skips the other side's team.
  if (t1 >= 0 && t->_t2ID == t1) return Tap(ButtonNamed("NextT2Btn"));
  // One press per look, starting again from the first test each time. With t1 3 and t2 5 wanted
  // and 0 and 3 showing, side 2 is pressed first, then side 1 until it shows 3, then side 2 until
  // it shows 5, and only then the next button.
  if (t1 >= 0 && t->_t1ID != t1) return Tap(ButtonNamed("NextT1Btn"));
  if (t2 >= 0 && t->_t2ID != t2) return Tap(ButtonNamed("NextT2Btn"));
  return Tap(ButtonNamed("TeamNextBtn"));
}

bool MenuAutopilot::ActInMenu(MainMenuManager& menu) {
  // The boxes are tested before FrontPanel, so no panel is worked on while one of them is open.
  if (Shown(menu._settingsBox)) return Tap(ButtonNamed("SettingsCloseBtn"));
  if (Shown(menu._dailyRewards)) return Tap(ButtonNamed("DailyCloseBtn"));
  if (Shown(menu._playerStats)) return Tap(ButtonNamed("StatsCloseBtn"));
  if (Shown(menu._askForTrainings)) {
    return Tap(ButtonNamed(mode == GameMode::Training ? "AskTrainingYesBtn" : "AskTrainingNoBtn"));
  }
  engine::SceneObject* front = menu.FrontPanel();
  if (!front) {
    switch (mode) {
      case GameMode::QuickPlay: return Tap(ButtonNamed("QuickPlayBtn"));
      case GameMode::BeatYourBest: return Tap(ButtonNamed("BeatYourBestBtn"));
      case GameMode::Training: return Tap(ButtonNamed("TrainingBtn"));
      case GameMode::Challenge: return Tap(ButtonNamed("ChallengesBtn"));
      case GameMode::Tournament: return Tap(ButtonNamed("TournamentBtn"));
      default: Finish(false, "the menu offers no way into mode " + std::to_string(mode) + " yet"); return false;
    }
  }
  if (front == menu._AllTournament) return Tap(ButtonNamed("WorldCupEntryBtn"));
  if (front == menu._tournament) return ActInTournament(menu);
  if (front == menu._teamSelection) return ChooseTeams();
  if (front == menu._squadSelection) return Tap(ButtonNamed("_SquadNxtBtn"));
  if (front == menu._oversSelection) {
    SelectOvers* picker = front->GetComponent<SelectOvers>();
    // Unlike the stadium and pitch, an unset overs still picks something: tier 0 is tapped if
    // another is outlined. The next button waits for a later look that finds the outline on the
    // right tier.
    const int tier = picker ? TierFor(*picker, overs) : 0;
    if (picker && Chosen(picker->overBtns) != tier) return Tap(picker->overBtns[static_cast<std::size_t>(tier)]);
    return Tap(ButtonNamed("OversNextBtn"));
  }
  if (front == menu._stadiumSelection) {
    SelectStadium* picker = front->GetComponent<SelectStadium>();
    // An index of -1 or past the last button leaves the panel's own choice standing instead of
    // failing the run.
    if (picker && stadium >= 0 && stadium < static_cast<int>(picker->stadiumBtns.size()) &&
        Chosen(picker->stadiumBtns) != stadium) {
      return Tap(picker->stadiumBtns[static_cast<std::size_t>(stadium)]);
    }
    if (picker && pitch >= 0 && pitch < static_cast<int>(picker->pitchBtns.size()) && AppController::pitch != pitch) {
      return Tap(ButtonNamed("PitchBtn" + std::to_string(pitch)));
    }
    return Tap(ButtonNamed("PlayBtn"));
  }
  if (front == menu._challengesSelection) {
    // The first challenge not yet completed: the one a player working through the list plays next.
    ChallengeSelection* list = front->GetComponent<ChallengeSelection>();
    if (list) {
      int open = 0;
      for (const Challenge* c : list->challengBtns) {
        // The last unlocked entry wins: with the first three unlocked and ids 0 to 2, open ends as
        // 2. If all are locked it stays 0.
        if (!c->locked) open = c->id;
      }
      if (AppController::challenge != open && open < static_cast<int>(list->challengBtns.size())) {
        // The id doubles as the position in the list. A swipe also counts as acting, so the row is
        // looked at again after the reaction time and tapped once it can be reached.
        const engine::SceneObject& row = list->challengBtns[static_cast<std::size_t>(open)]->object();
        // Far down the list it lies below what shows: the list is scrolled to it first.
        return Tap(row.GetComponent<engine::Button>()) || ScrollTowards(world(), *input_, row);
      }
    }
    return Tap(ButtonNamed("_nextBtn"));
  }
  if (front == menu._trainingSelection) {
    if (Tap(ButtonNamed(training == 0 ? "BattingTrainingBtn" : "BowlingTrainingBtn"))) return true;
    Finish(false, "the training nets are not in this version of the game");
    return false;
  }
  return false;
}

void MenuAutopilot::ReportResult(const MatchManager& match) const {
  if (AppController::mode == GameMode::Challenge) {
    engine::Log::Info("autoplay: challenge " + std::to_string(AppController::challenge) + ": " +
                      (Shown(match.challengeWinBox) ? "won" : "lost"));
    return;
  }
  if (AppController::mode != GameMode::Tournament) return;
  static constexpr const char* kNames[] = {"group match 1", "group match 2", "group match 3",
                                           "semifinal",     "semifinal 2",   "final"};
  const int id = AppController::_tournamentmatchID;
  if (id < 0 || id >= PrefsKeys::kTournamentMatches) return;
  // A fixture with no stored result reads as not played and is logged as "not decided".
  const int result = engine::KeyValueStore::Instance().GetInt(PrefsKeys::TournamentResult_(id), PrefsKeys::kResultNotPlayed);
  const char* word = result == PrefsKeys::kResultWon ? "won" : result == PrefsKeys::kResultLost ? "lost" : "not decided";
  engine::Log::Info("autoplay: tournament fixture " + std::to_string(id) + " (" + kNames[id] + ", " +
                    std::to_string(AppController::T1) + " v " + std::to_string(AppController::T2) + "): " + word);
}

bool MenuAutopilot::ActInTournament(MainMenuManager& menu) {
  TournamentManager* cup = menu._tournament->GetComponent<TournamentManager>();
  if (!cup) return false;
  if (Shown(cup->_SquadSelection)) return Tap(ButtonNamed("_TournamnetSquadNxtBtn"));
  if (Shown(cup->_ResultsBox)) {
    // The result of a tournament this run played ends the run; one left from before starts a new tournament.
    if (matches_played > 0) {
      Finish(true);
      return false;
    }
    return Tap(ButtonNamed("RestartTournamentBtn"));
  }
  if (Shown(cup->_TeamSelection)) {
    TournamentTeamSelection* choice = cup->_teamChoice;
    // Only t1 matters in a tournament; t2 is not consulted.
    if (choice && t1 >= 0 && choice->_t1ID != t1) return Tap(ButtonNamed("NextTournamentTeamBtn"));
    return Tap(ButtonNamed("TournamentTeamNextBtn"));
  }
  if (Shown(cup->_GroupsPanel)) return Tap(ButtonNamed("GroupsNextBtn"));
  for (engine::SceneObject* fixtures : {cup->_GroupMatches, cup->_PlayoffMatches}) {
    if (!Shown(fixtures)) continue;
    for (TournamentMatch* fixture : fixtures->GetComponentsInChildren<TournamentMatch>()) {
      // The first playable fixture in child order is taken, group matches before playoffs; a shown
      // list without one falls through to the next.
      if (fixture->canplay) return Tap(fixture->_btn);
    }
  }
  return false;
}

MenuAutopilot& AttachMenuAutopilot(engine::World& world) {
  return world.CreateObject("MenuAutopilot").AddComponent<MenuAutopilot>();
}
