#include "engine/anim/animation_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace {

using engine::AnimationLibrary;

bool NamesField(const AnimationLibrary& library, const std::string& file, const std::string& field) {
  for (const auto& e : library.errors()) {
    if (e.file == file && e.field == field) return true;
  }
  return false;
}

std::string AllErrors(const AnimationLibrary& library) {
  std::string out;
  for (const auto& e : library.errors()) out += e.ToString() + "\n";
  return out;
}

TEST(AnimationLibrary, MalformedClipsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  const Case cases[] = {
      {R"({"clips": [{"name": "a", "length": -1}]})", "clips[0].length"},
      {R"({"clips": [{"length": 1}]})", "clips[0].name"},
      {R"({"clips": [{"name": "a", "lenght": 1}]})", "clips[0].lenght"},
      {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 1.5, "name": "X"}]}]})",
       "clips[0].events[0].time"},
      {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0.5}]}]})", "clips[0].events[0].name"},
      {R"({"clips": [{"name": "a", "length": 1, "tracks": {"elbow": {"rot": [[0, 0, 0, 0]]}}}]})",
       "clips[0].tracks.elbow"},
      {R"({"clips": [{"name": "a", "length": 1, "tracks": {"head": {"rot": [[0, 0, 0, 0], [0, 1, 0, 0]]}}}]})",
       "clips[0].tracks.head.rot[1]"},
      {R"({"clips": [{"name": "a", "length": 1, "tracks": {"head": {"rot": [[0, 0, 0]]}}}]})",
       "clips[0].tracks.head.rot[0]"},
      {R"({"clips": [{"name": "a", "length": 1, "tracks": {"head": {"quat": [[0, 0, 0, 0, 0]]}}}]})",
       "clips[0].tracks.head.quat[0]"},
      {R"({"clips": [{"name": "a", "length": 1, "tracks": {"head": {"pos": [[2, 0, 0, 0]]}}}]})",
       "clips[0].tracks.head.pos[0]"},
      {R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})", "clips[1].name"},
      {R"({"clip": []})", "clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::Log::Capture quiet;
    AnimationLibrary library;
    EXPECT_FALSE(library.LoadClipsFromText(c.json, "bad.json"));
    EXPECT_TRUE(NamesField(library, "bad.json", c.field)) << AllErrors(library);
    EXPECT_TRUE(quiet.Contains(std::string("bad.json: ") + c.field)) << "the log says it too";
  }
}

TEST(AnimationLibrary, ABrokenClipLeavesTheRestOfItsFileUsable) {
  engine::Log::Capture quiet;
  AnimationLibrary library;
  EXPECT_FALSE(library.LoadClipsFromText(
      R"({"clips": [{"name": "good", "length": 1, "loop": true}, {"name": "bad", "length": 0}]})", "mixed.json"));
  ASSERT_NE(library.FindClip("good"), nullptr);
  EXPECT_TRUE(library.FindClip("good")->loop);
  EXPECT_EQ(library.FindClip("bad"), nullptr);

  EXPECT_FALSE(library.LoadClipsFromText(R"({"clips": [)", "cut.json"));
  EXPECT_TRUE(NamesField(library, "cut.json", ""));
  EXPECT_TRUE(quiet.Contains("cut.json: not valid JSON"));
}

