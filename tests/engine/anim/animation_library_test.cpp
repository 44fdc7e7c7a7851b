/*
 * Feeds small JSON texts, most of them broken on purpose, to an AnimationLibrary and checks which
 * error it records and what stays loaded. Clips are loaded before sets, because the states of a
 * set refer to clips by name and an absent clip is itself an error. A load returns false as soon
 * as something in the text is wrong, so the tests tell partial success apart with FindClip and
 * FindSet. Errors gather inside the library and are read back through errors(), while a log
 * capture shows that loading text prints nothing by itself. The case tables build a new library
 * for each entry, so errors of one case cannot satisfy the next.
 */
#include "engine/anim/animation_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AnimationLibrary;

// Both strings must match exactly, but one matching error is enough: further errors in the list do
// not make this fail. The test that demands a single error checks the count itself.
bool NamesField(const AnimationLibrary& library, const std::string& file, const std::string& field) {
  for (const auto& e : library.errors()) {
    if (e.file == file && e.field == field) return true;
  }
  return false;
}

// One error per line, in the order recorded. Mostly printed when an expectation fails, but the
// cut-off file test also searches this text for a message.
std::string AllErrors(const AnimationLibrary& library) {
  std::string out;
  for (const auto& e : library.errors()) out += e.ToString() + "\n";
  return out;
}

// Each text holds one mistake, and the path expected is that of the innermost element at fault,
// with indexes counted from 0.
TEST(AnimationLibrary, MalformedClipsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // The misspelled "lenght" is expected under its own spelling, although the clip then lacks a
  // length too. An event at 1.5 lies past the end of a clip of length 1, as does the pos key that
  // starts with 2. In the two-key rot track the second key starts with the same 0 as the first, so
  // rot[1] is blamed and not rot[0].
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
    // Declared before the library and the load, so that whatever is logged during them is caught
    // and can be checked below.
    engine::Log::Capture quiet;
    AnimationLibrary library;
    EXPECT_FALSE(library.LoadClipsFromText(c.json, "bad.json"));
    EXPECT_TRUE(NamesField(library, "bad.json", c.field)) << AllErrors(library);
    EXPECT_TRUE(quiet.lines().empty()) << "whoever loads the library reports its errors, once";
  }
}

// False means that something was wrong, not that nothing was loaded: "good" stays usable beside
// "bad", whose length of 0 is refused.
TEST(AnimationLibrary, ABrokenClipLeavesTheRestOfItsFileUsable) {
  engine::Log::Capture quiet;
  AnimationLibrary library;
  EXPECT_FALSE(library.LoadClipsFromText(
      R"({"clips": [{"name": "good", "length": 1, "loop": true}, {"name": "bad", "length": 0}]})", "mixed.json"));
  // Has to stop the test on failure, since the next line dereferences the clip found.
  ASSERT_NE(library.FindClip("good"), nullptr);
  EXPECT_TRUE(library.FindClip("good")->loop);
  EXPECT_EQ(library.FindClip("bad"), nullptr);

  // Text that ends inside the array cannot be parsed, so there is no field to name and the error
  // carries an empty one. The library still holds the error from mixed.json, which is why both
  // checks look for cut.json by name.
  EXPECT_FALSE(library.LoadClipsFromText(R"({"clips": [)", "cut.json"));
  EXPECT_TRUE(NamesField(library, "cut.json", ""));
  EXPECT_NE(AllErrors(library).find("cut.json: not valid JSON"), std::string::npos) << AllErrors(library);
}

TEST(AnimationLibrary, MalformedSetsNameTheFileAndTheFieldAndAreLeftOut) {
  // A sound set left open after a comma: each case appends its transitions and the closing brace.
  // Parameters of three types and two states on a loaded clip are already there, which leaves the
  // transition as the only thing at fault.
  const std::string head = R"({"name": "s", "default_state": "idle",
    "parameters": [{"name": "go", "type": "trigger"}, {"name": "on", "type": "bool"}, {"name": "n", "type": "int"}],
    "states": [{"name": "idle", "clip": "rest"}, {"name": "other", "clip": "rest"}], )";
  struct Case {
    // Owns its text, unlike the table of clips above, because head + ... yields a temporary string
    // that a plain pointer would outlive.
    std::string json;
    const char* field;
  };
  // A transition needs a condition or an exit_time, and one from "any" may not use exit_time. A
  // condition on the int needs an op, while one on the trigger takes no value. In the last group,
  // exit_time 0.5 would leave "release" before its ThrowBall event at 0.7, and a speed of 0 would
  // never reach exit_time 1.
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
      // Timings that would stall whoever waits on the clip: left before it plays, left before its event, frozen.
      {head + R"("transitions": [{"from": "idle", "to": "other", "exit_time": 0}]})", "transitions[0].exit_time"},
      {R"({"name": "s", "default_state": "throw", "states": [{"name": "throw", "clip": "release"},
          {"name": "idle", "clip": "rest"}], "transitions": [{"from": "throw", "to": "idle", "exit_time": 0.5}]})",
       "transitions[0].exit_time"},
      {R"({"name": "s", "default_state": "throw", "states": [{"name": "throw", "clip": "release", "speed": 0},
          {"name": "idle", "clip": "rest"}], "transitions": [{"from": "throw", "to": "idle", "exit_time": 1}]})",
       "states[0].speed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::Log::Capture quiet;
    AnimationLibrary library;
    // Stops the case if the clips fail to load: without "rest" and "release" the sets would be
    // refused for their clip names and not for the fault under test.
    ASSERT_TRUE(library.LoadClipsFromText(R"({"clips": [{"name": "rest", "length": 1},
        {"name": "release", "length": 1, "events": [{"time": 0.7, "name": "ThrowBall"}]}]})", "clips.json"));
    EXPECT_FALSE(library.LoadSetFromText(c.json, "sets/bad.json"));
    EXPECT_TRUE(NamesField(library, "sets/bad.json", c.field)) << AllErrors(library);
    EXPECT_EQ(library.FindSet("s"), nullptr) << "a half-valid machine would play something nobody authored";
  }
}

