/*
 * Checks WAV encoding and parsing against each other and against damaged images. Each test starts
 * from a valid image the encoder builds in memory, then either sends it through a real file or
 * overwrites bytes at fixed offsets before parsing. Those offsets rely on a 44-byte header with
 * the samples straight after it.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "tests/support/temp_dir.h"

using engine::AudioClip;

namespace {

std::vector<std::uint8_t> Tone(int frames, int channels, int rate) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels));
  // The unsigned arithmetic wraps and the narrowing brings the value back into range: i = 0 gives
  // -20000, i = 1 gives -19963, and long tones fold round again after 32767.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 37 - 20000);
  return engine::EncodeWav(AudioClip("tone", std::move(samples), channels, rate));
}

// Writes the low byte first, the byte order of WAV header fields.
void PutU16At(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

TEST(WavFile, RoundTripThroughAFile) {
  const std::vector<std::uint8_t> image = Tone(11025, 2, 22050);
  const TempDir temp;
  const std::string dir = temp.path().string();
  const std::string path = dir + "/six_1.wav";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                              static_cast<std::streamsize>(image.size()));
  std::string error;
  const engine::AudioClipPtr clip = engine::LoadWavFile(path, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "six_1");
  // Length counts frames, not samples: 11025 stereo frames at 22050 Hz last 0.5 s, though the clip
  // holds 22050 samples.
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(engine::EncodeWav(*clip), image);

  EXPECT_FALSE(engine::LoadWavFile(dir + "/missing.wav", &error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

TEST(WavFile, AcceptsEightBitAndStreamedSizes) {
  std::vector<std::uint8_t> image = Tone(800, 1, 8000);
  image[40] = image[41] = image[42] = image[43] = 0xFF;  // data size unknown when it was written
  std::string error;
  auto clip = engine::ParseWav(image, "streamed", "streamed.wav", &error);
  ASSERT_TRUE(clip) << error;
  // The parser has to fall back on the bytes present: 800 frames at 8000 Hz are 0.1 s.
  EXPECT_DOUBLE_EQ(clip->length(), 0.1);

  std::vector<std::uint8_t> eight = Tone(4, 1, 8000);
  eight.resize(44 + 4);
  PutU16At(eight, 34, 8);
  // One byte per frame now, to agree with the 8 bits per sample set above.
  PutU16At(eight, 32, 1);
  eight[40] = 4;
  eight[41] = eight[42] = eight[43] = 0;
  const std::uint8_t pcm[] = {0, 128, 255, 64};
  std::memcpy(eight.data() + 44, pcm, 4);
  clip = engine::ParseWav(eight, "eight", "eight.wav", &error);
  ASSERT_TRUE(clip) << error;
  // Eight-bit samples are unsigned around 128 and scale by 256: 255 becomes 127 * 256 = 32512, and
  // 64 becomes -64 * 256 = -16384.
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{-32768, 0, 32512, -16384}));
}

TEST(WavFile, BrokenFilesNameTheFileAndField) {
  const std::vector<std::uint8_t> good = Tone(100, 1, 8000);
  struct Case {
    const char* field;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
  };
  const Case cases[] = {
      {"RIFF", [](auto& b) { b[0] = 'X'; }},
      {"RIFF", [](auto& b) { b.resize(6); }},
      {"WAVE", [](auto& b) { b[8] = 'X'; }},
      {"fmt ", [](auto& b) { b[12] = 'x'; }},
      {"format", [](auto& b) { PutU16At(b, 20, 3); }},
      {"channels", [](auto& b) { PutU16At(b, 22, 0); }},
      {"sample rate", [](auto& b) { b[24] = b[25] = b[26] = b[27] = 0; }},
      {"bits per sample", [](auto& b) { PutU16At(b, 34, 24); }},
      {"data", [](auto& b) { b[36] = 'x'; }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.spoil(bytes);
    std::string error;
    EXPECT_FALSE(engine::ParseWav(bytes, "x", "crowd.wav", &error)) << c.field;
    EXPECT_NE(error.find("crowd.wav"), std::string::npos) << error;
    // The field must stand in quotes, so the same word elsewhere in the message does not count.
    EXPECT_NE(error.find(std::string("'") + c.field + "'"), std::string::npos) << error;
  }
}