TEST(AnimationLibrary, MalformedSetsNameTheFileAndTheFieldAndAreLeftOut) {
  const std::string head = R"({"name": "s", "default_state": "idle",
    "parameters": [{"name": "go", "type": "trigger"}, {"name": "on", "type": "bool"}, {"name": "n", "type": "int"}],
    "states": [{"name": "idle", "clip": "rest"}, {"name": "other", "clip": "rest"}], )";
  struct Case {
    std::string json;
    const char* field;
  };
  const Case cases[] = {
      {R"({"name": "s", "default_state": "idle", "states": [{"name": "idle", "clip": "missing"}]})", "states[0].clip"},
      {R"({"name": "s", "default_state": "nowhere", "states": [{"name": "idle", "clip": "rest"}]})", "default_state"},
      {R"({"name": "s", "default_state": "idle", "states": []})", "states"},
      {R"({"name": "s", "default_state": "idle", "parameters": [{"name": "x", "type": "trigger"},
          {"name": "x", "type": "bool"}], "states": [{"name": "idle", "clip": "rest"}]})", "parameters[1].name"},
      {R"({"name": "s", "default_state": "idle", "parameters": [{"name": "x", "type": "string"}],
          "states": [{"name": "idle", "clip": "rest"}]})", "parameters[0].type"},
      {head + R"("transitions": [{"from": "idle", "to": "other", "conditions": [{"param": "nope"}]}]})",
       "transitions[0].conditions[0].param"},
      {head + R"("transitions": [{"from": "idle", "to": "other", "conditions": [{"param": "n", "value": 1}]}]})",
       "transitions[0].conditions[0].op"},
      {head + R"("transitions": [{"from": "idle", "to": "other", "conditions": [{"param": "on", "value": "yes"}]}]})",
       "transitions[0].conditions[0].value"},
      {head + R"("transitions": [{"from": "idle", "to": "other", "conditions": [{"param": "go", "value": true}]}]})",
       "transitions[0].conditions[0]"},
      {head + R"("transitions": [{"from": "idle", "to": "other"}]})", "transitions[0]"},
      {head + R"("transitions": [{"from": "idle", "to": "other", "exit_tme": 1}]})", "transitions[0].exit_tme"},
      {head + R"("transitions": [{"from": "nowhere", "to": "other", "exit_time": 1}]})", "transitions[0].from"},
      {head + R"("transitions": [{"from": ["idle", "gone"], "to": "other", "exit_time": 1}]})",
       "transitions[0].from[1]"},
      {head + R"("transitions": [{"from": "idle", "to": "gone", "exit_time": 1}]})", "transitions[0].to"},
      {head + R"("transitions": [{"from": "any", "to": "other", "exit_time": 1}]})", "transitions[0].exit_time"},
      {head + R"("transitions": [{"from": "any", "to": "other", "to_self": true,
          "conditions": [{"param": "on", "value": true}]}]})", "transitions[0].to_self"},
      {head + R"("transitions": [{"from": "idle", "to": "other", "exit_time": 1, "duration": -1}]})",
       "transitions[0].duration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::Log::Capture quiet;
    AnimationLibrary library;
    ASSERT_TRUE(library.LoadClipsFromText(R"({"clips": [{"name": "rest", "length": 1}]})", "clips.json"));
    EXPECT_FALSE(library.LoadSetFromText(c.json, "sets/bad.json"));
    EXPECT_TRUE(NamesField(library, "sets/bad.json", c.field)) << AllErrors(library);
    EXPECT_EQ(library.FindSet("s"), nullptr) << "a half-valid machine would play something nobody authored";
  }
}

TEST(AnimationLibrary, LoadDirectoryReadsClipsThenSetsAndNamesTheBrokenFile) {
  char pattern[] = "/tmp/velmora_anim_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir(pattern);
  std::filesystem::create_directories(dir / "sets");
  std::ofstream(dir / "a.json") << R"({"clips": [{"name": "rest", "length": 1, "loop": true}]})";
  std::ofstream(dir / "sets" / "good.json")
      << R"({"name": "good", "default_state": "idle", "states": [{"name": "idle", "clip": "rest"}]})";
  std::ofstream(dir / "sets" / "broken.json") << R"({"name": "broken", "default_state": "idle", "states": 3})";

  engine::Log::Capture quiet;
  AnimationLibrary library;
  EXPECT_FALSE(library.LoadDirectory(dir));
  EXPECT_NE(library.FindSet("good"), nullptr);
  EXPECT_EQ(library.FindSet("broken"), nullptr);
  EXPECT_TRUE(NamesField(library, (dir / "sets" / "broken.json").string(), "states")) << AllErrors(library);

  EXPECT_FALSE(library.LoadDirectory(dir / "missing"));
  std::filesystem::remove_all(dir);
}

}  // namespace
