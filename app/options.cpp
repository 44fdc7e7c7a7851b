/*
 * Turns the command-line words into an Options, or into one message for the user. ParseOptions
 * walks the words once from left to right: switches set a bool, and options with a value fetch it,
 * check it and store it, with the plain ranged integers served by one table. The first fault ends
 * the parse with nothing returned. Rules that involve two options wait until the loop is over, so
 * the order in which the user types them does not matter. Several fields use an empty string, 0 or
 * -1 for "not given", and the checks keep users from typing those values where they would be
 * mistaken for it.
 */
#include "app/options.h"

#include <cmath>

#include "app/parse_number.h"

namespace app {

namespace {

// The options that take a whole number in a range, and what they take.
struct WholeNumber {
  const char* name = nullptr;
  // Which member of Options receives the number. Null marks the empty entry that stands for "not
  // in the table", so a real row must set it.
  int Options::*field = nullptr;
  // Both bounds are inclusive.
  int min = 0;
  int max = 0;
  // Completes the sentence "<name> takes <what>, not '...'", so it has to read as a noun phrase
  // and agree with min and max.
  const char* what = "";
};

// Looks the option up by its exact spelling. The result is a copy, and the caller tells a hit from
// a miss by its field alone.
WholeNumber WholeNumberOption(const std::string& option) {
  // A new ranged integer option needs only a row here, a field in Options and its help text. The
  // 99 for teams is just a coarse limit, as the data is not loaded yet; ChooseMatch later compares
  // the ids with the teams there are.
  static const WholeNumber kOptions[] = {
      {"--scene", &Options::scene, 0, 3, "0 (the splash), 1 (the menu), 2 (a match) or 3 (the training nets)"},
      {"--mode", &Options::mode, 0, 4, "0, 1, 2, 3 or 4"},
      {"--autoplay-matches", &Options::autoplay_matches, 1, 1000, "a count of matches, 1 to 1000"},
      {"--training", &Options::training, 0, 1, "0 (batting) or 1 (bowling)"},
      {"--autoplay-balls", &Options::autoplay_balls, 1, 10000, "a count of balls, 1 to 10000"},
      {"--overs", &Options::overs, 1, 50, "1 to 50 overs"},
      {"--t1", &Options::t1, 0, 99, "a team id"},
      {"--t2", &Options::t2, 0, 99, "a team id"},
      {"--stadium", &Options::stadium, 0, 99, "a stadium number"},
      {"--pitch", &Options::pitch, 0, 99, "a pitch number"},
  };
  for (const WholeNumber& w : kOptions) {
    if (option == w.name) return w;
  }
  // The null field makes the caller's condition false, so the word goes on to the branches after
  // the table's.
  return {};
}

}  // namespace

// The ranges and defaults in this text are typed by hand. A change to a check in ParseOptions, to
// a row of the table or to a default in Options has to be repeated here.
std::string HelpText() {
  return "usage: velmora [options]\n"
         "\n"
         "The game opens a 1280x720 window and plays at real time; --headless runs it without one, as fast as\n"
         "the machine allows.\n"
         "\n"
         "  --headless          step at a fixed frame time and never sleep, so a seed and a frame time\n"
         "                      reproduce a run exactly\n"
         "  --frame-time S      seconds per frame (default 0.0166667, i.e. 1/60)\n"
         "  --frames N          stop after N frames (default: run until Ctrl-C)\n"
         "  --kill-at N         send itself SIGKILL during frame N, as a crash would end it (nothing more is\n"
         "                      saved); --term-at N sends SIGTERM instead, which ends it as Ctrl-C does\n"
         "  --seed N            seed of the random source (default: from the clock)\n"
         "  --assets DIR        take game data from DIR (the VELMORA_ASSETS variable does the same)\n"
         "  --data-dir DIR      keep stored progress in DIR (the VELMORA_DATA_DIR variable does the same)\n"
         "  --autoplay          the game plays itself through the same controls a person uses: from the\n"
         "                      splash through the menu into a match of --mode and home again, then\n"
         "                      ends; with --scene 2 only that match, ending when its result is up\n"
         "  --autoplay-matches N   with --autoplay, play N matches from the menu before ending (default 1;\n"
         "                      a tournament, --mode 1, is played to its end instead)\n"
         "  --autoplay-economy  with --autoplay, visit the daily gift, the wheel and the shop on the menu\n"
         "  --training T        with --autoplay --mode 3: 0 batting (the default) or 1 bowling training\n"
         "  --autoplay-balls N  with --autoplay --mode 3: balls in the nets before going home (default 6)\n"
         "  --skill F           the autopilot's skill, 0 (a beginner) to 1 (an expert; default 0.7)\n"
         "  --scene N           start scene 0 (the splash, the default), 1 (the menu), 2 (a match) or 3\n"
         "                      (the training nets)\n"
         "  --mode M            0 quick play, 1 tournament, 2 \"BEAT YOUR BEST\", 3 training, 4 challenge\n"
         "                      (default 0)\n"
         "  --overs K           overs per innings, 1 to 50\n"
         "  --t1 ID, --t2 ID    the player's and the computer's team (two different teams)\n"
         "  --stadium N, --pitch N   where the match is played\n"
         "  --screenshot FILE   write a PNG of the window to FILE and stop, once --after S seconds of game\n"
         "                      time have passed (default 0: the first frame)\n"
         "  --bench-frames N    draw N frames as fast as they come, print the frame times (median, 95th and\n"
         "                      99th percentile) and the peak memory, and stop; with --after S the game\n"
         "                      first plays S seconds undrawn, so the frames timed are those of that moment\n"
         "  --quality Q         graphics quality 0 (fastest) to 3 (finest); default 2\n"
         "  --ui-report         without a window, play to --after S seconds of game time, then print every\n"
         "                      visible text and control with its rectangle and one line per layout\n"
         "                      finding (texts over each other, a text that does not fit, a control under\n"
         "                      another, a panel left from a past moment, a control too small for a\n"
         "                      finger); exit 1 if there is any\n"
         "  --screen WxH        with --ui-report, the screen's size in points (default 1280x720; 844x390\n"
         "                      is a phone held sideways)\n"
         "  --ui-report-on P    with --ui-report, play on after --after S to the first frame in which the\n"
         "                      element at path P (its last names, e.g. BattingCard/_panel) is on\n"
         "                      screen, and report that frame (a screen the autopilot closes at once)\n"
         "  --simulated-ads     in the window, advertisements from a stand-in network: each loads, shows\n"
         "                      for two seconds (a plain \"ADVERTISEMENT\" screen in a match) and pays\n"
         "                      its reward (without it none is ever ready on a desktop)\n"
         "  --verbose           also write the debug log of play (a fielder's take, a new bowler, the\n"
         "                      advertisements' comings and goings) to standard error\n"
         "\n"
         "  velmora sim --help  plays whole matches headless and prints their cards (see its own help)\n"
         "  velmora probe-batting [--pace KMH]...\n"
         "                      swipes at real deliveries at every 10 ms after the release and prints, per\n"
         "                      pace, when the ball reaches the bat and the swipe times that give EARLY,\n"
         "                      PERFECT and LATE contact (see its own help)\n"
         "  --help              show this text\n"
         "\n"
         "Stored progress lives in the user data directory; VELMORA_DATA_DIR moves it.\n"
         "Exit status: 0 done, 1 game data missing or broken, progress not saved, no display for the window,\n"
         "a screenshot not written, no way through the menu for --autoplay's mode or a layout finding of\n"
         "--ui-report, 2 bad command line.\n";
}

// A repeated option overwrites the earlier one: --overs 5 --overs 10 plays 10 overs. --help does
// not cut the parse short, so a bad word after it still gives an error instead of the help.
// Options is returned only when everything has passed, so a value half set before a fault never
// reaches the caller.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the value belonging to the option at i. A null result means there is none to use,
    // and each branch then returns at once, leaving error as OptionValue set it.
    auto value = [&](const char* name) { return OptionValue(args, i, name, error); };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frame-time") {
      const std::string* v = value("--frame-time");
      if (!v) return std::nullopt;
      double t = 0;
      // 0 is refused and 1 is accepted. Writing the test as !(t > 0.0) instead of t <= 0.0 also
      // turns away NaN, for which every ordering comparison is false.
      if (!ParseNumber(*v, t) || !(t > 0.0) || t > 1.0 || !std::isfinite(t)) {
        error = "--frame-time takes seconds between 0 and 1, not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
      o.frame_time = static_cast<float>(t);
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      if (!v) return std::nullopt;
      // 0 is allowed and means the same as leaving the option out: no limit.
      if (!ParseNumber(*v, o.frames) || o.frames < 0) {
        error = "--frames takes a count of frames, not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
    } else if (a == "--kill-at" || a == "--term-at") {
      const std::string* v = value(a.c_str());
      if (!v) return std::nullopt;
      // A reference to whichever field the option names, so one parse and one check serve both.
      // Frames count from 1 because 0 in these fields means never.
      long& at = a == "--kill-at" ? o.kill_at : o.term_at;
      if (!ParseNumber(*v, at) || at < 1) {
        error = a + " takes a frame number from 1 on, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.seed)) {
        error = "--seed takes a whole number, not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
      // Any seed is valid, 0 included, so the value itself cannot show whether one was given.
      // Without this flag the caller seeds from the clock.
      o.seed_given = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--ui-report") {
      o.ui_report = true;
    } else if (a == "--ui-report-on") {
      const std::string* v = value("--ui-report-on");
      if (!v) return std::nullopt;
      // An empty path would look the same as the option not being given, both to the check after
      // the loop and to later readers.
      if (v->empty()) {
        error = "--ui-report-on takes the path of an element, e.g. BattingCard/_panel";
        return std::nullopt;
      }
      o.ui_report_on = *v;
    } else if (a == "--screen") {
      const std::string* v = value("--screen");
      if (!v) return std::nullopt;
      const std::size_t by = v->find('x');
      int w = 0, h = 0;
      // The order of the tests matters: a missing 'x' is caught before by is used to cut the text.
      // For 844x390, by is 3, so w is read from "844" and h from "390". The lower limit of 240
      // also keeps an accepted width above 0, which is how the check after the loop knows that
      // --screen was given.
      if (by == std::string::npos || !ParseNumber(v->substr(0, by), w) || !ParseNumber(v->substr(by + 1), h) ||
          w < 240 || h < 240 || w > 8192 || h > 8192) {
        error = "--screen takes a size such as 844x390, each side 240 to 8192, not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
      o.screen_width = w;
      o.screen_height = h;
    } else if (a == "--autoplay-economy") {
      o.autoplay_economy = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--simulated-ads") {
      o.simulated_ads = true;
    } else if (a == "--skill") {
      const std::string* v = value("--skill");
      if (!v) return std::nullopt;
      double s = 0;
      // Both ends count as valid. The negated form refuses NaN too, which a test for s < 0.0 or s
      // > 1.0 would let through.
      if (!ParseNumber(*v, s) || !(s >= 0.0 && s <= 1.0)) {
        error = "--skill takes a number from 0 to 1, not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
      o.skill = static_cast<float>(s);
    } else if (const auto range = WholeNumberOption(a); range.field) {
      // Reached only for a word found in the table, so range.name is the option as typed and
      // range.field is not null.
      const std::string* v = value(range.name);
      if (!v) return std::nullopt;
      int n = 0;
      // For --overs 51, n is above the row's max of 50, and the message begins "--overs takes 1 to
      // 50 overs". Since no row has a min below 0, a user cannot type the -1 that means "not
      // given" for the match and scene options.
      if (!ParseNumber(*v, n) || n < range.min || n > range.max) {
        error = std::string(range.name) + " takes " + range.what + ", not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
      // Stores through the pointer to member: for --overs this is o.overs = n.
      o.*range.field = n;
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return std::nullopt;
      // An empty name is how the rest of the program knows that no screenshot was asked for, so it
      // cannot be accepted as a file.
      if (v->empty()) {
        error = "--screenshot takes the PNG file to write";
        return std::nullopt;
      }
      o.screenshot = *v;
    } else if (a == "--after") {
      const std::string* v = value("--after");
      if (!v) return std::nullopt;
      double t = 0;
      // Unlike --frame-time, 0 is fine here and means the first frame. NaN fails t >= 0.0, and the
      // upper limit of 86400 seconds is itself accepted.
      if (!ParseNumber(*v, t) || !(t >= 0.0) || !std::isfinite(t) || t > 86400.0) {
        error = "--after takes seconds of game time, not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
      o.after = static_cast<float>(t);
    } else if (a == "--bench-frames") {
      const std::string* v = value("--bench-frames");
      if (!v) return std::nullopt;
      // At least 1, because a bench_frames of 0 means that no bench was asked for.
      if (!ParseNumber(*v, o.bench_frames) || o.bench_frames < 1) {
        error = "--bench-frames takes a count of frames, not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
    } else if (a == "--quality") {
      const std::string* v = value("--quality");
      if (!v) return std::nullopt;
      // -1 stays reserved for keeping the renderer's default, so it is refused when typed.
      if (!ParseNumber(*v, o.quality) || o.quality < 0 || o.quality > 3) {
        error = "--quality takes 0, 1, 2 or 3, not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
    } else if (a == "--assets") {
      const std::string* v = value("--assets");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--assets takes the directory of the game data";
        return std::nullopt;
      }
      o.assets = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return std::nullopt;
      // The caller sets VELMORA_DATA_DIR only for a non-empty data_dir, so an empty one would be
      // dropped without a word.
      if (v->empty()) {
        error = "--data-dir takes the directory for stored progress";
        return std::nullopt;
      }
      o.data_dir = *v;
    } else {
      // Plain words end up here as well as misspelt options. The sim and probe-batting commands
      // are recognised by main only as the first word, so "--verbose sim" fails here on 'sim'.
      error = "unknown option '" + ShownArgument(a) + "' (see --help)";
      return std::nullopt;
    }
  }
  // When both window options were given, the message names --bench-frames. This test comes before
  // the one for --headless, so a line with --ui-report and --headless together is told about
  // --ui-report.
  if ((!o.screenshot.empty() || o.bench_frames > 0) && o.ui_report) {
    error = std::string(o.bench_frames > 0 ? "--bench-frames" : "--screenshot") + " needs the window; --ui-report runs without one";
    return std::nullopt;
  }
  if (!o.ui_report_on.empty() && !o.ui_report) {
    error = "--ui-report-on goes with --ui-report";
    return std::nullopt;
  }
  // The width alone is enough to test, as both sides are stored together.
  if (o.screen_width > 0 && !o.ui_report) {
    error = "--screen sizes the screen of --ui-report; a window takes the size it is given";
    return std::nullopt;
  }
  // Drawing and timing frames need a window, which a headless run does not open. Refusing the pair
  // here gives a usage error before any game data is loaded.
  if ((!o.screenshot.empty() || o.bench_frames > 0) && o.headless) {
    error = std::string(o.bench_frames > 0 ? "--bench-frames" : "--screenshot") + " needs the window: leave out --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
