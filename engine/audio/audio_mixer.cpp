/*
 * Turns decibel settings on a tree of named groups into linear gains. Callers write a volume by
 * parameter name, SetFloat finds the group behind that name, and EffectiveVolume later multiplies
 * the gains from a group up to the root. A gain of 0.5 under a Master at 0.5 gives 0.25.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/decibels.h"
#include "engine/core/log.h"

namespace engine {

void AudioMixerGroup::set_volume_db(float db) {
  // std::clamp would let NaN through, and it would then spoil the gain of every group below.
  if (std::isnan(db)) return;
  volume_db_ = std::clamp(db, kSilentDecibels, kMaxDecibels);
}

float AudioMixerGroup::EffectiveVolume() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= DecibelsToLinear(g->volume_db_);
  return gain;
}

AudioMixer::AudioMixer() {
  // Must be created first: master() returns the front of the list, and AddGroup uses it as the
  // default parent.
  groups_.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
  ExposeParameter("MasterVol", master());
  ExposeParameter("MusicVol", AddGroup("Music"));
  ExposeParameter("SfxVol", AddGroup("Sfx"));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  // The parent argument is ignored here, so an existing group stays where it is in the tree.
  if (AudioMixerGroup* existing = FindGroup(name)) return *existing;
  groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), parent ? parent : &master()));
  return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_) {
    if (g->name() == name) return g.get();
  }
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string parameter, AudioMixerGroup& group) {
  for (auto& p : parameters_) {
    if (p.name == parameter) {
      p.group = &group;
      return;
    }
  }
  parameters_.push_back(Parameter{std::move(parameter), &group});
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const auto& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  const Parameter* p = FindParameter(parameter);
  if (!p) {
    Log::Warning("audio mixer has no parameter '" + std::string(parameter) + "'");
    return false;
  }
  // set_volume_db drops NaN silently, so without this check the call would report success.
  if (std::isnan(db)) {
    Log::Warning("audio mixer parameter '" + std::string(parameter) + "' cannot be set to NaN");
    return false;
  }
  p->group->set_volume_db(db);
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  const Parameter* p = FindParameter(parameter);
  if (!p) return std::nullopt;
  return p->group->volume_db();
}

}  // namespace engine
