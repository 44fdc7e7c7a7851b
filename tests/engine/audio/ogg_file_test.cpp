#include "engine/audio/ogg_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A quarter of a second of a 440 Hz tone, mono at 22050 Hz, as oggenc -q 0 writes it (the page's commentary).
std::vector<std::uint8_t> ToneOgg() {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "tone_440hz.ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(OggFile, DecodesTheToneItWasMadeFrom) {
  const std::vector<std::uint8_t> bytes = ToneOgg();
  ASSERT_FALSE(bytes.empty());
  std::string error;
  const engine::AudioClipPtr clip = engine::ParseOgg(bytes, "en/four/0", "four_0.ogg", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "en/four/0");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sample_rate(), 22050);
  EXPECT_NEAR(clip->length(), 0.25, 0.01);
  // Loud, as the tone was, and crossing zero about 880 times a second.
  const auto& s = clip->samples();
  const auto peak = *std::max_element(s.begin(), s.end());
  EXPECT_GT(peak, 9000);
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings / clip->length(), 880.0, 40.0);
}

TEST(OggFile, ABrokenStreamIsNoClipAndNamesTheFile) {
  std::vector<std::uint8_t> bytes = ToneOgg();
  const std::vector<std::vector<std::uint8_t>> broken = {
      {},
      {bytes.begin(), bytes.begin() + 40},                 // cut inside the first page
      std::vector<std::uint8_t>(bytes.size(), 0x5a),       // no Ogg at all
  };
  for (const auto& image : broken) {
    std::string error;
    EXPECT_FALSE(engine::ParseOgg(image, "x", "commentary/en/four_0.ogg", &error));
    EXPECT_NE(error.find("commentary/en/four_0.ogg"), std::string::npos) << error;
  }
}
