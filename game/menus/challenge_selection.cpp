/*
 * Derives the state of each challenge button from one stored count of wins and hands the picked
 * challenge to the app state. When the list first opens it refreshes its buttons, uses their lock
 * flags to find the furthest open one and picks that. A pick records the index, moves the
 * highlight and has the button copy its challenge's data.
 */
#include "game/menus/challenge_selection.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/squads/stored_reading.h"

std::string Challenge::GoalText(challengeType kind, int target, int overs) {
  const char* prefix = nullptr;
  const char* infix = nullptr;
  switch (kind) {
    case challengeType::ScoreRuns: prefix = "Score ", infix = " Runs in "; break;
    case challengeType::HitBoundaries: prefix = "Hit ", infix = " Boundaries in "; break;
    case challengeType::HitSixes: prefix = "Hit ", infix = " Sixes in "; break;
    case challengeType::HitFours: prefix = "Hit ", infix = " Fours in "; break;
    case challengeType::TakeWickets: prefix = "Take ", infix = " Wickets in "; break;
    case challengeType::RestrictRuns: prefix = "Restrict Opponents Within ", infix = " Runs in "; break;
  }
  // A kind the switch does not know leaves prefix null, and Refresh then keeps the text the button
  // already has.
  if (!prefix) return {};
  return prefix + std::to_string(target) + infix + std::to_string(overs) + " overs";
}

void Challenge::Refresh() {
  const int c = StoredReading::IntInRange(PrefsKeys::challengesCompleted, PrefsKeys::Fallback::challengesCompleted, 0,
                                          Challenges::kCount);
  auto* button = object().GetComponent<engine::Button>();
  // The count of wins is also the index of the open challenge. With 2 won, ids 0 and 1 are
  // completed, 2 is open and 3 onward are locked.
  locked = c < id;
  if (button) button->set_interactable(!locked);
  if (xCompleted) xCompleted->SetActive(!locked && id < c);
  if (xLock) xLock->SetActive(locked);
  const challengeStats* record = _challenges ? _challenges->Find(id) : nullptr;
  if (record && ChallengeText) {
    const std::string goal = GoalText(record->_myChallenge, record->_target, record->overs);
    if (!goal.empty()) ChallengeText->SetText(goal);
  }
  if (TitleText) TitleText->SetText("Challenge " + std::to_string(id + 1));
  if (PrizeText && record) PrizeText->SetText(std::to_string(record->_prize));
}

void Challenge::SelectChallenge() const {
  if (!_challenges || !_challenges->ApplyToAppState(id)) {
    engine::Log::Error("challenge " + std::to_string(id) + " is not in the challenge list");
  }
}


void ChallengeSelection::OnActivate() {
  // Later activations keep the current pick and do not read the progress again.
  if (shown_once_) return;
  shown_once_ = true;
  for (Challenge* c : challengBtns) c->Refresh();
  // The next challenge to win is the first one still open, so a returning player lands on it, not on the
  // first one he won long ago; with every one won, the last.
  int next = 0;
  // The lock flags come from Refresh, so the loop above must run first. With 2 won and five
  // buttons, next goes 0, 1, 2 and stops because button 3 is locked.
  while (next + 1 < static_cast<int>(challengBtns.size()) && !challengBtns[static_cast<std::size_t>(next)]->locked &&
         !challengBtns[static_cast<std::size_t>(next + 1)]->locked) {
    ++next;
  }
  PickChallenge(next);
}

void ChallengeSelection::PickChallenge(int id) {
  // This also covers an empty list, for which OnActivate still asks for index 0.
  if (id < 0 || id >= static_cast<int>(challengBtns.size())) return;
  for (engine::Image* border : challengBtnsBorders) border->set_color(engine::Color::White());
  // There may be fewer borders than buttons; a button without one is still picked, just not
  // highlighted.
  if (id < static_cast<int>(challengBtnsBorders.size())) {
    challengBtnsBorders[static_cast<std::size_t>(id)]->set_color(_hilightedColor);
  }
  AppController::challenge = id;
  challengBtns[static_cast<std::size_t>(id)]->SelectChallenge();
  if (_nextBtn) _nextBtn->SetActive(true);
}
