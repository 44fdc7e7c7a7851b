/*
 * Keeps two lists: the voices playing now and a history of events. Start adds to both, SetVolume
 * updates the voice and records the change, and Stop and Finished share End, which moves a voice
 * out of the first list and into the history. Calls for a voice that is not playing leave no
 * record.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps a long headless run from growing the history without bound.
constexpr std::size_t kMaxRecords = 100'000;
}

void SilentAudioBackend::Start(const VoiceStart& start) {
  const std::string clip = start.clip ? start.clip->name() : std::string();
  playing_.push_back(
      Voice{start.voice, clip, start.source, start.source_name, start.volume, start.loop, start.one_shot});
  Push(Record{Kind::Started, start.voice, clip, start.source, start.source_name, start.volume, start.one_shot});
}

void SilentAudioBackend::Push(Record record) {
  // Drops the older half in one go rather than one record per push, which would shift the whole
  // vector each time. At 100,000 records the oldest 50,000 go, and the new one makes 50,001.
  if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
  records_.push_back(std::move(record));
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
  auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Voice& v) { return v.voice == voice; });
  return it == playing_.end() ? nullptr : &*it;
}

void SilentAudioBackend::End(VoiceId voice, Kind kind) {
  Voice* v = Find(voice);
  if (!v) return;
  // The record must be built before the erase, because v points into playing_.
  Push(Record{kind, voice, v->clip, v->source, v->source_name, v->volume, v->one_shot});
  playing_.erase(playing_.begin() + (v - playing_.data()));
}

void SilentAudioBackend::Stop(VoiceId voice) { End(voice, Kind::Stopped); }
void SilentAudioBackend::Finished(VoiceId voice) { End(voice, Kind::Finished); }

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  Voice* v = Find(voice);
  if (!v) return;
  v->volume = volume;
  Push(Record{Kind::Volume, voice, v->clip, v->source, v->source_name, volume, v->one_shot});
}

std::vector<std::string> SilentAudioBackend::Clips(Kind kind) const {
  std::vector<std::string> out;
  for (const auto& r : records_) {
    if (r.kind == kind) out.push_back(r.clip);
  }
  return out;
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindPlaying(std::string_view clip) const {
  for (const auto& v : playing_) {
    if (v.clip == clip) return &v;
  }
  return nullptr;
}

}  // namespace engine