// What the parser alone would accept while the file's meaning changes, what would bring the game down, and a
// broken declaration others refer to: each is one error naming the field, said once and briefly, and the clip
// or set is left out.
TEST(AnimationLibrary, EachFaultIsOneShortErrorNamingTheField) {
  // 1,048,576 characters, used as a value, as a key and as a state name, to show that an error
  // message does not grow with the input it quotes.
  const std::string megabyte(1 << 20, 'x');
  // A thousand arrays inside each other, with the brackets balanced, so that depth is the only
  // thing wrong with it.
  const std::string deep = std::string(1000, '[') + std::string(1000, ']');
  // Stops inside the clip object, so each case supplies the remaining fields and closes the
  // object, the list and the file.
  const std::string clip_head = R"({"clips": [{"name": "a", )";
  // Has an int and a float parameter, so that a condition's value can be out of range for either
  // type.
  const std::string set_head = R"({"name": "s", "default_state": "idle",
    "parameters": [{"name": "go", "type": "trigger"}, {"name": "n", "type": "int"}, {"name": "f", "type": "float"}],
    "states": [{"name": "idle", "clip": "rest"}, {"name": "other", "clip": "rest"}], )";
  const std::string to_other = R"("transitions": [{"from": "idle", "to": "other", )";
  struct Case {
    bool is_set;
    // Tells which of the two loaders gets the text.
    std::string json;
    const char* field;  // the error's field starts so
    // Tells faults on the same field apart: "clips[0].length" is expected for a number too large
    // for a float, one too large to parse, a repeated key and a string.
    const char* fragment;
  };
  // 1e300 fits a double but not a float, whose limit is about 3.4e38, while 1e400 does not fit a
  // double either. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. In the last two
  // cases a transition uses the state with the missing clip or the parameter with the bad type,
  // and only the declaration may be reported, not its use.
  const Case cases[] = {
      {false, clip_head + R"("length": 1e300}]})", "clips[0].length", "float can hold"},
      {false, clip_head + R"("length": 1e400}]})", "clips[0].length", "overflow"},
      {false, clip_head + R"("length": 1, "length": 2}]})", "clips[0].length", "given twice"},
      {false, clip_head + R"("length": 1, "events": )" + deep + "}]}", "clips[0].events[0]", "deeper than"},
      {false, clip_head + R"("length": 1, "tracks": {"head": {"rot": [[0, 1e300, 0, 0]]}}}]})",
       "clips[0].tracks.head.rot[0]", "float can hold"},
      {false, clip_head + R"("length": 1, "events": [{"time": 0.5, "name": 7, "name": "X"}]}]})",
       "clips[0].events[0].name", "given twice"},
      {false, clip_head + R"("length": ")" + megabyte + R"("}]})", "clips[0].length", "must be a number, not \"xxx"},
      {false, clip_head + R"("length": 1, ")" + megabyte + R"(": 1}]})", "clips[0].xxx", "unknown field"},
      {true, set_head + R"("enter_blend": 1e300})", "enter_blend", "float can hold"},
      {true, set_head + R"("enter_blend": 0.1, "enter_blend": 0.2})", "enter_blend", "given twice"},
      {true, set_head + to_other + R"("exit_time": 1, "duration": 1e300}]})", "transitions[0].duration",
       "float can hold"},
      {true, set_head + to_other + R"("conditions": [{"param": "n", "op": ">", "value": 4294967297}]}]})",
       "transitions[0].conditions[0].value", "4294967297"},
      {true, set_head + to_other + R"("conditions": [{"param": "n", "op": ">", "value": 18446744073709551615}]}]})",
       "transitions[0].conditions[0].value", "18446744073709551615"},
      {true, set_head + to_other + R"("conditions": [{"param": "f", "op": ">", "value": -1e39}]}]})",
       "transitions[0].conditions[0].value", "float can hold"},
      {true,
       R"({"name": "s", "default_state": "idle", "states": [{"name": "idle", "clip": "rest"}],
           "parameters": [{"name": "n", "type": "int", "default": 4294967297}]})",
       "parameters[0].default", "4294967297"},
      {true, R"({"name": "s", "default_state": ")" + megabyte + R"(", "states": [{"name": "idle", "clip": "rest"}]})",
       "default_state", "does not exist"},
      {true, set_head + to_other + R"("exit_time": )" + deep + "}]}", "transitions[0].exit_time", "deeper than"},
      {true,
       R"({"name": "s", "default_state": "other", "states": [{"name": "idle", "clip": "rest"},
           {"name": "other", "clip": "gone"}], "transitions": [{"from": "idle", "to": "other", "exit_time": 1}]})",
       "states[1].clip", "'gone' is not loaded"},
      {true,
       R"({"name": "s", "default_state": "idle", "states": [{"name": "idle", "clip": "rest"}],
           "parameters": [{"name": "n", "type": "integer"}], "transitions": [{"from": "idle", "to": "idle",
           "to_self": true, "exit_time": 1, "conditions": [{"param": "n", "op": ">", "value": 1}]}]})",
       "parameters[0].type", "'integer'"},
  };
  for (const Case& c : cases) {
    // Cut to 200 characters, since some cases are over a megabyte long and would flood the output
    // of a failure.
    SCOPED_TRACE(c.json.substr(0, 200));
    engine::Log::Capture quiet;
    AnimationLibrary library;
    ASSERT_TRUE(library.LoadClipsFromText(R"({"clips": [{"name": "rest", "length": 1}]})", "clips.json"));
    const bool loaded =
        c.is_set ? library.LoadSetFromText(c.json, "bad.json") : library.LoadClipsFromText(c.json, "bad.json");
    EXPECT_FALSE(loaded);
    // Exactly one error, so a fault that sets off follow-up errors fails here. It must stop the
    // test, because front() on an empty list is undefined.
    ASSERT_EQ(library.errors().size(), 1u) << AllErrors(library);
    const engine::AnimationLoadError& e = library.errors().front();
    EXPECT_EQ(e.file, "bad.json");
    // rfind with position 0 can match only at the start, so this is a prefix test. "clips[0].xxx"
    // thus accepts the megabyte key however much of it the error keeps.
    EXPECT_EQ(e.field.rfind(c.field, 0), 0u) << e.ToString();
    EXPECT_NE(e.message.find(c.fragment), std::string::npos) << e.ToString();
    EXPECT_LT(e.ToString().size(), 300u) << "values are quoted cut to a readable length";
    EXPECT_TRUE(quiet.lines().empty()) << "whoever loads the library reports its errors, once";
    // Both lookups run for both kinds of case: "a" is the clip and "s" the set that the broken
    // texts would have defined.
    EXPECT_EQ(library.FindClip("a"), nullptr);
    EXPECT_EQ(library.FindSet("s"), nullptr);
  }
}

