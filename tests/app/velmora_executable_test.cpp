// The built executable, run the way a player, a packager's smoke test or CI runs it: start-up, finding the
// game data, the data check, pacing, signals and the exit status.
#include <gtest/gtest.h>
#include <signal.h>

#include <stb/stb_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_display.h"
#include "velmora_process.h"

namespace {

namespace fs = std::filesystem;

// Status 1 stands for a run that could not start or finish properly, status 2 for a command line
// that was refused.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Differs from the 500 coins of a new player, so finding it again shows that stored progress was
// kept and not started afresh.
constexpr int kReturningPlayersCoins = 1234;
// Printed when a window opens. Its presence tells a windowed run from a headless one, and the
// signal test waits for it.
constexpr const char* kWindowNotice = "playing in a 1280x720 window";

// Each run has a data directory of its own. The test runner's VELMORA_ASSETS is dropped, so unless a test
// says otherwise the executable finds its data the way it does for a player: beside itself.
class VelmoraRun : public ::testing::Test {
 protected:
  // The run's environment; later entries of `more` override these.
  std::vector<std::string> Env(const std::vector<std::string>& more = {}) const {
    // An entry with "=" sets a variable and a bare name removes it. The extra entries go at the
    // end because later ones win.
    std::vector<std::string> env{"VELMORA_ASSETS", "VELMORA_DATA_DIR=" + data_dir_.path().string()};
    env.insert(env.end(), more.begin(), more.end());
    return env;
  }
  fs::path StorePath() const { return data_dir_.path() / "progress.db"; }

  // Progress as a returning player has it.
  void StoreReturningPlayer() const {
    // The store is local to this function, so it is closed before the executable opens the same
    // file. The flush is asserted, since a failed write would make the later coin checks
    // meaningless.
    engine::KeyValueStore store(StorePath());
    store.SetInt(PrefsKeys::firstTimeUpdate, PrefsKeys::kFlagSet);
    store.SetInt(PrefsKeys::Coins, kReturningPlayersCoins);
    ASSERT_TRUE(store.Flush());
  }
  // The fallback of -1 separates a missing entry from a balance of zero. Each call opens the store
  // anew and so reads what is on disk at that moment.
  int StoredCoins() const { return engine::KeyValueStore(StorePath()).GetInt(PrefsKeys::Coins, -1); }

  // A copy of the game's data in which file has its first `from` replaced by `to`.
  fs::path AssetsWith(const std::string& file, const std::string& from, const std::string& to) const {
    // The copy goes to the same path each time, and a recursive copy without an overwrite option
    // fails on files that exist. A test that needs a second copy must remove the first.
    const fs::path copy = scratch_.path() / "assets";
    fs::copy(VELMORA_SOURCE_ASSETS, copy, fs::copy_options::recursive);
    std::string text = ReadFile(copy / file);
    const std::size_t at = text.find(from);
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // here and the check below keeps replace from being called with npos, which would throw.
    EXPECT_NE(at, std::string::npos) << file << " no longer holds " << from << "; pick another fault";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    // The stream is a temporary, closed at the end of the statement, so the whole text is written
    // before a caller starts the executable on it.
    std::ofstream(copy / file, std::ios::binary | std::ios::trunc) << text;
    return copy;
  }

  // Stored progress and scratch files are kept apart, so nothing a test builds for itself can
  // appear in the executable's data directory.
  TempDir data_dir_;
  TempDir scratch_;
};

TEST_F(VelmoraRun, HelpListsTheOptionsAndTheExitStatus) {
  const ProcessResult r = RunVelmora({"--help"}, Env());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  for (const char* says : {"usage: velmora", "--headless", "--frame-time", "--frames", "--seed", "--assets",
                           "VELMORA_DATA_DIR", "Exit status"}) {
    EXPECT_NE(r.out.find(says), std::string::npos) << says << " missing from:\n" << r.out;
  }
  EXPECT_FALSE(fs::exists(StorePath())) << "asking for help must not touch stored progress";
}

TEST_F(VelmoraRun, BadCommandLineSaysWhatIsWrongAndStartsNothing) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--fly"}, "velmora: unknown option '--fly' (see --help)"},
      {{"--headless", "--frames", "-3"}, "--frames takes a count of frames, not '-3'"},
      {{"--headless", "--frame-time"}, "--frame-time needs a value"},
      {{"--headless", "--t1", "0", "--t2", "0"}, "velmora: --t1 and --t2 must be two different teams"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = RunVelmora(c.args, Env());
    EXPECT_EQ(r.exit_code, kExitUsage) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line:\n" << r.err;
    EXPECT_EQ(r.out, "") << c.says;
  }
  EXPECT_FALSE(fs::exists(StorePath()));
}

