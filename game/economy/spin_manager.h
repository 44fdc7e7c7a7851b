#pragma once
// The wheel's free spin: one per interval, kept across runs by the stored time of the last one, or one earned
// by an advertisement (the stored "hasFreeSpin" flag). While one waits the free button shows and the labels say
// "SPIN NOW !"; otherwise the paid and advertisement buttons show and the labels count down.
//
// The local clock is the only time source. A clock moved back before the last free spin (a changed phone
// clock) restarts the interval from the clock's new time: it never hands out a spin early, and never leaves
// the player waiting longer than one interval.
#include <cstdint>

#include "engine/anim/tween.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine
class SpinWheel;

class SpinManager : public engine::Component {
 public:
  static constexpr const char* kSpinNow = "SPIN NOW !";

  engine::SceneObject* FreeSpinBtn = nullptr;
  engine::SceneObject* AdSpinBtn = nullptr;
  engine::SceneObject* SpinBtn = nullptr;
  engine::Text* timeText = nullptr;
  engine::Text* MainTimeTxt = nullptr;
  engine::TweenHandle TimeAnimator;  // pulses MainTimeTxt while a free spin waits
  std::uint64_t lastFreeSpinUsed = 0;
  float TimeToOpen = 3.0f;  // milliseconds
  engine::SceneObject* _spinPanel = nullptr;
  SpinWheel* _spinWheel = nullptr;
  engine::AudioSource* _As = nullptr;
  bool isSpinPanelOpened = false;

  bool HasFreeSpin();
  void UpdateText();
  void UseFreeSpin();
  void UsePaidSpin();
  void OpenSpinPanel();
  void CloseSpinPanel();

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  // Seconds until the next free spin, in single precision; below 0 once it is due.
  float RemainingSeconds();
  void ShowWaiting();
  void Click();
};