// Clips lie directly in the directory and sets in its "sets" folder. good.json plays "rest" from
// a.json, so it can load only if the clips were read first.
TEST(AnimationLibrary, LoadDirectoryReadsClipsThenSetsAndNamesTheBrokenFile) {
  const TempDir temp;
  const std::filesystem::path& dir = temp.path();
  std::filesystem::create_directories(dir / "sets");
  // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
  // file before LoadDirectory reads it.
  std::ofstream(dir / "a.json") << R"({"clips": [{"name": "rest", "length": 1, "loop": true}]})";
  std::ofstream(dir / "sets" / "good.json")
      << R"({"name": "good", "default_state": "idle", "states": [{"name": "idle", "clip": "rest"}]})";
  std::ofstream(dir / "sets" / "broken.json") << R"({"name": "broken", "default_state": "idle", "states": 3})";

  engine::Log::Capture quiet;
  AnimationLibrary library;
  // One broken set makes the whole call return false, yet the sound set next to it is kept.
  EXPECT_FALSE(library.LoadDirectory(dir));
  EXPECT_NE(library.FindSet("good"), nullptr);
  EXPECT_EQ(library.FindSet("broken"), nullptr);
  // The error names the file by its full path, built here from the same directory that was passed
  // in.
  EXPECT_TRUE(NamesField(library, (dir / "sets" / "broken.json").string(), "states")) << AllErrors(library);

  // A directory that does not exist counts as a failure, not as an empty library.
  EXPECT_FALSE(library.LoadDirectory(dir / "missing"));
}

}  // namespace
