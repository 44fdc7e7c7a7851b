/*
 * Decides when a free spin is waiting and switches the wheel's buttons and labels to match.
 * OnCreate restores the stored time and flag, and OnPhysicsStep then counts down until HasFreeSpin
 * turns true and the free button appears. UseFreeSpin spends the spin, restarts the interval and
 * starts the wheel. The stored time and its copy in lastFreeSpinUsed are written together, so they
 * stay in step.
 */
#include "game/economy/spin_manager.h"

#include <charconv>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/economy/countdown_text.h"
#include "game/economy/spin_wheel.h"
#include "game/squads/stored_reading.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetLabel(engine::Text* t, const std::string& text) {
  if (t) t->SetText(text);
}

void StoreTime(std::uint64_t ticks) { Store().SetString(PrefsKeys::lastFreeSpinUsed, std::to_string(ticks)); }

}  // namespace

void SpinManager::Click() {
  if (_As && _As->clip()) _As->PlayOneShot(_As->clip());
}

void SpinManager::OnCreate() {
  const std::uint64_t now = engine::Clock::NowTicks();
  if (!Store().HasKey(PrefsKeys::lastFreeSpinUsed)) StoreTime(now);
  // With no flag stored yet, as on a first run, a spin is granted at once instead of after a full
  // interval.
  if (!Store().HasKey(PrefsKeys::hasFreeSpin)) Store().SetInt(PrefsKeys::hasFreeSpin, PrefsKeys::kFlagSet);
  const std::string text = Store().GetString(PrefsKeys::lastFreeSpinUsed);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), lastFreeSpinUsed);
  // The whole text must be a number: \"12ab\" parses as 12 but leaves end short of the text's end,
  // so it is rejected too.
  if (error != std::errc() || end != text.data() + text.size()) {
    // Whatever wrote this, the honest reading is that the interval starts now.
    StoredReading::SaidOnce("stored \"lastFreeSpinUsed\" is not a time (" + text.substr(0, 40) +
                            "); counting from now");
    lastFreeSpinUsed = now;
    StoreTime(now);
  }
  if (HasFreeSpin()) {
    ShowWaiting();
    // The panel may be authored with any button showing; a waiting spin offers only the free one.
    Show(FreeSpinBtn, true);
    Show(SpinBtn, false);
    Show(AdSpinBtn, false);
  } else {
    TimeAnimator.Pause();
    Show(FreeSpinBtn, false);
    Show(SpinBtn, true);
    Show(AdSpinBtn, true);
  }
}

void SpinManager::ShowWaiting() {
  if (MainTimeTxt) MainTimeTxt->set_color(kGreen);
  TimeAnimator.Play();
  SetLabel(MainTimeTxt, kSpinNow);
}

float SpinManager::RemainingSeconds() {
  const std::uint64_t now = engine::Clock::NowTicks();
  // The subtraction below is unsigned: an earlier clock would wrap to a huge elapsed time and make
  // the spin due at once.
  if (now < lastFreeSpinUsed) {
    engine::Log::Info("the clock is earlier than the last free spin; the interval starts again now");
    lastFreeSpinUsed = now;
    StoreTime(now);
  }
  // A tick is 100 ns, so 10000 make a millisecond. With TimeToOpen at 3 and 5000 ms elapsed, the
  // result is (3 - 5000) / 1000 = -4.997 s, which is due.
  const std::uint64_t elapsed_ms = (now - lastFreeSpinUsed) / 10000ULL;
  return (TimeToOpen - static_cast<float>(elapsed_ms)) / 1000.0f;
}

bool SpinManager::HasFreeSpin() {
  // The flag wins over the clock, so an earned spin is available in the middle of an interval.
  if (Store().GetInt(PrefsKeys::hasFreeSpin, PrefsKeys::Fallback::hasFreeSpin) > 0) return true;
  if (RemainingSeconds() < 0.0f) {
    SetLabel(timeText, "00:00:00");
    SetLabel(MainTimeTxt, "00:00:00");
    return true;
  }
  return false;
}

void SpinManager::UpdateText() {
  const float remaining = RemainingSeconds();
  // The fraction is dropped, so 2.9 s shows as 2, and an overdue interval shows as 0 instead of a
  // negative time.
  const int s = remaining > 0.0f ? static_cast<int>(remaining) : 0;
  const std::string label = CountdownText(s);
  SetLabel(timeText, label);
  SetLabel(MainTimeTxt, label);
}

void SpinManager::OnPhysicsStep() {
  // The visible free button doubles as the waiting state; stopping here also keeps the countdown
  // from overwriting kSpinNow.
  if (FreeSpinBtn && FreeSpinBtn->active_self()) return;
  UpdateText();
  if (HasFreeSpin()) {
    // Comes after HasFreeSpin, which may have just set the labels to zeros; MainTimeTxt ends on
    // kSpinNow.
    ShowWaiting();
    Show(FreeSpinBtn, true);
    Show(SpinBtn, false);
    Show(AdSpinBtn, false);
  }
}

void SpinManager::UseFreeSpin() {
  Click();
  // A press while the wheel still turns would spend the spin on nothing: it is kept for later.
  if (!_spinWheel || _spinWheel->spinning) return;
  if (!HasFreeSpin()) return;
  // The interval restarts even when the spin came from the flag, so an earned spin also resets a
  // running countdown.
  lastFreeSpinUsed = engine::Clock::NowTicks();
  StoreTime(lastFreeSpinUsed);
  Show(FreeSpinBtn, false);
  Show(SpinBtn, true);
  Show(AdSpinBtn, true);
  if (MainTimeTxt) MainTimeTxt->set_color(kYellow);
  TimeAnimator.Pause();
  // Left set, the flag would bring the free button back on the next physics step.
  Store().SetInt(PrefsKeys::hasFreeSpin, 0);
  Store().Flush();
  _spinWheel->Spin(0);
}

void SpinManager::UsePaidSpin() {
  Click();
  // The balance check and the charge are left to the wheel, which ignores the press while it is
  // turning.
  if (_spinWheel) _spinWheel->Spin(1);
}

void SpinManager::OpenSpinPanel() {
  Click();
  isSpinPanelOpened = true;
  Show(_spinPanel, true);
}

void SpinManager::CloseSpinPanel() {
  Click();
  isSpinPanelOpened = false;
  Show(_spinPanel, false);
}
