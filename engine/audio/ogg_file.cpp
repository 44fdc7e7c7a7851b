/*
 * Decodes a whole Ogg Vorbis stream in memory into a clip through stb_vorbis, with every failure
 * it detects returning a null pointer and, when error is given, a message prefixed with source.
 */
#include "engine/audio/ogg_file.h"

#include <climits>
#include <cstdlib>
#include <vector>

// The decoder's code comes with the stb library (Debian's libstb, or its wasm twin built for the page).
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

AudioClipPtr ParseOgg(std::span<const std::uint8_t> bytes, std::string clip_name, std::string_view source,
                      std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = std::string(source) + ": " + why;
    return AudioClipPtr();
  };
  // The decoder takes its length as an int, so a larger size would not survive the cast.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("too large");
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
  if (frames < 0 || !decoded) {
    std::free(decoded);
    return fail("not a readable Ogg Vorbis stream");
  }
  // frames counts per channel, so 1000 stereo frames copy 2000 values; the decoder's malloc buffer
  // can then be freed before the checks below return.
  std::vector<std::int16_t> samples(decoded, decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  std::free(decoded);
  if (channels < 1 || channels > 2 || rate <= 0 || samples.empty()) {
    return fail("has " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz and " +
                std::to_string(frames) + " frames");
  }
  return std::make_shared<const AudioClip>(std::move(clip_name), std::move(samples), channels, rate);
}

}  // namespace engine
