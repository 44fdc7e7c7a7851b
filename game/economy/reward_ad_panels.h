#pragma once
// What a granted rewarded advertisement gives, chosen by RewardNum before it is shown:
//   0 1000 coins, 1 doubled match prize, 2 tripled match prize, 3 a second chance after being given out,
//   4 a free spin of the prize wheel.
// Also the second-chance offer itself: after a dismissal of the player's own batsman the match freezes and
// the offer panel opens; watching an advertisement turns the delivery into a no-ball, declining lets the
// dismissal stand. One instance; a later copy removes itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
}  // namespace engine
class RewardedAdController;

// The match's side of the prize rewards. The match controller implements it; the panels only hold it, since
// economy code sits below the match in the build.
class MatchPrizeRewards {
 public:
  virtual void Reward2x() = 0;
  virtual void Reward3x() = 0;

 protected:
  ~MatchPrizeRewards() = default;
};

class RewardAdPanels : public engine::Component {
 public:
  static constexpr int kFreeCoins = 1000;
  // How long an offer with no advertisement to watch stays up, saying so, before the dismissal stands.
  static constexpr float kNoVideoSeconds = 2.0f;
  // How long the offer waits for WATCH or NO THANKS, its ring counting down, before the dismissal stands on its
  // own. The count holds while the advertisement is on the screen. Real seconds: the match is frozen meanwhile.
  static constexpr float kOfferSeconds = 8.0f;

  engine::SceneObject* Reward = nullptr;
  engine::SceneObject* Skipped = nullptr;  // authored; nothing drives it
  engine::SceneObject* Failed = nullptr;
  engine::SceneObject* ExtraChancePanel = nullptr;
  engine::Animator* TimerAnim = nullptr;
  engine::Image* TimerRing = nullptr;  // the countdown's ring: its fill is the share of the offer's time left
  MatchPrizeRewards* _matchManager = nullptr;
  int RewardNum = 0;

  static inline RewardAdPanels* Instance = nullptr;

  void SetRewardNum(int num) { RewardNum = num; }
  void CheckAndGiveReward();
  void NoAdAvailable();
  void FreeCoinsAdd();
  void DoubleReward();
  void TrippleReward();
  void GiveChanceOnVideo();
  void FreeSpin();
  void _1FreeSpin();
  void GetAChanceOnOut();
  void NoThanks();
  // The offer itself: the match freezes and the panel opens.
  engine::Sequence GetChanceCo();

  // The offer's time left, real seconds (0 when no offer is open).
  float OfferSecondsLeft() const { return chance_offered_ ? offer_left_ : 0.0f; }
  // Whether the second-chance offer is open now.
  bool ChanceOffered() const { return chance_offered_; }
  // Connects a rewarded-advertisement controller: a granted reward runs CheckAndGiveReward, a failed show
  // NoAdAvailable, and an offer made while it has no advertisement ready says so and closes on its own. The
  // connection lasts as long as this component; the controller must outlive it (they share an object).
  void Listen(RewardedAdController& controller);

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  // Hides a result panel after real seconds, so a panel opened while the match is frozen still goes away.
  void HideLater(engine::SceneObject* panel, float seconds);
  void PrizeReward(bool triple);

  std::vector<engine::Subscription> listening_;
  const RewardedAdController* rewarded_ = nullptr;  // the one Listen connected, if any
  engine::Subscription offer_;  // the match asks for the second-chance offer
  bool chance_offered_ = false;
  float offer_left_ = 0.0f;
};
