/*
 * Follows the commentary from its JSON file to the clips a commentator plays. ReadCommentaryLines
 * turns the file into texts by language and pool, or throws a DataError; MakeCommentry turns those
 * into named clips, with samples for the one spoken language where a sound file can be read and
 * silent clips of an estimated length elsewhere. LoadCommentary fills a Commentator by the stored
 * language and the audio folder, and a fetcher can bring the files later. Languages, pools and
 * lines are matched by index, so their order matters. ValidFile, Write and WriteWav make the input
 * in a temporary folder.
 */
#include "game/sound/commentary_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "game/core/prefs_keys.h"
#include "tests/support/presentation_fixture.h"
#include "tests/support/temp_dir.h"

namespace {


// The Unicode block each language's lines are written in (English: plain ASCII).
struct Script {
  std::string_view language;
  // Both ends belong to the block: the test compares with >= and <=.
  char32_t first, last;
};
// Kept in the order of the file's languages, because the test takes the entry at the same index;
// its ASSERT on the name stops the run if the two disagree.
constexpr Script kScripts[] = {
    {"en", 0x20, 0x7E}, {"hi", 0x0900, 0x097F}, {"bn", 0x0980, 0x09FF}, {"ta", 0x0B80, 0x0BFF}, {"te", 0x0C00, 0x0C7F}};

// The lead byte gives the sequence's length n and, once masked, the top bits; each byte after it
// adds six more. The danda, bytes E0 A5 A4, has n = 3 and the mask 0x3F >> 2 = 0x0F, so cp goes 0,
// 0x25, 0x964. Well-formed UTF-8 is a precondition.
std::vector<char32_t> CodePoints(std::string_view utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
    // The bound on i + k keeps a sequence cut short at the end of the text from being read past
    // it.
    for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

TEST(CommentaryLines, TheShippedLinesGiveEveryPoolTwoVariantsInEachLanguagesOwnScript) {
  const CommentaryLines lines = ReadCommentaryLines(CommentaryLinesFile(kAssets));
  ASSERT_EQ(lines.languages.size(), kCommentaryLanguages.size());
  for (std::size_t l = 0; l < lines.languages.size(); ++l) {
    const CommentaryLanguage& language = lines.languages[l];
    const Script& script = kScripts[l];
    ASSERT_EQ(language.language, script.language);
    ASSERT_EQ(language.lines.size(), CommentryPools().size());
    for (std::size_t p = 0; p < language.lines.size(); ++p) {
      SCOPED_TRACE(language.language + " " + std::string(CommentryPools()[p].name));
      EXPECT_GE(language.lines[p].size(), 2u);
      for (const std::string& text : language.lines[p]) {
        int letters_in_script = 0;
        for (const char32_t cp : CodePoints(text)) {
          // Punctuation and spaces are shared (Bengali ends a sentence with the Devanagari danda too); any other
          // letter must be the language's own.
          const bool shared = cp == ' ' || cp == ',' || cp == '.' || cp == '!' || cp == '?' || cp == '-' || cp == 0x0964;
          if (shared) continue;
          EXPECT_TRUE(cp >= script.first && cp <= script.last) << text << ": U+" << std::hex << std::uint32_t(cp);
          ++letters_in_script;
        }
        // At least four characters of the script, vowel signs included, so a line of bare
        // punctuation cannot pass by having every character skipped above.
        EXPECT_GT(letters_in_script, 3) << text;
      }
    }
  }
}

TEST(CommentaryLines, WithoutSpokenFilesEveryPoolOfEveryLanguageHoldsClipsOfTheLinesLength) {
  const CommentaryLines& lines = SharedCommentaryLines(kAssets);
  // An empty path means no audio folder, so even language 0, the spoken one, gets clips without
  // samples.
  const std::vector<Commentry> languages = MakeCommentry(lines, {}, 0);
  ASSERT_EQ(languages.size(), kCommentaryLanguages.size());
  for (std::size_t l = 0; l < languages.size(); ++l) {
    for (std::size_t p = 0; p < CommentryPools().size(); ++p) {
      const CommentryPool& pool = CommentryPools()[p];
      // pool.pool is a pointer to a member of Commentry, so one loop reaches the same pool in each
      // language.
      const Commentry::Pool& clips = languages[l].*pool.pool;
      ASSERT_EQ(clips.size(), lines.languages[l].lines[p].size()) << pool.name;
      for (std::size_t k = 0; k < clips.size(); ++k) {
        EXPECT_EQ(clips[k]->name(), CommentaryClipName(kCommentaryLanguages[l], pool.name, k));
        EXPECT_FALSE(clips[k]->has_samples());
        EXPECT_DOUBLE_EQ(clips[k]->length(), EstimatedLineLength(lines.languages[l].lines[p][k]));
      }
    }
  }
  // The estimate grows with what is said, counting characters and not bytes.
  EXPECT_LT(EstimatedLineLength("Four!"), EstimatedLineLength("That races away to the boundary for four!"));
  // The Hindi word is four code points in twelve bytes; counted by bytes it would come out longer
  // than "abcd".
  EXPECT_DOUBLE_EQ(EstimatedLineLength("चौका"), EstimatedLineLength("abcd"));
}

// A well-formed file of five languages with two lines in every pool, to break one field at a time.
nlohmann::json ValidFile() {
  nlohmann::json file;
  for (const std::string_view language : kCommentaryLanguages) {
    nlohmann::json entry{{"language", language}, {"voice", language}, {"lines", nlohmann::json::object()}};
    for (const CommentryPool& pool : CommentryPools()) {
      // Two plain strings in braces become a JSON array; nlohmann makes an object only when each
      // element is itself a pair that starts with a string, as in the entry above.
      entry["lines"][std::string(pool.name)] = {std::string(pool.name) + " one", std::string(pool.name) + " two"};
    }
    // The key does not exist on the first pass: operator[] adds it as null, and push_back turns
    // null into an array.
    file["languages"].push_back(entry);
  }
  return file;
}

// The folder is made first because ofstream creates no directories. An earlier file at the same
// path is overwritten, so tests can call this repeatedly on one folder and use the returned path.
std::filesystem::path Write(const std::filesystem::path& dir, const std::string& text) {
  std::filesystem::create_directories(dir / "commentary");
  const std::filesystem::path file = CommentaryLinesFile(dir);
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

TEST(CommentaryLines, ABrokenFileNamesTheFileTheLanguageAndThePool) {
  using Edit = std::function<void(nlohmann::json&)>;
  struct Case {
    const char* what;
    Edit edit;
    // Each of these must occur somewhere in the error's message; the file's path is checked for
    // every case besides.
    std::vector<std::string> said;
  };
  const std::vector<Case> cases{
      {"a pool left out", [](nlohmann::json& f) { f["languages"][1]["lines"].erase("six"); },
       {"language \"hi\"", "pool \"six\"", "missing"}},
      {"an empty pool", [](nlohmann::json& f) { f["languages"][3]["lines"]["notOut"] = nlohmann::json::array(); },
       {"language \"ta\"", "pool \"notOut\"", "no lines"}},
      {"a line that is no text", [](nlohmann::json& f) { f["languages"][0]["lines"]["lbw"][1] = 7; },
       {"language \"en\"", "pool \"lbw\"", "lines.lbw[1]", "7"}},
      {"an empty line", [](nlohmann::json& f) { f["languages"][2]["lines"]["run"][0] = ""; },
       {"language \"bn\"", "pool \"run\"", "empty line"}},
      {"a pool the game lacks", [](nlohmann::json& f) { f["languages"][4]["lines"]["seven"] = {"x"}; },
       {"language \"te\"", "lines.seven", "unknown field"}},
      {"a language left out", [](nlohmann::json& f) { f["languages"].erase(4); }, {"language \"te\"", "no entry"}},
      {"languages swapped", [](nlohmann::json& f) { std::swap(f["languages"][1], f["languages"][2]); },
       {"language \"hi\"", "\"bn\" where \"hi\" belongs"}},
      {"a sixth language", [](nlohmann::json& f) { f["languages"].push_back(f["languages"][0]); }, {"6 languages"}},
      {"no voice", [](nlohmann::json& f) { f["languages"][1].erase("voice"); }, {"language \"hi\"", "voice", "missing"}},
      {"a voice that is no name", [](nlohmann::json& f) { f["languages"][2]["voice"] = "-q bn"; },
       {"language \"bn\"", "voice", "not a voice name"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built afresh for each case, so the edit is the only thing wrong with the file.
    nlohmann::json file = ValidFile();
    c.edit(file);
    const std::filesystem::path path = Write(dir.path(), file.dump());
    try {
      ReadCommentaryLines(path);
      // Reached only when nothing was thrown. An exception other than DataError is not caught here
      // and fails the test by itself.
      ADD_FAILURE() << "read without complaint";
    } catch (const DataError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(path.string()), std::string::npos) << message;
      for (const std::string& part : c.said) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
  }
  // The valid file itself reads, and a key given twice or a missing file is refused with the file's name.
  EXPECT_NO_THROW(ReadCommentaryLines(Write(dir.path(), ValidFile().dump())));
  // Done on the text because a JSON object in memory cannot hold one key twice. The 7 characters
  // are the word with both quotes; the first match is in the first entry, which then has
  // "language" two times and no "voice".
  std::string twice = ValidFile().dump();
  twice.replace(twice.find("\"voice\""), 7, "\"language\"");
  EXPECT_THROW(ReadCommentaryLines(Write(dir.path(), twice)), DataError);
  try {
    ReadCommentaryLines(dir.path() / "nowhere.json");
    ADD_FAILURE() << "a missing file read";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("nowhere.json"), std::string::npos);
  }
}

// A spoken file of `seconds` of silence at 22050 Hz, as the build writes them.
void WriteWav(const std::filesystem::path& file, double seconds) {
  std::filesystem::create_directories(file.parent_path());
  // The count is cut to whole samples: 1.5 s gives 33075, which one channel at 22050 Hz plays in
  // exactly 1.5 s.
  const engine::AudioClip clip("spoken", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050), 0), 1,
                               22050);
  const std::vector<std::uint8_t> bytes = engine::EncodeWav(clip);
  // The stream is a temporary, so the file is flushed and closed when this statement ends and can
  // be read right after.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

TEST(CommentaryLines, TheSpokenLanguageTakesItsSamplesFromTheFilesThatExistAndTheRestStaySilentClips) {
  TempDir dir;
  const std::filesystem::path file = Write(dir.path(), ValidFile().dump());
  const CommentaryLines lines = ReadCommentaryLines(file);
  const std::filesystem::path audio = dir.path() / "spoken";
  WriteWav(audio / "hi" / "four_0.wav", 1.5);
  WriteWav(audio / "hi" / "six_1.wav", 0.5);
  // Relies on the calls above having made the "hi" folder. The file exists but cannot be decoded,
  // which is a different case from a missing one.
  std::ofstream(audio / "hi" / "out_0.wav") << "not a wav";
  WriteWav(audio / "en" / "four_0.wav", 1.5);  // English is not spoken here: its file is not read

  engine::Log::Capture log;
  // The 1 is the index of "hi", the language whose files are looked up.
  const std::vector<Commentry> languages = MakeCommentry(lines, audio, 1);
  const Commentry& hi = languages[1];
  struct Expect {
    const engine::AudioClipPtr& clip;
    bool samples;
    double length;
    const char* name;
  };
  for (const Expect& e : {Expect{hi._four[0], true, 1.5, "hi/four/0"}, Expect{hi._six[1], true, 0.5, "hi/six/1"},
                          Expect{hi._six[0], false, EstimatedLineLength("six one"), "hi/six/0"},
                          Expect{hi._out[0], false, EstimatedLineLength("out one"), "hi/out/0"},
                          Expect{languages[0]._four[0], false, EstimatedLineLength("four one"), "en/four/0"}}) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.clip->name(), e.name);
    EXPECT_EQ(e.clip->has_samples(), e.samples);
    EXPECT_NEAR(e.clip->length(), e.length, 1e-3);
  }
  EXPECT_TRUE(log.Contains("out_0.wav")) << "the broken file is named";
  // Two lines in every pool make 46. Three "hi" files exist, and the broken out_0.wav counts among
  // them since it is reported by name: 46 - 3 = 43.
  EXPECT_TRUE(log.Contains("43 of 46 \"hi\" lines have no spoken file")) << "one line says how many are silent";

  // Without a folder nothing is read and nothing is said about it.
  engine::Log::Capture quiet;
  for (const Commentry& language : MakeCommentry(lines, {}, 1)) EXPECT_FALSE(language._four[0]->has_samples());
  EXPECT_FALSE(quiet.Contains("commentary"));
}

class LoadCommentaryTest : public PresentationTest {
 protected:
  // Folder and fetcher outlive a test, and the fetcher below holds a reference to a local of the
  // test body, so both are cleared before another test can use them.
  ~LoadCommentaryTest() override {
    SetCommentaryAudioDir({});
    SetCommentaryFetcher({});
  }
};

// A page ships each language's lines apart, compressed, and fetches them when the language is first spoken.
TEST_F(LoadCommentaryTest, AMissingLanguageIsAskedForOnceAndSpeaksFromItsOggFilesWhenTheyArrive) {
  TempDir dir;
  Write(dir.path(), ValidFile().dump());
  const std::filesystem::path spoken = dir.path() / "spoken";
  // The folder itself exists but has no "en" in it, which is what makes the language one to be
  // fetched.
  std::filesystem::create_directories(spoken);
  SetCommentaryAudioDir(spoken);
  std::vector<std::string> asked;
  SetCommentaryFetcher([&](const std::string& language) { asked.push_back(language); });
  engine::KeyValueStore::Instance().SetInt(PrefsKeys::commentryId, 0);

  engine::Log::Capture log;
  Commentator& commentator = world.CreateObject("voice").AddComponent<Commentator>();
  LoadCommentary(commentator, dir.path());
  world.FlushCreated();
  EXPECT_EQ(asked, std::vector<std::string>{"en"});
  EXPECT_FALSE(commentator._commentry[0]._run[1]->has_samples()) << "silent while on its way";
  EXPECT_FALSE(log.Contains("have no spoken file")) << "lines on their way are not missing";
  // Nothing has arrived yet, so this second load finds the language still missing; it must not
  // lead to a second request.
  LoadCommentary(commentator, dir.path());
  EXPECT_EQ(asked.size(), 1u) << "asked for again";

  std::filesystem::create_directories(spoken / "en");
  std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "../../engine/audio/tone_440hz.ogg",
                             spoken / "en" / "run_1.ogg");
  // Called once the file is in place; the commentator that already exists gets the new clip
  // without another LoadCommentary.
  CommentaryFilesArrived();
  const engine::AudioClipPtr& arrived = commentator._commentry[0]._run[1];
  EXPECT_TRUE(arrived->has_samples());
  EXPECT_NEAR(arrived->length(), 0.25, 0.01);
  EXPECT_EQ(arrived->name(), "en/run/1");
  EXPECT_FALSE(commentator._commentry[0]._run[0]->has_samples()) << "a line the package lacks stays silent";
}

