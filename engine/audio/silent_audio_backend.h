#pragma once
// A back end that makes no sound but remembers what it was told, so headless runs and tests can see what
// played, where and how loud.
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  enum class Kind { Started, Stopped, Finished, Volume };
  struct Record {
    Kind kind;
    VoiceId voice;
    std::string clip;
    const AudioSource* source;
    std::string source_name;
    float volume;
    bool one_shot;
  };
  struct Voice {
    VoiceId voice;
    std::string clip;
    const AudioSource* source;
    std::string source_name;
    float volume;
    bool loop;
    bool one_shot;
  };

  void Start(const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void Finished(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  const std::vector<Record>& records() const { return records_; }
  const std::vector<Voice>& playing() const { return playing_; }
  // Records of one kind, in order; clip names only.
  std::vector<std::string> Clips(Kind kind) const;
  const Voice* FindPlaying(std::string_view clip) const;
  void ClearRecords() { records_.clear(); }

 private:
  Voice* Find(VoiceId voice);
  void End(VoiceId voice, Kind kind);
  void Push(Record record);

  std::vector<Record> records_;
  std::vector<Voice> playing_;
};

}  // namespace engine
