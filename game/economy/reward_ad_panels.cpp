/*
 * Turns the result of a rewarded advertisement into what the player gets, and runs the
 * second-chance offer. Events from the connected controller arrive through Listen and are routed
 * by RewardNum, while SecondChance::OnOffer starts the GetChanceCo sequence. The offer's state is
 * chance_offered_: the sequence counts down while it is set, and GiveChanceOnVideo and NoThanks
 * both clear it, hide the panel and restore the time scale. Timeouts go through NoThanks as well,
 * so a decline and an expired offer end alike.
 */
#include "game/economy/reward_ad_panels.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "game/core/second_chance.h"
#include "game/delivery/ball.h"
#include "game/economy/currency_manager.h"
#include "game/economy/rewarded_ad_controller.h"

namespace {
void SetShown(engine::SceneObject* panel, bool shown) {
  if (panel) panel->SetActive(shown);
}
}  // namespace

void RewardAdPanels::OnCreate() {
  if (Instance && Instance != this) {
    object().Destroy();
    return;
  }
  Instance = this;
}

void RewardAdPanels::OnActivate() { offer_ = SecondChance::OnOffer.Subscribe([this] { GetAChanceOnOut(); }); }

void RewardAdPanels::OnDeactivate() { offer_.Reset(); }

void RewardAdPanels::OnDestroy() {
  listening_.clear();
  // A duplicate removed in OnCreate also comes through here; the test keeps it from clearing the
  // pointer to the surviving instance.
  if (Instance == this) Instance = nullptr;
}

void RewardAdPanels::Listen(RewardedAdController& controller) {
  rewarded_ = &controller;
  listening_.push_back(controller.OnReward.Subscribe([this] { CheckAndGiveReward(); }));
  listening_.push_back(controller.OnAdFailed.Subscribe([this] { NoAdAvailable(); }));
}

void RewardAdPanels::HideLater(engine::SceneObject* panel, float seconds) {
  if (!panel) return;
  engine::WeakRef<engine::SceneObject> target = panel->weak();
  // The lambda captures nothing and takes the panel and the delay as parameters, because a
  // coroutine keeps copies of its parameters while captures would die with the temporary lambda at
  // the end of this statement. The weak reference covers a panel destroyed during the wait.
  StartSequence([](engine::WeakRef<engine::SceneObject> p, float s) -> engine::Sequence {
    co_await engine::WaitReal(s);
    if (p) p->SetActive(false);
  }(target, seconds));
}

void RewardAdPanels::CheckAndGiveReward() {
  switch (RewardNum) {
    case 0: FreeCoinsAdd(); break;
    case 1: DoubleReward(); break;
    case 2: TrippleReward(); break;
    case 3: GiveChanceOnVideo(); break;
    case 4: FreeSpin(); break;
    default: break;
  }
}

void RewardAdPanels::NoAdAvailable() {
  SetShown(Failed, true);
  HideLater(Failed, 2.0f);
}

void RewardAdPanels::FreeCoinsAdd() {
  SetShown(Reward, true);
  if (CurrencyManager::instance) {
    CurrencyManager::instance->AddCoins(kFreeCoins);
  } else {
    engine::Log::Warning("free coins earned with no coin keeper in the scene; nothing was added");
  }
  HideLater(Reward, 2.0f);
}

void RewardAdPanels::PrizeReward(bool triple) {
  if (_matchManager) {
    if (triple) {
      _matchManager->Reward3x();
    } else {
      _matchManager->Reward2x();
    }
  }
  HideLater(Reward, 1.0f);
}

void RewardAdPanels::DoubleReward() { PrizeReward(false); }
void RewardAdPanels::TrippleReward() { PrizeReward(true); }

void RewardAdPanels::FreeSpin() {
  // This is a flag and not a count: two grants before the spin is used leave one free spin.
  engine::KeyValueStore::Instance().SetInt(PrefsKeys::hasFreeSpin, PrefsKeys::kFlagSet);
}

void RewardAdPanels::_1FreeSpin() { FreeSpin(); }

void RewardAdPanels::GetAChanceOnOut() { StartSequence(GetChanceCo()); }

engine::Sequence RewardAdPanels::GetChanceCo() {
  chance_offered_ = true;
  world().set_time_scale(0.0f);
  SetShown(ExtraChancePanel, true);
  if (TimerAnim) TimerAnim->set_enabled(true);
  // No advertisement to watch (offline, or none has loaded): waiting for a decline would hold the match on a
  // WATCH that does nothing. The offer says why and lets the dismissal stand on its own, sooner.
  const bool no_video = rewarded_ && !rewarded_->IsReady();
  if (no_video) {
    engine::Log::Info("no second chance offered: no rewarded advertisement is ready");
    NoAdAvailable();
  }
  const float seconds = no_video ? kNoVideoSeconds : kOfferSeconds;
  offer_left_ = seconds;
  if (TimerRing) TimerRing->set_fill_amount(1.0f);
  // The time scale is zero here, so the count uses unscaled time; scaled time would never run the
  // offer out. With 2 of 8 seconds left the ring's fill is 0.25.
  while (chance_offered_ && offer_left_ > 0.0f) {
    co_await engine::NextFrame();
    // The advertisement covers the offer while it plays: the count waits for it to end or to pay.
    if (!(rewarded_ && rewarded_->IsShowing())) offer_left_ -= world().time().unscaled_delta_time;
    if (TimerRing) TimerRing->set_fill_amount(std::max(offer_left_, 0.0f) / seconds);
  }
  // A cleared flag means GiveChanceOnVideo or NoThanks has already closed the offer, and running
  // NoThanks again could destroy a ball that belongs to a later delivery.
  if (!chance_offered_) co_return;
  if (!no_video) engine::Log::Info("the second-chance offer ran out; the dismissal stands");
  NoThanks();
}

void RewardAdPanels::GiveChanceOnVideo() {
  // A reward that arrives when no offer is open (a late callback after the player declined) must not turn
  // the next delivery into a no-ball.
  if (!chance_offered_) {
    engine::Log::Info("second chance granted with no offer open; ignored");
    return;
  }
  chance_offered_ = false;
  SetShown(ExtraChancePanel, false);
  world().set_time_scale(1.0f);
  // The dismissal flags are rewritten before the ball is destroyed, so whatever still reads its
  // data on the way out finds a no-ball and no wicket.
  if (Ball* ball = Ball::_ball.get()) {
    BallData& d = ball->_balldata;
    d.hitByWicket = false;
    d.ballcaught = false;
    d.LegBeforeWicket = false;
    d.runOut = false;
    d._noBall = true;
    ball->object().Destroy();
  }
}

// Leaves the ball's dismissal flags as they are, which is what lets the wicket stand.
void RewardAdPanels::NoThanks() {
  chance_offered_ = false;
  if (Ball* ball = Ball::_ball.get()) ball->object().Destroy();
  SetShown(ExtraChancePanel, false);
  world().set_time_scale(1.0f);
}
