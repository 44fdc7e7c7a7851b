/*
 * Runs the menu as two stacks kept in step: OpenPanel pushes a panel and its title, OnBack pops
 * both, and the top title that OnStart seeds stays at the bottom so that one remains to show. The
 * mode buttons store their choice in AppController's static state, and OnSelectTeams and
 * OnSelectSquad read it back to pick the next panel. OnStart also fills the dialog queue, which
 * OnFrame advances until it is empty and the menu's tweens can play. StartGame and StartTraining
 * flush the stored values before leaving for another scene.
 */
#include "game/menus/main_menu_manager.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/economy/ads_manager.h"
#include "game/economy/currency_manager.h"
#include "game/economy/daily_reward_manager.h"
#include "game/economy/match_stake.h"
#include "game/menus/loading_screen.h"
#include "game/menus/menu_limits.h"
#include "game/squads/stored_reading.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetTitle(engine::Text* title, const std::string& text) {
  if (title) title->SetText(text);
}

}  // namespace

void MainMenuManager::OnStart() {
  AdsManager* ads = AdsManager::instance;
  if (ads) ads->RequestBanner();
  _recentPanels.clear();
  _titles.assign(1, kTopTitle);
  SetTitle(TitleText, kTopTitle);
  Show(_backbtn, false);
  ShowCoins();
  if (_beatYorBestText) {
    _beatYorBestText->SetText(std::to_string(
        StoredReading::IntInRange(PrefsKeys::ScoreToBeat, PrefsKeys::Fallback::ScoreToBeat, 0, MenuLimits::kMaxScore)));
  }
  AppController::OpenTournament = false;
  // The calendar is open when the menu starts and stays open over it only when a gift is due; the menu's tweens
  // wait for it to close.
  // The dialogs that come up by themselves queue, so a player meets one at a time: the gift, then the training
  // suggestion, then the rating request.
  popups.Clear();
  // A missing panel, a panel without the manager and a day with no reward all end in the hiding
  // branch.
  DailyRewardManager* daily = _dailyRewards ? _dailyRewards->GetComponent<DailyRewardManager>() : nullptr;
  if (!daily || !daily->isRewardAvailable()) {
    Show(_dailyRewards, false);
  } else {
    // Offered first and while it is already up, the calendar is taken as the showing dialog, and
    // the later offers wait hidden behind it.
    popups.Offer(_dailyRewards, PopupQueue::Dialog::DailyGift);
  }
  // Counts the menu starts that made the suggestion: a stored 0 becomes 1, then 2, then 3, and at
  // 3 the test fails. StartTraining writes 3 itself, which ends the suggestions early.
  const int played = StoredReading::IntInRange(PrefsKeys::trainingPlayed, PrefsKeys::Fallback::trainingPlayed, 0, 3);
  if (played <= 2) {
    Store().SetInt(PrefsKeys::trainingPlayed, played + 1);
    Store().Flush();
    popups.Offer(_askForTrainings, PopupQueue::Dialog::TrainingSuggestion);
  }
  const int rating = StoredReading::IntInRange(PrefsKeys::StarRating, PrefsKeys::Fallback::StarRating, 0, MenuLimits::kMaxStars);
  if (rating <= 2 && AppController::showRateUs) popups.Offer(_rateUsDialogue, PopupQueue::Dialog::Rating);
  if (popups.busy()) {
    PauseTweenAnim();
  } else {
    PlayTweenAnim();
  }
}

// The queue still counts as busy after its last dialog closes, until Update clears it. The second
// check therefore passes in that one frame, and the tweens are started once instead of every
// frame.
void MainMenuManager::OnFrame() {
  if (!popups.busy()) return;
  popups.Update();
  if (!popups.busy()) PlayTweenAnim();
}

void MainMenuManager::ShowCoins() const {
  // The balance the coin keeper keeps is shown as it is; one no coin operation could have left (below nothing,
  // or beyond what the game ever pays out) is shown as the nearest sound balance.
  const int coins = CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
  const int shown = StoredReading::Nearest(PrefsKeys::Coins, coins, 0, MenuLimits::kMaxCoins);
  if (_coinsText) _coinsText->SetText(std::to_string(shown));
}

bool MainMenuManager::OpenPanel(const std::string& title, engine::SceneObject* panel, const char* what) {
  // Refused before either stack changes, so a missing panel cannot leave a title without its
  // panel. The mode a caller has already set stays set.
  if (!panel) {
    engine::Log::Warning(std::string("the menu has no ") + what + " panel yet; nothing opened");
    return false;
  }
  // The rating card stands beside the menu's own page; a player who goes on to another page has passed it by.
  Show(_rateUsDialogue, false);
  SetTitle(TitleText, title);
  // Both go in at the front, the end OnBack takes from. The panel underneath is not hidden here,
  // so closing this one uncovers it again.
  _titles.insert(_titles.begin(), title);
  _recentPanels.insert(_recentPanels.begin(), panel);
  Show(_backbtn, true);
  panel->SetActive(true);
  return true;
}

void MainMenuManager::OpenQuickPlay() {
  AppController::mode = GameMode::QuickPlay;
  OpenPanel("Select Team", _teamSelection, "team choice");
}

