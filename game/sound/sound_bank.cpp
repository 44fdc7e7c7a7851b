#include "game/sound/sound_bank.h"

#include <array>
#include <mutex>
#include <string>

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "game/sound/sound_recipes.h"

namespace {

using Recipe = engine::synth::Signal (*)(std::size_t frames);

struct Effect {
  SoundBank::Entry entry;
  Recipe make;
};

// The lengths are the ones the match has always timed these sources by; keep them when a recipe changes.
constexpr std::array kEffects = {
    Effect{{"sfx/bat_hit_0", 0.4}, [](std::size_t n) { return sound_recipes::BatHit(n, 0); }},
    Effect{{"sfx/bat_hit_1", 0.4}, [](std::size_t n) { return sound_recipes::BatHit(n, 1); }},
    Effect{{"sfx/bat_hit_2", 0.4}, [](std::size_t n) { return sound_recipes::BatHit(n, 2); }},
    Effect{{"sfx/horn_simple", 1.5}, sound_recipes::SimpleHorn},
    Effect{{"sfx/horn_celebration", 3.0}, sound_recipes::CelebrationHorn},
    Effect{{"sfx/firework_0", 1.2}, [](std::size_t n) { return sound_recipes::Firework(n, 0); }},
    Effect{{"sfx/firework_1", 1.2}, [](std::size_t n) { return sound_recipes::Firework(n, 1); }},
    Effect{{"sfx/firework_2", 1.2}, [](std::size_t n) { return sound_recipes::Firework(n, 2); }},
    Effect{{"sfx/applause", 4.0}, sound_recipes::Applause},
    Effect{{"sfx/crowd_ambience", 6.0}, sound_recipes::CrowdAmbience},
    Effect{{"sfx/ui_click", 0.06}, sound_recipes::UiClick},
    Effect{{"sfx/spin_tick", 0.04}, sound_recipes::SpinTick},
    Effect{{"sfx/coins", 0.6}, sound_recipes::Coins},
    Effect{{"sfx/team_change", 0.35}, sound_recipes::TeamChange},
};

constexpr auto kEntries = [] {
  std::array<SoundBank::Entry, kEffects.size()> entries{};
  for (std::size_t i = 0; i < kEffects.size(); ++i) entries[i] = kEffects[i].entry;
  return entries;
}();

// One slot per effect, filled once by whoever asks first; the others wait for it rather than build it again.
struct Slot {
  std::once_flag built;
  engine::AudioClipPtr clip;
};

}  // namespace

std::span<const SoundBank::Entry> SoundBank::Entries() { return kEntries; }

engine::AudioClipPtr SoundBank::Clip(std::string_view name) {
  static std::array<Slot, kEffects.size()> slots;
  for (std::size_t i = 0; i < kEffects.size(); ++i) {
    const Effect& effect = kEffects[i];
    if (effect.entry.name != name) continue;
    std::call_once(slots[i].built, [&] {
      // The length is a promise to the scenes, whatever a recipe does. The sound itself is synthesised
      // only once a back end that plays it asks for it: a headless match never does.
      const std::size_t frames = engine::synth::FramesFor(effect.entry.length);
      slots[i].clip = std::make_shared<const engine::AudioClip>(
          std::string(effect.entry.name), frames, 1, engine::synth::kSampleRate,
          [&effect, frames] { return engine::synth::ToSamples(effect.make(frames)); });
    });
    return slots[i].clip;
  }
  engine::Log::Error("no sound named '" + std::string(name) + "'");
  return nullptr;
}

void SoundBank::MakeAllSamples() {
  for (const Entry& entry : Entries()) {
    if (const engine::AudioClipPtr clip = Clip(entry.name)) clip->samples();
  }
}
