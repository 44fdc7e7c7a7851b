#pragma once
// The main menu: panels that open one over the other (mode, teams, squad, overs, stadium and pitch, training,
// and those of the tournament, the challenges, the spin wheel and the shop), a stack of the open ones with a
// parallel stack of titles for the back control, the overlays (daily rewards, statistics, settings, rating),
// and the starts of a match or a training through the loading screen. As the player moves on it writes the
// game mode and the match parameters into the app state.
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "game/menus/popup_queue.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class Loading;

class MainMenuManager : public engine::Component {
 public:
  // The title of the top level: the game's name.
  static constexpr const char* kTopTitle = "Velmora";

  engine::Text* _coinsText = nullptr;
  Loading* _loading = nullptr;
  engine::SceneObject* _tournament = nullptr;
  engine::SceneObject* _AllTournament = nullptr;
  engine::SceneObject* _teamSelection = nullptr;
  engine::SceneObject* _squadSelection = nullptr;
  engine::SceneObject* _oversSelection = nullptr;
  engine::SceneObject* _stadiumSelection = nullptr;
  engine::SceneObject* _trainingSelection = nullptr;
  engine::SceneObject* _challengesSelection = nullptr;
  engine::SceneObject* _spinPanel = nullptr;
  engine::SceneObject* _playerStats = nullptr;
  engine::SceneObject* _rateUsDialogue = nullptr;
  engine::SceneObject* _settingsBox = nullptr;
  engine::SceneObject* _askForTrainings = nullptr;
  engine::SceneObject* _shopBox = nullptr;
  engine::SceneObject* _SquadNxtBtn = nullptr;
  engine::SceneObject* _TournamnetSquadNxtBtn = nullptr;
  engine::Text* _beatYorBestText = nullptr;
  engine::Text* TitleText = nullptr;
  engine::SceneObject* _backbtn = nullptr;
  std::vector<engine::SceneObject*> _recentPanels;  // most recent first
  std::vector<std::string> _titles;                 // most recent first; one more than the panels
  engine::SceneObject* _dailyRewards = nullptr;      // the daily-reward panel, when the scene has one
  // The menu's tweens, paused while the training suggestion is up.
  std::vector<engine::TweenHandle> menuTweens;

  void OpenQuickPlay();
  void OpenBeatYourBest();
  void OpenChallenges();
  void OpenTrainings();
  void OpenTournament();
  void OpenAllTournamentScreen();
  void OpenSpinPanel();
  void OpenShop();
  void OnSelectTeams();
  void OnSelectSquad();
  void OnSelectOvers();
  void OpenDailyRewards();
  void OpenPlayerStats();
  void OpenSettings();
  void OpenRateUs();
  void StartGame();
  void StartBattingTraining();
  void StartBowlingTraining();
  void OnBack();
  void PlayTweenAnim();
  void PauseTweenAnim();
  // Closes the training suggestion without taking it: the menu's tweens play again.
  void CloseTrainingSuggestion();

  // The panel on top of the stack, or null at the top level.
  engine::SceneObject* FrontPanel() const { return _recentPanels.empty() ? nullptr : _recentPanels.front(); }
  bool tweens_playing() const { return tweens_playing_; }
  // The dialogs that come up on their own at the menu's start, one at a time.
  PopupQueue popups;

 protected:
  void OnStart() override;
  // The next queued dialog once one closes; the menu's tweens once the last has.
  void OnFrame() override;

 private:
  // Opens a stacked panel: its title on the bar and at the front of the titles, the panel at the front of the
  // stack, the back control shown, the panel active. A panel the scene does not have yet opens nothing.
  bool OpenPanel(const std::string& title, engine::SceneObject* panel, const char* what);
  void StartTraining(int type);
  void ShowCoins() const;

  bool tweens_playing_ = false;
};
