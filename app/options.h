#pragma once
// Command line of the velmora executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  bool verbose = false;
  float frame_time = 1.0f / 60.0f;
  std::uint64_t seed = 0;
  bool seed_given = false;
  // Stop after this many frames (0 runs until interrupted).
  long frames = 0;
  // During this frame (counted from 1; 0: never) the process sends itself SIGKILL, as a crash or a phone
  // closing the game would end it, or SIGTERM, which ends it as Ctrl-C does.
  long kill_at = 0;
  long term_at = 0;
  std::string assets;  // overrides the assets directory when set
  std::string data_dir;  // where stored progress lives (as VELMORA_DATA_DIR) when set

  // The program plays: from the splash through the menu into --autoplay-matches matches of --mode and home
  // again; with --scene 2 the match of the command line only, ending once its result is up.
  bool autoplay = false;
  float skill = 0.7f;
  int autoplay_matches = 1;
  // With --autoplay: on every visit to the menu, claim a due daily gift, spin a free spin and buy the cheapest
  // item the coins afford, as a person would, before going on.
  bool autoplay_economy = false;
  // With --autoplay --mode 3: batting (0) or bowling (1) training, and the balls a session in the nets lasts.
  int training = 0;
  int autoplay_balls = 6;
  // The scene to start (0 the splash, 1 the menu, 2 a match, 3 the training nets); -1 starts at the splash.
  int scene = -1;
  // The match to play, as the menus would set it; -1 keeps the app state's default.
  int mode = -1;
  int overs = -1;
  int t1 = -1;
  int t2 = -1;
  int stadium = -1;
  int pitch = -1;

  // Window mode: write a PNG of the window once this much game time has passed, then stop.
  std::string screenshot;
  float after = 0.0f;  // seconds of game time before the screenshot is taken or the bench starts timing
  // Window mode: draw this many frames as fast as they come, print the frame times and the peak memory, stop.
  long bench_frames = 0;
  // Without a window: play to --after seconds of game time, print every visible text and control with its
  // rectangle and each layout finding, and exit 1 if there is any.
  bool ui_report = false;
  // With --ui-report: once --after has passed, play on to the first frame in which the element at this path
  // (its last names, "BattingCard/_panel") is on screen, and report that frame: the autopilot closes some
  // screens within a frame of their opening, so no time names them.
  std::string ui_report_on;
  // With --ui-report: the screen's size in points (0: 1280x720).
  int screen_width = 0;
  int screen_height = 0;
  int quality = -1;  // graphics quality 0 to 3; -1 keeps the default
  // Window mode: advertisements from the stand-in network (they load, show a short while and reward), so the
  // rewards can be tried on a desktop, where otherwise none is ever ready.
  bool simulated_ads = false;
};

// Parses argv; on a bad command line returns nothing and sets error to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string HelpText();

}  // namespace app