// Storing the coins first gives the run something to lose. After 600 frames the same balance must
// still be there, without any window having been announced.
TEST_F(VelmoraRun, HeadlessRunNeedsNoSetUpAndKeepsProgress) {
  StoreReturningPlayer();
  const ProcessResult r = RunVelmora({"--headless", "--frames", "600", "--seed", "7"}, Env());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("ran 600 frames"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(kWindowNotice), std::string::npos) << "--headless opens no window";
  EXPECT_EQ(StoredCoins(), kReturningPlayersCoins);
  EXPECT_FALSE(fs::exists(StorePath().string() + "-wal")) << "the store was not closed in order";
}

// The advertisements failing to load offline are play's chatter, for the debug log; the frame count is the
// run's answer.
TEST_F(VelmoraRun, HeadlessRunIsQuietUnlessAskedToBeVerbose) {
  struct Case {
    std::vector<std::string> args;
    bool chatter;
  };
  for (const Case& c : {Case{{"--headless", "--frames", "120"}, false},
                        Case{{"--headless", "--frames", "120", "--verbose"}, true}}) {
    const ProcessResult r = RunVelmora(c.args, Env());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("ran 120 frames"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("Interstitial ad failed to load") != std::string::npos, c.chatter) << r.err;
    if (!c.chatter) {
      EXPECT_EQ(r.err, "");
    }
  }
}

TEST_F(VelmoraRun, ExplicitAssetsWinOverTheVariable) {
  // The broken copy serves as a marker: the run fails when these assets are read and succeeds when
  // others are. The first run shows that the variable is honoured, the second that --assets beats
  // it while the variable is still set.
  const fs::path broken = AssetsWith("data/teams.json", "\"strength\": 88", "\"strength\": \"high\"");
  ProcessResult r = RunVelmora({"--headless", "--frames", "5"}, Env({"VELMORA_ASSETS=" + broken.string()}));
  EXPECT_EQ(r.exit_code, kExitFailed) << "VELMORA_ASSETS was not used";
  r = RunVelmora({"--headless", "--frames", "5", "--assets", VELMORA_SOURCE_ASSETS},
                 Env({"VELMORA_ASSETS=" + broken.string()}));
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST_F(VelmoraRun, MissingOrBrokenDataStopsStartUpNamingTheFileAndLosesNothing) {
  const struct {
    std::string file;
    std::string from;
    std::string to;
    std::vector<std::string> says;  // the file (as the message ends it) and what is wrong in it
  } cases[] = {
      {"data/teams.json", "\"strength\": 88", "\"strength\": \"high\"", {"data/teams.json", "\"strength\""}},
      {"data/challenges.json", "\"_target\": 20", "\"_target\": -5", {"data/challenges.json", "\"_target\""}},
      {"ui/match/toss.json", "\"id\": \"_TossBox\"", "\"id\": \"_TossBx\"", {"ui/match/toss.json", "_TossBox"}},
      {"ui/match/toss.json", "{", "[", {"ui/match/toss.json"}},
      {"anim/sets/umpire.json", "\"default_state\": \"idle\"", "\"default_state\": 7",
       {"anim/sets/umpire.json", "default_state"}},
      {"scenes/match.json", "\"maxF\": 450.0", "\"maxF\": 600.0", {"scenes/match.json", "bowler.maxF"}},
      // Read at the first scene, before any frame.
      {"ui/menu/splash.json", "\"anchor\": \"stretch\"", "\"anchor\": \"sideways\"", {"ui/menu/splash.json", "anchor"}},
      // Looked up only in the game's own world, which has the nets the start-up check's world lacks.
      {"ui/menu/training.json", "\"id\": \"trainingClosedText\"", "\"id\": \"trainingClosed\"",
       {"ui/menu/training.json", "trainingClosedText"}},
      // Played by no scene yet, still the game's data.
      {"anim/cup.json", "\"loop\": true", "\"loop\": 3", {"anim/cup.json", "clips[0].loop"}},
      {"anim/sets/cup_winner.json", "\"default_state\": \"walk\"", "\"default_state\": \"stroll\"",
       {"anim/sets/cup_winner.json", "default_state"}},
      // Accepted as values, they would stall play: the bowler leaving his delivery before the release, no zone
      // for the throws to reach the keeper through, a fielder on the rope.
      {"anim/sets/bowler_spin.json", "{\"from\": \"bowl\", \"to\": \"ready\", \"exit_time\": 1.0",
       "{\"from\": \"bowl\", \"to\": \"ready\", \"exit_time\": 0.0",
       {"anim/sets/bowler_spin.json", "exit_time", "'bowl'"}},
      {"anim/sets/bowler_spin.json", "{\"name\": \"bowl\", \"clip\": \"bowler_spin_bowl\"}",
       "{\"name\": \"bowl\", \"clip\": \"bowler_spin_bowl\", \"speed\": 0}", {"anim/sets/bowler_spin.json", "speed"}},
      {"scenes/match.json", "\"id\": \"center\"", "\"id\": \"centre\"",
       {"scenes/match.json", "keeper", "zones", "center"}},
      {"data/field_presets.json", "\"x\": 21.5", "\"x\": 70.0", {"data/field_presets.json", "positions[0]", "rope"}},
  };
  StoreReturningPlayer();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.to);
    const fs::path assets = AssetsWith(c.file, c.from, c.to);
    const ProcessResult r = RunVelmora({"--headless", "--frames", "5", "--assets", assets.string()}, Env());
    EXPECT_EQ(r.exit_code, kExitFailed);
    EXPECT_NE(r.err.find((assets / c.file).string()), std::string::npos) << r.err;
    const std::string named = (assets / c.file).string();
    EXPECT_EQ(r.err.find(named), r.err.rfind(named)) << "each fault is told once:\n" << r.err;
    for (const std::string& says : c.says) EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("ran"), std::string::npos) << "no frame may run on broken data";
    fs::remove_all(assets);
  }
  const fs::path missing = scratch_.path() / "nowhere";
  const ProcessResult r = RunVelmora({"--headless", "--assets", missing.string()}, Env());
  EXPECT_EQ(r.exit_code, kExitFailed);
  EXPECT_NE(r.err.find((missing / "data" / "teams.json").string()), std::string::npos) << r.err;
  EXPECT_EQ(StoredCoins(), kReturningPlayersCoins);
}

