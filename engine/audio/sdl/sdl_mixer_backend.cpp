#include "engine/audio/sdl/sdl_mixer_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

namespace engine {

namespace {
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A Linux machine with neither a sound card nor a sound server to talk to: asking SDL would only make the sound
// library print its own failures, line after line, before saying the same. A chosen driver is always tried.
bool KnownSilent() {
#ifdef __linux__
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return false;
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (cards && std::getline(cards, first) && !first.empty() && first.find("no soundcards") == std::string::npos) {
    return false;
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    std::error_code ignored;
    for (const char* server : {"pulse/native", "pipewire-0"}) {
      if (std::filesystem::exists(std::filesystem::path(runtime) / server, ignored)) return false;
    }
  }
  return true;
#else
  return false;
#endif
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int frequency, int channels) {
  if (KnownSilent()) {
    Log::Warning("no audio device: no sound card and no sound server; the game plays on silent");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio device: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("cannot open audio: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(Mix_AllocateChannels(channels)));
}

SdlMixerBackend::SdlMixerBackend(int channels) : channel_voice_(static_cast<std::size_t>(std::max(channels, 0)), 0) {}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClipPtr& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    if (!it->second.clip.expired()) return it->second.chunk;
    // A new clip at the address of a freed one: the old chunk must not be playing when it goes.
    for (int c = 0; c < static_cast<int>(channel_voice_.size()); ++c) {
      if (Mix_GetChunk(c) == it->second.chunk) Mix_HaltChannel(c);
    }
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  if (!clip->has_samples()) return nullptr;
  // SDL converts a WAV image to the device's format on loading.
  const std::vector<std::uint8_t> image = EncodeWav(*clip);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
  if (!chunk) {
    Log::Warning("cannot prepare clip '" + clip->name() + "' for playback: " + Mix_GetError());
    return nullptr;
  }
  chunks_[clip.get()] = CachedChunk{clip, chunk};
  return chunk;
}

void SdlMixerBackend::Start(const VoiceStart& start) {
  if (!start.clip) return;
  Mix_Chunk* chunk = ChunkFor(start.clip);
  if (!chunk) return;  // a clip without samples is timed but silent
  const int channel = Mix_PlayChannel(-1, chunk, start.loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channel_voice_.size())) {
    Log::Warning("no free audio channel for '" + start.clip->name() + "'");
    return;
  }
  // The channel was free, so whatever voice had it last has ended.
  if (VoiceId previous = channel_voice_[static_cast<std::size_t>(channel)]) voice_channel_.erase(previous);
  channel_voice_[static_cast<std::size_t>(channel)] = start.voice;
  voice_channel_[start.voice] = channel;
  Mix_Volume(channel, MixVolume(start.volume));
}

void SdlMixerBackend::Forget(VoiceId voice) {
  const auto it = voice_channel_.find(voice);
  if (it == voice_channel_.end()) return;
  channel_voice_[static_cast<std::size_t>(it->second)] = 0;
  voice_channel_.erase(it);
}

void SdlMixerBackend::Stop(VoiceId voice) {
  const auto it = voice_channel_.find(voice);
  if (it == voice_channel_.end()) return;
  Mix_HaltChannel(it->second);
  Forget(voice);
}

void SdlMixerBackend::Finished(VoiceId voice) { Forget(voice); }

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  const auto it = voice_channel_.find(voice);
  if (it != voice_channel_.end()) Mix_Volume(it->second, MixVolume(volume));
}

}  // namespace engine
