// The boundary, milestone and team-score shows of the scoring manager. The after-ball sequence waits for
// them through `dancing`, `Celebrating` and BattingScorecard::isReady.
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/screen_refs.h"
#include "engine/ui/text.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/hit_distance.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/player_figures.h"
#include "game/scoring/score_card_manager.h"
#include "game/scoring/score_format.h"

using engine::screen::SetText;
using engine::screen::Show;

namespace {

// One row drives a whole milestone: CheckPlayerScore tests and sets the flag through the member
// pointer, poses the figure with the animation and calls the raise method on itself after a delay.
struct Milestone {
  int runs;
  bool BatsmanStats::*flag;
  int animation;
  const char* event;
  void (ScoreCardManager::*raise)();
};

// Kept in ascending order, because CheckPlayerScore stops at the first mark that is reached and
// not yet flagged; otherwise a higher mark could be celebrated before a lower one.
constexpr std::array<Milestone, 4> kMilestones{{
    {50, &BatsmanStats::Fifty, 0, "ShowFifity", &ScoreCardManager::ShowFifity},
    {100, &BatsmanStats::Hundred, 1, "ShowCentury", &ScoreCardManager::ShowCentury},
    {150, &BatsmanStats::OneFifty, 2, "ShowOneFifty", &ScoreCardManager::ShowOneFifty},
    {200, &BatsmanStats::DoubleCentury, 3, "ShowDoubleCentury", &ScoreCardManager::ShowDoubleCentury},
}};

// A new batsman being walked in owns the figures and the ready gate until he is in.
bool NewBatsmanUnderWay(const BattingScorecard* a, const BattingScorecard* b) {
  return (a && a->BringingInBatsman()) || (b && b->BringingInBatsman());
}

}  // namespace

// ---- boundaries ------------------------------------------------------------------------------------------

void ScoreCardManager::OnBoundary(cricketeventType _ctype, float /*_sixdistance*/) {
  // RunOut and the milestone methods raise the same event, so their types arrive here too and are
  // dropped.
  if (_ctype != cricketeventType::Six && _ctype != cricketeventType::Four) return;
  if (active()) StartSequence(showBoundaries());
  if (_ctype == cricketeventType::Six) {
    // The carry the player just watched climb beside the ball: a six removed before it lands beyond the rope
    // has no ground distance, so the event's figure would read 0.
    SetText(SixDistanceText, score_format::Truncated(HitDistance::distance) + " " + "METRES");
    Show(SixDistanceBox, true);
  }
}

// Holds `dancing` until its last step, and FinishBall waits for that flag before it looks at
// milestones. An early exit added here must clear the flag, or the next ball never comes.
engine::Sequence ScoreCardManager::showBoundaries() {
  dancing = true;
  const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  SetText(_innings6Text,
          "SIXES:  " + std::to_string(store.GetInt(PrefsKeys::thisInning6, PrefsKeys::Fallback::thisInning6)));
  SetText(_innings4Text,
          "FOURS:  " + std::to_string(store.GetInt(PrefsKeys::thisInning4, PrefsKeys::Fallback::thisInning4)));
  Show(_BoundariesBox, true);
  co_await engine::Wait(2.0f);

  const int s = engine::Random::Global().Range(0, 4);
  engine::SceneObject* shown = nullptr;
  bool camera_off = false;
  // Draws of 0 and 1 pick a dance stage; higher ones cut to the current stadium's big screen. An
  // index outside either list leaves `shown` null, and the boxes still run their full time.
  if (s < 2) {
    if (s < static_cast<int>(_danceStage.size())) shown = _danceStage[static_cast<std::size_t>(s)];
  } else {
    const int stadium = AppController::stadium;
    if (stadium >= 0 && stadium < static_cast<int>(ScoreBoard.size())) {
      shown = ScoreBoard[static_cast<std::size_t>(stadium)];
    }
    // Without a big screen for this stadium there is nothing to cut to: the main camera stays on.
    if (shown && MainCamera) {
      MainCamera->set_enabled(false);
      camera_off = true;
    }
  }
  Show(shown, true);
  co_await engine::Wait(engine::Random::Global().Range(3.0f, 5.0f));

  Show(shown, false);
  if (camera_off && MainCamera) MainCamera->set_enabled(true);
  Show(SixDistanceBox, false);
  Show(_BoundariesBox, false);
  dancing = false;
}

// ---- batsmen's milestones --------------------------------------------------------------------------------

