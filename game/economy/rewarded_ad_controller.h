#pragma once
// Rewarded advertisements: the player chooses to watch one for a reward. Which reward follows is the panels'
// business (RewardAdPanels); this only loads, shows and reports. A closed or paid advertisement is replaced by a
// fresh load; a failed show is reported. Not affected by the advertisements-off switch.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/platform/ad_types.h"

namespace engine {
class Advertising;
}

class RewardedAdController : public engine::Component {
 public:
  std::string _RewardedAdId = "velmora/rewarded";
  std::string testRewardedId = "test/rewarded";
  engine::AdId rewardedAd = 0;
  // Raised when a watched advertisement grants its reward, and when one fails to show.
  engine::Event<> OnReward;
  engine::Event<> OnAdFailed;
  // The first load waits 3 s after start.
  bool shouldWaitBeforeLoading = false;

  void LoadAd();
  void ShowAd();
  void DestroyAd();
  bool IsReady() const;
  // Whether its advertisement is on the screen now.
  bool IsShowing() const;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Advertising& ads() const;
};
