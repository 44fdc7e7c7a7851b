#pragma once
// The seven-day gift calendar. One gift per 24 hours; claims 24 to 48 hours apart walk through days 1 to 7 and
// round again, two days or more without a claim start again at day 1. The calendar lives in the store (the day
// last claimed, the local time of that claim); the coins are handed out by the reward box.
//
// The local clock is the only time source. A clock set back so that the last claim lies in the future counts
// as less than a day since it, so no gift comes early; set back by more than a day, the wait restarts at a
// full day from the clock's new time instead of counting below zero.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class DailyReward;
class RewardBox;

class DailyRewardManager : public engine::Component {
 public:
  int lastReward = -1;
  std::uint64_t lastRewardTime = 0;  // clock ticks of the last claim
  int availableReward = 0;
  engine::Text* TimeRemainingText = nullptr;
  engine::SceneObject* reaminigTime = nullptr;
  engine::SceneObject* ClaimBtn = nullptr;
  std::vector<DailyReward*> _dailyRewards;
  RewardBox* _Rewardbox = nullptr;

  bool isRewardAvailable();
  // Refused, with nothing stored, when no gift is due (a second press before the panel refreshed).
  void Claim();
  void UpdateInfo();

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void Refresh();
};
