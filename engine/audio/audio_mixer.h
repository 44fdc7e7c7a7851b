#pragma once
// Groups that sources play into, each with a volume in decibels, nested under "Master". Volumes are set from
// outside through exposed parameters: the settings panel writes "MusicVol" and "SfxVol".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, AudioMixerGroup* parent) : name_(std::move(name)), parent_(parent) {}

  const std::string& name() const { return name_; }
  AudioMixerGroup* parent() const { return parent_; }
  float volume_db() const { return volume_db_; }
  // Clamped to the mixer's range; NaN is refused.
  void set_volume_db(float db);
  // This group's gain times every enclosing group's.
  float EffectiveVolume() const;

 private:
  std::string name_;
  AudioMixerGroup* parent_;
  float volume_db_ = 0.0f;
};

class AudioMixer {
 public:
  // "Master" with "Music" and "Sfx" under it, exposed as "MasterVol", "MusicVol" and "SfxVol".
  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  AudioMixerGroup& master() { return *groups_.front(); }
  // A new group under parent (under "Master" when null); an existing name returns that group.
  AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  AudioMixerGroup* FindGroup(std::string_view name) const;

  // Makes a group's volume settable under a parameter name; re-exposing a name moves it.
  void ExposeParameter(std::string parameter, AudioMixerGroup& group);
  // False, with a log line, for an unknown parameter or a NaN value. The value is kept within -80 … +20 dB.
  bool SetFloat(std::string_view parameter, float db);
  std::optional<float> GetFloat(std::string_view parameter) const;

 private:
  struct Parameter {
    std::string name;
    AudioMixerGroup* group;
  };
  const Parameter* FindParameter(std::string_view name) const;

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // stable addresses: sources point at groups
  std::vector<Parameter> parameters_;
};

}  // namespace engine
