#pragma once
// Reading Ogg Vorbis, the format the page's commentary is shipped in (a tenth of the WAV's size). A broken file
// gives no clip and an error naming the file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// Decodes an Ogg Vorbis image held in memory into 16-bit samples; source names it in errors. Returns null and
// sets *error on failure.
AudioClipPtr ParseOgg(std::span<const std::uint8_t> bytes, std::string clip_name, std::string_view source,
                      std::string* error);

}  // namespace engine