void ScoreCardManager::CheckPlayerScore() {
  // Looks at the two batsmen at the crease and starts at most one celebration per call. If both
  // have a mark due, the second waits for the next finished ball.
  BattingScorecard* card = CurrentCard();
  if (!card) return;
  for (const int row_index : {card->_Batsman1ID, card->_Batsman2ID}) {
    BatsmanStats* row = card->Row(row_index);
    if (!row) continue;
    for (const Milestone& mark : kMilestones) {
      // A batsman going from 48 to 52 gets the 50 mark flagged and shown. On the next ball the
      // flag skips 50, and 52 is below 100, so nothing fires.
      if (row->*mark.flag || row->_runs < mark.runs) continue;
      row->*mark.flag = true;
      if (CelebrateFakeBatsman) {
        player_figures::Pose(CelebrateFakeBatsman, card->_t.TeamID, row_index, mark.animation);
      }
      if (active()) StartSequence(DoCelebrate());
      const auto raise = mark.raise;
      Invoke(mark.event, 3.0f, [this, raise] { (this->*raise)(); });
      return;
    }
  }
}

engine::Sequence ScoreCardManager::DoCelebrate() {
  // Closes the gate FinishBall polls before the next ball. This and Celebrating are set ahead of
  // the first wait, since FinishBall tests Celebrating straight after CheckPlayerScore returns.
  BattingScorecard::isReady = false;
  if (CelebrateFakeBatsman) player_figures::Pose(CelebrateFakeBatsman, _team.TeamID, -1);
  Celebrating = true;
  if (MainCamera) MainCamera->set_ignore_time_scale(true);
  Show(_Screenfade, true);
  co_await engine::Wait(0.5f);

  player_figures::SetShown(CelebrateFakeBatsman, true);
  ShowBatsmanCharacters(false);
  co_await engine::Wait(1.0f);
  co_await engine::Wait(6.5f);

  Show(_Screenfade, false);
  if (MainCamera) MainCamera->set_ignore_time_scale(false);
  // Asked after the waits, because a walk-in may have begun or ended during the show. While one is
  // under way, readiness and the characters are left for it to restore.
  const bool new_batsman = NewBatsmanUnderWay(_battingScoreCard1, _battingScoreCard2);
  if (!new_batsman) BattingScorecard::isReady = true;
  player_figures::SetShown(CelebrateFakeBatsman, false);
  if (!new_batsman) ShowBatsmanCharacters(true);
  Celebrating = false;
}

void ScoreCardManager::ShowBatsmanCharacters(bool shown) {
  // Works on card 1's characters in both innings, whichever card is current.
  if (!_battingScoreCard1) return;
  if (_battingScoreCard1->_batsman1) _battingScoreCard1->_batsman1->object().SetActive(shown);
  if (_battingScoreCard1->_batsman2) _battingScoreCard1->_batsman2->object().SetActive(shown);
}

// ---- team-score marks ------------------------------------------------------------------------------------

void ScoreCardManager::CheckScoreToCleb() {
  for (std::size_t k = 0; k < TruckCeleb.size(); ++k) {
    // Entry k stands for 50 * (k + 1) runs, so the length of TruckCeleb sets the highest mark.
    // Going from 98 to 102 finds entry 0 already set and fires entry 1 at 100.
    const int mark = 50 * static_cast<int>(k + 1);
    if (TruckCeleb[k] || Score < mark) continue;
    TrucktxtScore = mark;
    if (active()) StartSequence(TruckCelebCo());
    TruckCeleb[k] = true;
  }
}

// Sets no flag that FinishBall waits for, so the next ball can come while the truck is still out.
engine::Sequence ScoreCardManager::TruckCelebCo() {
  engine::AudioSource* horn = CelebTruck ? CelebTruck->GetComponentInChildren<engine::AudioSource>(true) : nullptr;
  if (horn) horn->set_clip(_SimpleHorn);
  SetText(TruckScoreTxt, std::to_string(TrucktxtScore) + " UP");
  Show(CelebTruck, true);
  co_await engine::Wait(2.0f);
  if (horn) {
    horn->set_clip(_CelebHorn);
    horn->Play();
  }
  co_await engine::Wait(10.0f);
  Show(CelebTruck, false);
}

void ScoreCardManager::BoolArrayFalse() {
  TruckCeleb.assign(TruckCeleb.size(), false);
  engine::Log::Debug("ArrayFalse");
}
