#pragma once
// The settings panel: music and effects volume (sliders whose position is stored and whose decibels go to the
// mixer's groups) and the graphics quality (low 0, medium 2, high 3), applied at once and stored.
#include <string>

#include "engine/core/component.h"

namespace engine {
class AudioMixer;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class OptionsMenu : public engine::Component {
 public:
  // The sliders' lowest position: above 0, so the decibels stay finite (-60 dB, next to silence).
  static constexpr float kMinVolume = 0.001f;

  engine::AudioMixer* mixer = nullptr;
  engine::Slider* MusicSlider = nullptr;
  engine::Slider* SfxSlider = nullptr;
  engine::Text* musicVolText = nullptr;
  engine::Text* sfxVolText = nullptr;
  engine::Toggle* low = nullptr;
  engine::Toggle* med = nullptr;
  engine::Toggle* high = nullptr;
  bool HideOnStart = true;
  // The commentary's captions switch and its word (ON / OFF), kept in the stored key "captions".
  engine::Toggle* captionsToggle = nullptr;
  engine::Text* captionsText = nullptr;

  void SetMusicLevel();
  void SetSfxLevel();
  void SetQuality(int q);
  void UpdateAudioVolume();
  void SetCaptions(bool on);

  // "75 %" for 0.75: the slider's label.
  static std::string VolumeText(float value);
  // 20 log10(value): 0 dB at 1, about -2.5 dB at 0.75.
  static float Decibels(float value);

 protected:
  void OnStart() override;

 private:
  void ApplyQuality(int q);
};