TEST_F(LoadCommentaryTest, TheStoredLanguageIsTheOneSpokenFromTheRunsFolder) {
  TempDir dir;
  Write(dir.path(), ValidFile().dump());
  // Both languages have a recording of the same line, so samples in just one of them show that the
  // stored language decided, not which files exist.
  for (const char* language : {"en", "ta"}) WriteWav(dir.path() / "spoken" / language / "run_1.wav", 0.75);
  SetCommentaryAudioDir(dir.path() / "spoken");

  struct Case {
    int stored;
    std::size_t spoken;
  };
  // 42 and -1 lie outside the five languages, 0 to 4, and fall back to 0, English.
  for (const Case& c : {Case{3, 3}, Case{0, 0}, Case{42, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.stored);
    engine::KeyValueStore::Instance().SetInt(PrefsKeys::commentryId, c.stored);
    Commentator& commentator = world.CreateObject("voice").AddComponent<Commentator>();
    LoadCommentary(commentator, dir.path());
    world.FlushCreated();  // created: it reads the stored language and takes its recordings
    ASSERT_EQ(commentator._commentry.size(), kCommentaryLanguages.size());
    for (std::size_t l = 0; l < commentator._commentry.size(); ++l) {
      EXPECT_EQ(commentator._commentry[l]._run[1]->has_samples(), l == c.spoken) << kCommentaryLanguages[l];
    }
    // Destroyed and stepped a frame, so the next case does not share the world with this
    // commentator.
    commentator.object().Destroy();
    world.Step(kFrame);
  }
}

TEST(CommentaryLines, TheAudioFolderIsTheEnvironmentsOrTheOneBesideTheExecutable) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "bin" / "commentary");
  std::filesystem::create_directories(dir.path() / "elsewhere");
  // No file is created at this path: the lookup goes by the folder the executable would be in.
  const std::filesystem::path exe = dir.path() / "bin" / "velmora";
  const char* saved = std::getenv("VELMORA_COMMENTARY");
  // Copied because the pointer from getenv may no longer be valid after setenv or unsetenv; from
  // here on, saved only tells whether the variable was set.
  const std::string restore = saved ? saved : "";

  unsetenv("VELMORA_COMMENTARY");
  EXPECT_EQ(FindCommentaryAudio(exe), std::filesystem::weakly_canonical(dir.path() / "bin" / "commentary"));
  EXPECT_EQ(FindCommentaryAudio(dir.path() / "elsewhere" / "velmora"), std::filesystem::path());
  setenv("VELMORA_COMMENTARY", (dir.path() / "elsewhere").c_str(), 1);
  EXPECT_EQ(FindCommentaryAudio(exe), dir.path() / "elsewhere");
  // bin/commentary still exists here, so the empty result shows that a variable naming a missing
  // folder does not fall back to the one beside the executable.
  setenv("VELMORA_COMMENTARY", (dir.path() / "missing").c_str(), 1);
  EXPECT_EQ(FindCommentaryAudio(exe), std::filesystem::path()) << "a folder that is not there is none";

  // Set to empty and not set are different states, so a variable that was absent is removed again.
  if (saved) {
    setenv("VELMORA_COMMENTARY", restore.c_str(), 1);
  } else {
    unsetenv("VELMORA_COMMENTARY");
  }
}

}  // namespace