// Overs and prize are fixed here because OnSelectSquad sends this mode straight to the stadium,
// past the overs panel.
void MainMenuManager::OpenBeatYourBest() {
  AppController::mode = GameMode::BeatYourBest;
  AppController::overs = AppController::kBeatYourBestOvers;
  AppController::matchPrize = 100;
  OpenPanel("Select Team", _teamSelection, "team choice");
}

void MainMenuManager::OpenChallenges() {
  AppController::mode = GameMode::Challenge;
  OpenPanel("Select Team", _teamSelection, "team choice");
}

void MainMenuManager::OpenTrainings() {
  AppController::mode = GameMode::Training;
  Show(_askForTrainings, false);
  OpenPanel("Select Team", _teamSelection, "team choice");
}

// Hiding has to come first: PlayTweenAnim returns without starting anything while the suggestion
// is active.
void MainMenuManager::CloseTrainingSuggestion() {
  Show(_askForTrainings, false);
  PlayTweenAnim();
}

void MainMenuManager::OpenTournament() {
  AppController::mode = GameMode::Tournament;
  OpenPanel("WORLD CUP", _tournament, "tournament");
}

void MainMenuManager::OpenAllTournamentScreen() {
  if (OpenPanel("SelectTournament ", _AllTournament, "tournament list")) SetTitle(TitleText, "SelectTournament");
}

void MainMenuManager::OpenSpinPanel() { OpenPanel("Spin Wheel", _spinPanel, "spin wheel"); }

void MainMenuManager::OpenShop() { OpenPanel("Cricket Shop", _shopBox, "shop"); }

// Training skips the squad and returns early. The other modes share one squad panel, so its two
// next buttons are set on every visit, in case the tournament's was left showing.
void MainMenuManager::OnSelectTeams() {
  AdsManager::RequestInterstitial();
  if (AppController::mode == GameMode::Training) {
    OpenPanel("CHOOSE TRAINING", _trainingSelection, "training choice");
    return;
  }
  Show(_SquadNxtBtn, true);
  Show(_TournamnetSquadNxtBtn, false);
  OpenPanel("CHOOSE SQUAD", _squadSelection, "squad");
}

void MainMenuManager::OnSelectSquad() {
  switch (AppController::mode) {
    case GameMode::BeatYourBest: OpenPanel("CHOOSE STADIUM", _stadiumSelection, "stadium"); break;
    case GameMode::Challenge: OpenPanel("SELECT CHALLENGE", _challengesSelection, "challenge list"); break;
    default: OpenPanel("SELECT OVERS", _oversSelection, "overs"); break;
  }
}

void MainMenuManager::OnSelectOvers() { OpenPanel("CHOOSE STADIUM", _stadiumSelection, "stadium"); }

// These four overlays stay off the stack: they leave the title alone, and OnBack does not close
// them.
void MainMenuManager::OpenDailyRewards() { Show(_dailyRewards, true); }
void MainMenuManager::OpenPlayerStats() { Show(_playerStats, true); }
void MainMenuManager::OpenSettings() { Show(_settingsBox, true); }
void MainMenuManager::OpenRateUs() { Show(_rateUsDialogue, true); }

void MainMenuManager::StartGame() {
  AdsManager::RequestInterstitial();
  MatchStake::ChargeAtStart();
  // Read after the stake step, so a balance that step leaves below 0 is also raised to 0 before
  // the flush.
  if (Store().GetInt(PrefsKeys::Coins, 0) < 0) {
    engine::Log::Warning("stored \"Coins\" is below 0 before a match; set to 0");
    Store().SetInt(PrefsKeys::Coins, 0);
  }
  Store().Flush();
  if (_loading) {
    _loading->LoadNewScene(SceneNumber::Match);
  } else {
    world().LoadScene(SceneNumber::Match);
  }
}

void MainMenuManager::StartTraining(int type) {
  AdsManager::RequestInterstitial();
  AppController::trainingtype = type;
  Store().SetInt(PrefsKeys::trainingPlayed, 3);
  Store().Flush();
  if (_loading) {
    _loading->LoadNewScene(SceneNumber::Training);
  } else {
    world().LoadScene(SceneNumber::Training);
  }
}

void MainMenuManager::StartBattingTraining() { StartTraining(0); }
void MainMenuManager::StartBowlingTraining() { StartTraining(1); }

void MainMenuManager::OnBack() {
  if (engine::Random::Global().Range(0, 3) == 0) AdsManager::RequestInterstitial();
  if (_recentPanels.empty()) return;
  Show(_recentPanels.front(), false);
  // The last title is never erased, so front() below has something to return. With "CHOOSE SQUAD",
  // "Select Team" and the top title stacked, one step back shows "Select Team".
  if (_titles.size() > 1) _titles.erase(_titles.begin());
  SetTitle(TitleText, _titles.front());
  _recentPanels.erase(_recentPanels.begin());
  // In tournament mode the squad panel is hidden at every step back, even when another panel was
  // the one popped.
  if (AppController::mode == GameMode::Tournament) Show(_squadSelection, false);
  if (_recentPanels.empty()) Show(_backbtn, false);
}

void MainMenuManager::PlayTweenAnim() {
  if (_askForTrainings && _askForTrainings->active_in_hierarchy()) return;
  for (engine::TweenHandle& t : menuTweens) t.Play();
  tweens_playing_ = true;
}

void MainMenuManager::PauseTweenAnim() {
  for (engine::TweenHandle& t : menuTweens) t.Pause();
  tweens_playing_ = false;
}
