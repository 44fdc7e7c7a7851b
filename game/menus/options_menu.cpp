/*
 * Keeps the settings widgets, the stored values and the engine in step. At start the stored values
 * are read within their ranges, shown on the widgets and applied to the mixer and the renderer.
 * Later each handler stores its new value, flushes the store and applies it.
 */
#include "game/menus/options_menu.h"

#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/prefs_keys.h"
#include "game/squads/stored_reading.h"

namespace {
engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }
// The engine's quality levels.
constexpr int kLowestQuality = 0;
constexpr int kHighestQuality = 3;
}  // namespace

std::string OptionsMenu::VolumeText(float value) {
  // The cast drops the fraction instead of rounding, so 0.756 reads "75 %".
  return std::to_string(static_cast<long long>(static_cast<double>(value) * 100.0)) + " %";
}

// 0.5 gives about -6 dB. A value of 0 would give minus infinity, so stored volumes are read with
// kMinVolume as their floor.
float OptionsMenu::Decibels(float value) { return 20.0f * std::log10(value); }

void OptionsMenu::OnStart() {
  if (!mixer) mixer = &world().GetSystem<engine::AudioSystem>().mixer();
  const float music = StoredReading::FloatInRange(PrefsKeys::MusicVolume, PrefsKeys::Fallback::MusicVolume, kMinVolume, 1.0f);
  const float sfx = StoredReading::FloatInRange(PrefsKeys::SfxVolume, PrefsKeys::Fallback::SfxVolume, kMinVolume, 1.0f);
  if (MusicSlider) MusicSlider->SetValue(music, false);
  if (SfxSlider) SfxSlider->SetValue(sfx, false);
  const int q = StoredReading::IntInRange(PrefsKeys::Quality, PrefsKeys::Fallback::Quality, kLowestQuality, kHighestQuality);
  ApplyQuality(q);
  // Level 1 has no toggle of its own: it is applied as 1 but shown on the medium toggle, as 2 is.
  engine::Toggle* on = q == 0 ? low : (q == 3 ? high : med);
  if (on) on->SetIsOn(true, false);
  const bool captions =
      StoredReading::IntInRange(PrefsKeys::captions, PrefsKeys::Fallback::captions, 0, 1) != 0;
  if (captionsToggle) captionsToggle->SetIsOn(captions, false);
  if (captionsText) captionsText->SetText(captions ? "ON" : "OFF");
  // Has to follow the slider setup above, because it takes the volumes from the sliders and not
  // from the store.
  UpdateAudioVolume();
  if (HideOnStart) {
    // Made opaque before it is switched off, so a panel that began transparent can be seen when it
    // is next opened.
    if (auto* group = object().GetComponent<engine::CanvasGroup>()) group->set_alpha(1.0f);
    object().SetActive(false);
  }
}

void OptionsMenu::UpdateAudioVolume() {
  // Without a slider the built-in default is used, so the mixer and the label still get a number.
  const float music = MusicSlider ? MusicSlider->value() : PrefsKeys::Fallback::MusicVolume;
  const float sfx = SfxSlider ? SfxSlider->value() : PrefsKeys::Fallback::SfxVolume;
  if (mixer) {
    mixer->SetFloat("MusicVol", Decibels(music));
    mixer->SetFloat("SfxVol", Decibels(sfx));
  }
  if (musicVolText) musicVolText->SetText(VolumeText(music));
  if (sfxVolText) sfxVolText->SetText(VolumeText(sfx));
}

void OptionsMenu::SetMusicLevel() {
  if (MusicSlider) Store().SetFloat(PrefsKeys::MusicVolume, MusicSlider->value());
  Store().Flush();
  UpdateAudioVolume();
}

void OptionsMenu::SetSfxLevel() {
  if (SfxSlider) Store().SetFloat(PrefsKeys::SfxVolume, SfxSlider->value());
  Store().Flush();
  UpdateAudioVolume();
}

void OptionsMenu::SetCaptions(bool on) {
  Store().SetInt(PrefsKeys::captions, on ? 1 : 0);
  Store().Flush();
  if (captionsText) captionsText->SetText(on ? "ON" : "OFF");
}

void OptionsMenu::ApplyQuality(int q) { world().GetSystem<engine::RenderSystem>().set_quality(q); }

void OptionsMenu::SetQuality(int q) {
  // The bounded level replaces q, so the store and the renderer receive the same value.
  q = StoredReading::Nearest("quality choice", q, kLowestQuality, kHighestQuality);
  Store().SetInt(PrefsKeys::Quality, q);
  ApplyQuality(q);
  Store().Flush();
}
