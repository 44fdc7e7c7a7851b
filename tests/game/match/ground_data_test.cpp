// The ground of the match is data: the shipped file reads and keeps its promises, and a broken one stops the
// start-up with the file and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/data_error.h"
#include "game/match/ground_data.h"
#include "game/scenes/game_data.h"
#include "tests/support/temp_dir.h"

namespace {

// The shipped data: what the rest of the match relies on.
TEST(GroundData, TheShippedGroundMeetsTheRulesOfTheDelivery) {
  const GameData data = LoadGameData(VELMORA_SOURCE_ASSETS);
  const GroundData& g = data.ground;
  EXPECT_LT(g.bowling.maxF, 562.5f) << "the delivery's launch angle must stay positive";
  EXPECT_NEAR(g.stumps.x, 10.06f, 1e-4f);
  // The ball starts inside the rope and the sight of the fielders.
  EXPECT_GT(g.boundary_radius, 60.0f);
  EXPECT_LT(g.boundary_radius, 70.0f);
  // The swing reference lies beyond the keeper, who stands behind the striker's stumps.
  EXPECT_GT(g.keeper.stand.x, g.stumps.x);
  EXPECT_GT(g.bowling.swing_ref.x, g.keeper.stand.x);
  // The landing patch: local x 0 is in front of the striker's crease, -0.5 still on the pitch.
  const float full = g.bowling.landing_parent.x;
  const float short_of = full - 0.5f * g.bowling.landing_scale.x;
  EXPECT_LT(full, g.stumps.x - 1.22f);
  EXPECT_GT(short_of, -g.stumps.x);
  // The catching zones include the two whose ids the keeper knows by name.
  std::vector<std::string> zones;
  for (const GroundData::KeeperZone& z : g.keeper.zones) zones.push_back(z.id);
  EXPECT_NE(std::find(zones.begin(), zones.end(), "Low"), zones.end());
  EXPECT_NE(std::find(zones.begin(), zones.end(), "center"), zones.end());
  EXPECT_EQ(data.field_presets.size(), 3u);
}

class BrokenGround : public ::testing::Test {
 protected:
  // A copy of the shipped assets whose ground file has `from` replaced by `to`.
  std::filesystem::path With(const std::string& from, const std::string& to) {
    const std::filesystem::path copy = scratch_.path() / "assets";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(VELMORA_SOURCE_ASSETS, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy / GroundData::kRelativePath;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    const std::size_t at = content.find(from);
    EXPECT_NE(at, std::string::npos) << from << " is not in the ground file";
    if (at != std::string::npos) content.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << content;
    return copy;
  }

  TempDir scratch_;
};

TEST_F(BrokenGround, ABrokenGroundFileStopsTheStartUpNamingTheFileAndTheField) {
  const struct {
    const char* what;
    std::string from;
    std::string to;
    const char* names;  // what the message must name besides the file
  } cases[] = {
      {"an unknown field", "\"ball\": {", "\"ball\": {\"weight\": 2,", "ball.weight"},
      {"a key given twice", "\"ball\": {", "\"ball\": {\"mass\": 3,", "mass"},
      {"a missing field", "\"radius\": 0.036,", "", "ball.radius"},
      {"an out-of-range number", "\"maxF\": 450.0", "\"maxF\": 600.0", "bowler.maxF"},
      {"a point short of a number", "\"SwingRef\": [40.0, 0.0, 0.0]", "\"SwingRef\": [40.0, 0.0]", "SwingRef"},
      {"a point with text in it", "\"throw_target\": [11.0, 1.0, 0.0]", "\"throw_target\": [11.0, \"up\", 0.0]",
       "throw_target[1]"},
      {"a box of no size", "\"size\": [0.4, 0.9, 0.4]", "\"size\": [0.4, 0.0, 0.4]", "drop_volume.size[1]"},
      {"a marker missing from the ring", "{\"name\": \"Behind\", \"x\": 74.0, \"z\": 0.0},", "", "shot_markers"},
      {"a catching zone given twice", "{\"id\": \"High\"", "{\"id\": \"Low\"", "keeper.zones[2].id"},
      {"a start field that is not a preset", "\"start_preset\": \"BALANCED\"", "\"start_preset\": \"CLOSE\"",
       "fielders.start_preset"},
      {"not JSON at all", "{", "{{", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path assets = With(c.from, c.to);
    try {
      LoadGameData(assets);
      ADD_FAILURE() << "the data loaded";
    } catch (const DataError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find((assets / GroundData::kRelativePath).string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.names), std::string::npos) << message;
    }
  }
}

TEST_F(BrokenGround, AMissingGroundFileStopsTheStartUp) {
  const std::filesystem::path assets = With("{", "{");
  std::filesystem::remove(assets / GroundData::kRelativePath);
  try {
    LoadGameData(assets);
    ADD_FAILURE() << "the data loaded";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find((assets / GroundData::kRelativePath).string()), std::string::npos) << e.what();
  }
}

}  // namespace
