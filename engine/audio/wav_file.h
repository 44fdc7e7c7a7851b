#pragma once
// Reading and writing RIFF/WAVE files of 8- or 16-bit PCM, the format the commentary generator and the effect
// synthesiser write. A broken file gives no clip and an error naming the file and the field at fault.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Parses a WAV image held in memory; source names it in errors. Returns null and sets *error on failure.
AudioClipPtr ParseWav(std::span<const std::uint8_t> bytes, std::string clip_name, std::string_view source,
                      std::string* error);

// Loads a WAV file; the clip is named after the file without directory and extension.
AudioClipPtr LoadWavFile(const std::string& path, std::string* error);

// A 16-bit PCM WAV image of a clip with samples (an empty vector for a clip without).
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
