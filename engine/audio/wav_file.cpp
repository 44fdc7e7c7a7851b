/*
 * Turns WAV bytes into an audio clip and a clip back into WAV bytes. ParseWav walks the chunks,
 * gathering the format and the place of the sample data, and checks the values only after the
 * walk, so the two chunks may come in either order. Samples always end up as 16-bit, whichever of
 * the two accepted widths they had. LoadWavFile only adds the file reading, and EncodeWav writes
 * the plain 16-bit PCM form that ParseWav accepts.
 */
#include "engine/audio/wav_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Puts the bytes together lowest first, so the result does not depend on the machine's byte order:
// 44 AC 00 00 in hex is 44100.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Returns null so that a failed check can report and leave in one statement; a caller that passes
// no error string just gets the null.
AudioClipPtr Fail(std::string* error, std::string_view source, std::string_view field, std::string_view what) {
  if (error) *error = std::string(source) + ": bad WAV field '" + std::string(field) + "': " + std::string(what);
  return nullptr;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

AudioClipPtr ParseWav(std::span<const std::uint8_t> bytes, std::string clip_name, std::string_view source,
                      std::string* error) {
  // Twelve bytes cover the RIFF tag, its size and the WAVE tag, so the second comparison also
  // stays in bounds. The RIFF size itself is not used.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) {
    return Fail(error, source, "RIFF", "not a RIFF file");
  }
  if (std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return Fail(error, source, "WAVE", "not a WAVE file");

  bool have_format = false;
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* data = nullptr;
  std::size_t data_size = 0;

  std::size_t at = 12;
  // A chunk needs eight bytes for its tag and size; fewer than that at the end are ignored.
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    std::size_t size = ReadU32(chunk + 4);
    const std::size_t body = at + 8;
    const std::size_t remaining = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below take up the first 16 bytes of the body, so a shorter chunk would
      // mean reading beyond it.
      if (size < 16 || size > remaining) return Fail(error, source, "fmt ", "chunk too short");
      format = ReadU16(chunk + 8);
      channels = ReadU16(chunk + 10);
      rate = ReadU32(chunk + 12);
      bits = ReadU16(chunk + 22);
      if (format == kFormatExtensible && size >= 40) format = ReadU16(chunk + 8 + 24);  // the sub-format's tag
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Streamed files carry a placeholder size; what is there is the data.
      if (size > remaining) size = remaining;
      data = chunk + 8;
      data_size = size;
      // If the data came first, the walk goes on to look for the format.
      if (have_format) break;
    }
    // An unknown chunk that claims more than is left ends the walk, and the checks below decide
    // whether enough was found.
    if (size > remaining) break;
    // A body of 5 bytes is followed by one pad byte, so the next chunk starts 6 bytes on.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }

  if (!have_format) return Fail(error, source, "fmt ", "chunk missing");
  if (format != kFormatPcm) {
    return Fail(error, source, "format", "only PCM is supported, found " + std::to_string(format));
  }
  if (channels < 1 || channels > 8) {
    return Fail(error, source, "channels", std::to_string(channels) + " is out of range");
  }
  if (rate < 1000 || rate > 384000) {
    return Fail(error, source, "sample rate", std::to_string(rate) + " is out of range");
  }
  if (bits != 8 && bits != 16) return Fail(error, source, "bits per sample", std::to_string(bits) + " is not 8 or 16");
  if (!data) return Fail(error, source, "data", "chunk missing");

  std::vector<std::int16_t> samples;
  if (bits == 16) {
    // Rounds down, so an odd last byte is dropped and the loop never reads past the data.
    samples.resize(data_size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(ReadU16(data + 2 * i));
  } else {
    samples.resize(data_size);
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (std::size_t i = 0; i < data_size; ++i) samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
  }
  return std::make_shared<const AudioClip>(std::move(clip_name), std::move(samples), channels, static_cast<int>(rate));
}

AudioClipPtr LoadWavFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot open the file";
    return nullptr;
  }
  // The extra parentheses keep this line from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The clip is named after the file without folder or extension, while errors give the full path:
  // sounds/hit.wav yields hit.
  return ParseWav(bytes, std::filesystem::path(path).stem().string(), path, error);
}

// A clip without samples gives an empty vector, not a header with no data.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  if (!clip.has_samples()) return {};
  const auto& samples = clip.samples();
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.sample_rate());
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_size);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format chunk
  // and 8 for the data header make 36, plus the samples.
  PutU32(out, 36 + data_size);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, channels);
  PutU32(out, rate);
  // Bytes per second, then bytes per frame, at two bytes a sample: 44100 Hz mono gives 88200 and
  // 2.
  PutU32(out, rate * channels * 2);
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, data_size);
  for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace engine
