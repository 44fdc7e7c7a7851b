// Field presets: the shipped settings are sound, the switcher puts every fielder on his marker of the chosen
// preset, and a broken presets file names the file, the preset and the field.
#include <algorithm>
#include <fstream>

#include "engine/ui/text.h"
#include "fielding_fixture.h"
#include "game/fielding/field.h"
#include "game/fielding/field_presets.h"
#include "game/fielding/fielding_manager.h"
#include "support/temp_dir.h"

namespace fielding_test {
namespace {

// The asset folder comes from a macro fixed when the tests are built, so the result does not
// depend on the working directory if that path is absolute.
std::string ShippedPath() { return std::string(VELMORA_SOURCE_ASSETS) + "/" + FieldPresetTable::kRelativePath; }

TEST(FieldPresetData, TheShippedPresetsGiveEveryFielderAPlaceInsideTheGround) {
  const std::vector<FieldPreset> presets = FieldPresetTable::Load(ShippedPath());
  ASSERT_GE(presets.size(), 3u);
  for (const FieldPreset& preset : presets) {
    SCOPED_TRACE(preset.PresetName);
    // An ASSERT, because the marker positions are later matched to fielders by index and a short
    // list would leave some without a place.
    ASSERT_EQ(preset.positions.size(), static_cast<std::size_t>(FieldPresetTable::kFielderCount));
    for (std::size_t a = 0; a < preset.positions.size(); ++a) {
      const glm::vec3 p = preset.positions[a].position;
      // Distances are measured from the world origin, so together with the next check each fielder
      // must stand in a ring between 12 and 60 metres out.
      EXPECT_LT(glm::length(p), 60.0f) << preset.positions[a].name << " stands on the boundary";
      EXPECT_GT(glm::distance(p, glm::vec3(0.0f)), 12.0f) << preset.positions[a].name << " stands on the pitch";
      // Starting at a + 1 compares each pair once and never a fielder with himself; nine fielders
      // make 36 pairs.
      for (std::size_t b = a + 1; b < preset.positions.size(); ++b) {
        EXPECT_GT(glm::distance(p, preset.positions[b].position), 2.0f)
            << preset.positions[a].name << " and " << preset.positions[b].name;
      }
    }
  }
}

class FieldPresetFile : public ::testing::Test {
 protected:
  // Each call replaces the same file in the test's own temporary directory, so only the text
  // written last can be loaded.
  std::string Write(const std::string& text) {
    const std::string path = (dir_.path() / "field_presets.json").string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(path) << text;
    return path;
  }
  TempDir dir_;
};

// One preset of nine, with `position` in place of the third.
std::string OnePreset(const std::string& preset_fields, const std::string& third) {
  // The caller's text goes in at index 2, which is why the errors speak of positions[2]. The
  // others are named P0 to P8 without P2 and stand at x = 3k, z = 20. The preset fields are placed
  // directly before the positions, so unless empty they must end with a comma.
  std::string positions;
  for (int k = 0; k < FieldPresetTable::kFielderCount; ++k) {
    if (k) positions += ", ";
    positions += k == 2 ? third : "{\"name\": \"P" + std::to_string(k) + "\", \"x\": " + std::to_string(k * 3) +
                                      ", \"z\": 20}";
  }
  return "{\"presets\": [{" + preset_fields + "\"positions\": [" + positions + "]}]}";
}

TEST_F(FieldPresetFile, ABrokenFileNamesTheFileThePresetAndTheField) {
  const std::string good = "{\"name\": \"Gully\", \"x\": 17, \"z\": 10}";
  const std::string named = "\"PresetName\": \"RING\", ";
  // Each entry of said must occur somewhere in the error. An empty list, as for the text that is
  // not JSON, asks only for the file's path.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"not JSON", "{\"presets\": [", {}},
      {"no presets", "{\"presets\": []}", {"field \"presets\"", "at least one"}},
      {"no name", OnePreset("", good), {"preset 0", "field \"PresetName\"", "missing"}},
      {"a coordinate as text", OnePreset(named, "{\"name\": \"Gully\", \"x\": \"deep\", \"z\": 10}"),
       {"preset 0 \"RING\"", "field \"positions[2].x\"", "expected a number"}},
      {"a coordinate off the ground", OnePreset(named, "{\"name\": \"Gully\", \"x\": 17, \"z\": 900}"),
       {"field \"positions[2].z\"", "outside"}},
      {"a misspelt field", OnePreset(named, "{\"name\": \"Gully\", \"x\": 17, \"zz\": 10}"),
       {"field \"positions[2].z\"", "missing"}},
      {"an unknown field", OnePreset(named, "{\"name\": \"Gully\", \"x\": 17, \"y\": 1, \"z\": 10}"),
       {"field \"positions[2].y\"", "unknown"}},
      {"a misspelt preset field", OnePreset(named + "\"Presetname\": \"RING\", ", good),
       {"preset 0 \"RING\"", "field \"Presetname\"", "unknown"}},
      {"two fielders of one name", OnePreset(named, "{\"name\": \"P1\", \"x\": 17, \"z\": 10}"),
       {"field \"positions[2].name\"", "given twice"}},
      {"eight fielders",
       "{\"presets\": [{\"PresetName\": \"SHORT\", \"positions\": [" + good + "]}]}",
       {"preset 0 \"SHORT\"", "field \"positions\"", "expected exactly 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write(c.text);
    // Starts with one element so that a failed load that cleared the list or added to it would
    // show in its size.
    std::vector<FieldPreset> out(1);
    // TryLoad reports failure through the returned text and leaves its output as it was.
    const std::string error = FieldPresetTable::TryLoad(path, out);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    for (const std::string& s : c.said) EXPECT_NE(error.find(s), std::string::npos) << error;
    EXPECT_EQ(out.size(), 1u) << "a failed load changed what it was given";
  }
  // This file is never written; even then the error must name the path.
  const std::string missing = (dir_.path() / "none.json").string();
  std::vector<FieldPreset> out;
  EXPECT_NE(FieldPresetTable::TryLoad(missing, out).find(missing), std::string::npos);
}

TEST_F(FieldPresetFile, TwoPresetsOfOneNameAreRefused) {
  std::string text = OnePreset("\"PresetName\": \"RING\", ", "{\"name\": \"Gully\", \"x\": 17, \"z\": 10}");
  // Cuts out the preset between the first opening bracket and the last closing one, which belong
  // to the outer list; the brackets of the positions lie inside and are kept. With the outer
  // brackets at 12 and 400, the cut starts at 13 and is 387 characters long.
  const std::string preset = text.substr(text.find('[') + 1, text.rfind(']') - text.find('[') - 1);
  text = "{\"presets\": [" + preset + ", " + preset + "]}";
  std::vector<FieldPreset> out;
  const std::string error = FieldPresetTable::TryLoad(Write(text), out);
  // The second of the two is blamed, counted from zero, so the message says preset 1.
  EXPECT_NE(error.find("preset 1 \"RING\": field \"PresetName\""), std::string::npos) << error;
}

// Sets up the shipped presets as data, as marker objects built from that data, and as nine
// fielders to be moved. The lists run in step: fields[n] comes from presets[n], and fielder k
// belongs at position k.
class FieldSetting : public FieldingTest {
 protected:
  FieldSetting() {
    presets = FieldPresetTable::Load(ShippedPath());
    engine::SceneObject& holder = world.CreateObject("FieldPresets");
    for (const FieldPreset& p : presets) {
      fields.push_back(&FieldPresetTable::Build(world.CreateObject(p.PresetName, &holder), p));
    }
    for (int k = 0; k < FieldPresetTable::kFielderCount; ++k) {
      // The fielders start in a row 3 metres apart, away from their markers, so a correct position
      // later has to come from the manager.
      fielders.push_back(MakeFielder("Fielder" + std::to_string(k), {0.0f, 0.0f, -3.0f * k}).fielder);
    }
    label = &world.CreateObject("FieldName").AddComponent<engine::Text>();
  }
  // The starting index is set before FlushCreated because the manager places the field as it
  // starts; the tests check the result without calling anything else.
  FieldingManager& MakeManager(int start) {
    FieldingManager& m = world.CreateObject("FieldingManager").AddComponent<FieldingManager>();
    m._fieldingPresets = fields;
    m._fielders = fielders;
    m._fieldingNameText = label;
    m.i = start;
    world.FlushCreated();
    return m;
  }
  // Checks the label, the place and the reach together, since moving a fielder must also derive
  // his reach anew.
  void ExpectPlacedBy(std::size_t preset) {
    SCOPED_TRACE(presets[preset].PresetName);
    EXPECT_EQ(label->text(), presets[preset].PresetName);
    for (std::size_t k = 0; k < fielders.size(); ++k) {
      const glm::vec3 at = presets[preset].positions[k].position;
      EXPECT_EQ(fielders[k]->transform().position(), at) << presets[preset].positions[k].name;
      // The reach is the distance to the throw target held between 10 and 50 metres: 25 stays 25,
      // while 58.8 becomes 50.
      EXPECT_NEAR(fielders[k]->Range, std::clamp(glm::distance(at, kThrowTarget), 10.0f, 50.0f), 1e-3f);
    }
  }

  std::vector<FieldPreset> presets;
  std::vector<Field*> fields;
  std::vector<Fielder*> fielders;
  engine::Text* label = nullptr;
};

TEST_F(FieldSetting, TheFirstPresetPlacesTheFieldAndTheButtonsStepThroughThemStoppingAtTheEnds) {
  FieldingManager& m = MakeManager(0);
  ExpectPlacedBy(0);
  const std::size_t last = presets.size() - 1;
  for (std::size_t n = 1; n <= last; ++n) {
    m.NextFielding();
    ExpectPlacedBy(n);
  }
  // On the last preset the button still puts everyone back on his marker.
  fielders[4]->transform().set_position({1.0f, 0.0f, 1.0f});
  // The index stays at the last preset, but the placement is carried out again, which brings the
  // displaced fielder back.
  m.NextFielding();
  EXPECT_EQ(m.i, static_cast<int>(last));
  ExpectPlacedBy(last);
  // Presses more often than there are steps back: with three presets, five presses for two steps.
  // The surplus ones must leave the index at 0.
  for (std::size_t n = 0; n < presets.size() + 2; ++n) m.PreFielding();
  EXPECT_EQ(m.i, 0);
  ExpectPlacedBy(0);
}

TEST_F(FieldSetting, AnIndexOutsideTheListFallsBackToTheNearestPreset) {
  // The manager corrects the index itself as it starts; with three presets, 17 becomes 2.
  FieldingManager& m = MakeManager(17);
  EXPECT_EQ(m.i, static_cast<int>(presets.size()) - 1);
  ExpectPlacedBy(presets.size() - 1);
}

TEST_F(FieldSetting, APresetWithFewerMarkersLeavesTheOtherFieldersOnTheirLastOnes) {
  FieldingManager& m = MakeManager(0);
  // Only the built markers are cut down. The preset data keeps all nine positions and still serves
  // as the expected values.
  fields[1]->fieldingPos.resize(5);
  m.NextFielding();
  for (std::size_t k = 0; k < fielders.size(); ++k) {
    // Fielders 0 to 4 follow the second preset, while 5 to 8 have no marker there and stay where
    // the first one put them.
    const std::size_t by = k < 5 ? 1 : 0;
    EXPECT_EQ(fielders[k]->transform().position(), presets[by].positions[k].position) << k;
  }
}

}  // namespace
}  // namespace fielding_test