TEST_F(VelmoraRun, ProgressThatCannotBeSavedFailsTheExitWithAMessage) {
  // A regular file stands where a parent directory is needed, so the data directory cannot be
  // created below it, whatever the user's permissions.
  std::ofstream(scratch_.path() / "file") << "not a directory";
  const fs::path unusable = scratch_.path() / "file" / "velmora";
  const ProcessResult r = RunVelmora({"--headless", "--frames", "5"}, Env({"VELMORA_DATA_DIR=" + unusable.string()}));
  EXPECT_EQ(r.exit_code, kExitFailed);
  EXPECT_NE(r.err.find("velmora: progress could not be saved to '" + (unusable / "progress.db").string()),
            std::string::npos)
      << r.err;
}

// Until the window lands, the default run plays in real time: it says so, sleeps to each frame instead of
// spinning, and a signal ends it through the orderly exit that saves progress.
// The window's runs need a display of their own; the machine's is never assumed. In the sanitizer build their
// leak check is off: the GL driver is unloaded at exit with allocations no checker can attribute any more (every
// headless run still checks the game's own).
std::vector<std::string> OnDisplay(const VirtualDisplay& display) {
  // The two bare names are removed from the environment, so SDL is not steered to a Wayland
  // session or a preset driver and takes the X display named here.
  return {"DISPLAY=" + display.name(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
          "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
}

TEST_F(VelmoraRun, WithoutADisplayTheWindowSaysSoInOneLineAndPointsToHeadless) {
  // All three display variables are removed, so the run fails the same way on a desktop as on a
  // machine without a screen.
  const ProcessResult r = RunVelmora({"--frames", "5"}, Env({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
  EXPECT_EQ(r.exit_code, kExitFailed) << r.out;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  // The first newline must be the last character. On an empty text both sides would be npos, a
  // case already excluded by the search for --headless.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

TEST_F(VelmoraRun, DefaultRunOpensTheWindowAndKeepsToRealTime) {
  const VirtualDisplay display;
  if (!display.available()) GTEST_SKIP() << "no virtual display: " << display.reason();
  const auto start = std::chrono::steady_clock::now();
  const ProcessResult r = RunVelmora({"--frames", "30", "--frame-time", "0.02"}, Env(OnDisplay(display)));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find(kWindowNotice), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Ctrl-C"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos) << r.out;
  // Thirty frames have 29 gaps of 0.02 s, so 0.58 s at least. Just a lower bound is checked,
  // because the measured time includes start-up and exit and grows on a busy machine.
  EXPECT_GE(took.count(), 29 * 0.02) << "30 frames 0.02 s apart cannot end sooner";
}

// What --screenshot wrote, as the distinct colours of its pixels; empty when there is no picture.
std::set<std::uint32_t> ColorsOfPng(const fs::path& path) {
  int w = 0, h = 0, channels = 0;
  // The last argument of stbi_load forces three channels whatever the file holds, so the loop can
  // step by 3. A failed load gives null, for which unique_ptr does not call the deleter.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.string().c_str(), &w, &h, &channels, 3), stbi_image_free);
  std::set<std::uint32_t> colors;
  if (!pixels) return colors;
  for (int i = 0; i < w * h; ++i) {
    const stbi_uc* p = pixels.get() + static_cast<std::ptrdiff_t>(i) * 3;
    // Packs a pixel as 0xRRGGBB, so 255, 128, 0 becomes 0xFF8000, and the set keeps each colour
    // once.
    colors.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
  }
  return colors;
}

TEST_F(VelmoraRun, EachSceneDrawsAPictureInTheWindowAndTheScreenshotSavesIt) {
  const VirtualDisplay display;
  if (!display.available()) GTEST_SKIP() << "no virtual display: " << display.reason();
  for (const char* scene : {"0", "1", "2"}) {
    SCOPED_TRACE(std::string("scene ") + scene);
    const fs::path shot = scratch_.path() / (std::string("scene") + scene + ".png");
    const ProcessResult r =
        RunVelmora({"--scene", scene, "--screenshot", shot.string(), "--after", "0.3"}, Env(OnDisplay(display)));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // A missing file gives 0 colours and a plain fill gives 1; more than 8 means that something
    // was drawn, without tying the test to exact pixels.
    EXPECT_GT(ColorsOfPng(shot).size(), 8u) << "a blank or missing picture";
  }

  // The directory "no" does not exist, so the picture cannot be written there, and the run must
  // report that through its status and message.
  const ProcessResult unwritable = RunVelmora(
      {"--scene", "2", "--screenshot", (scratch_.path() / "no" / "such.png").string()}, Env(OnDisplay(display)));
  EXPECT_EQ(unwritable.exit_code, kExitFailed);
  EXPECT_NE(unwritable.err.find("screenshot"), std::string::npos) << unwritable.err;
}

// The menu stands over the ground seen from a moving camera: beside its buttons the picture changes from moment
// to moment, where a painted backdrop would stand still.
TEST_F(VelmoraRun, TheMenuStandsOverTheGroundSeenFromAMovingCamera) {
  const VirtualDisplay display;
  if (!display.available()) GTEST_SKIP() << "no virtual display: " << display.reason();
  std::vector<std::vector<stbi_uc>> shots;
  for (const char* after : {"0.5", "6"}) {
    const fs::path shot = scratch_.path() / (std::string("menu") + after + ".png");
    const ProcessResult r =
        RunVelmora({"--scene", "1", "--screenshot", shot.string(), "--after", after}, Env(OnDisplay(display)));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(shot.string().c_str(), &w, &h, &channels, 3),
                                                     stbi_image_free);
    ASSERT_TRUE(pixels && w == 1280 && h == 720);
    shots.emplace_back(pixels.get(), pixels.get() + static_cast<std::ptrdiff_t>(w) * h * 3);
  }
  // The strips either side of the mode buttons, under the title bar and above the bottom row: which of the two
  // sees the stands pass depends on which way the camera turns.
  long changed = 0;
  for (const int left : {0, 1100}) {
    for (int y = 120; y < 600; ++y) {
      for (int x = left; x < left + 180; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 3;
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(shots[0][i + c]) - int(shots[1][i + c]));
        changed += d > 24;
      }
    }
  }
  EXPECT_GT(changed, 2 * 180 * 480 / 10) << "the backdrop did not move";
}

TEST_F(VelmoraRun, SignalEndsTheDefaultRunThroughTheOrderlyExit) {
  const VirtualDisplay display;
  if (!display.available()) GTEST_SKIP() << "no virtual display: " << display.reason();
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    // Stored again for each signal, so the second round does not depend on what the first one
    // left.
    StoreReturningPlayer();
    VelmoraProcess game({}, Env(OnDisplay(display)));
    ASSERT_TRUE(game.started());
    // The signal is sent after the window notice has appeared, so it meets a game that is running
    // and not a process still starting up. The wait is bounded at a minute.
    ASSERT_TRUE(game.WaitForOutput(kWindowNotice, std::chrono::minutes(1)));
    game.Signal(signal);
    const ProcessResult r = game.Wait();
    // end_signal 0 together with exit status 0 means that the process caught the signal and left
    // by itself; the default action of SIGINT or SIGTERM would have killed it.
    EXPECT_EQ(r.end_signal, 0);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("ran "), std::string::npos) << r.out;
    EXPECT_EQ(StoredCoins(), kReturningPlayersCoins);
    EXPECT_FALSE(fs::exists(StorePath().string() + "-wal")) << "the store was not closed in order";
  }
}

}  // namespace
