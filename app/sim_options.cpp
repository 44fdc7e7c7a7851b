/*
 * Turns the arguments of a simulation run into a SimOptions, or into one error message. Arguments
 * are taken left to right, with helpers that fetch a value and check its range; a repeated option
 * overwrites the earlier one. Two steps wait until everything is read, because they depend on
 * several options together: the default overs of a mode, and whether the seeds of all matches fit
 * in 64 bits.
 */
#include "app/sim_options.h"

#include <limits>

#include "app/parse_number.h"
#include "game/core/app_controller.h"

namespace app {

// A number without a name here still gets a usable text: 7 gives "mode 7".
std::string SimModeName(int mode) {
  switch (mode) {
    case GameMode::QuickPlay: return "quick play";
    case GameMode::Tournament: return "tournament";
    case GameMode::BeatYourBest: return "beat your best";
    case GameMode::Challenge: return "challenge";
    default: return "mode " + std::to_string(mode);
  }
}

// The defaults and limits are plain text here, so a change to SimOptions' initial values,
// kMaxOvers or kMaxJobs must be repeated by hand.
std::string SimHelpText() {
  return "usage: velmora sim [options]\n"
         "\n"
         "Plays whole matches headless in the game's own match scene, the computer on one side and the autopilot\n"
         "on the other, and prints both innings' batting and bowling cards and the result of each.\n"
         "\n"
         "  --matches N     matches to play (default 1)\n"
         "  --overs K       overs per innings, 1 to 50 (default 20; 5 in beat your best, as the game plays it)\n"
         "  --mode M        0 quick play, 1 tournament, 2 beat your best, 4 challenge (the first challenge's goal\n"
         "                  over K overs); default 0\n"
         "  --seed S        match i (counted from 0) is played with seed S + i, so a seed replays its match\n"
         "                  whatever --jobs is (default 1)\n"
         "  --jobs J        play up to J matches at once, each in a process of its own; the output is the same\n"
         "                  as with one (default 1, at most 256)\n"
         "  --json FILE     also write one JSON object per match, one per line, in match order; the file appears\n"
         "                  only once every match is done\n"
         "  --summary       print the aggregate figures of all the matches at the end\n"
         "  --assets DIR    take game data from DIR (the VELMORA_ASSETS variable does the same)\n"
         "  --help          show this text\n"
         "\n"
         "A JSON line: mode, overs, seed, winner (team id), margin (the result text), and innings, each with\n"
         "batting and bowling (team ids), total, wickets, extras, legal_balls, batting_rows (name, runs, balls,\n"
         "fours, sixes, status, bowler), bowling_rows (name, balls, runs, wickets) and balls, every delivery in\n"
         "order: over (from 0), bowler and striker (rows of the innings' cards), runs (to the batsman), extras,\n"
         "legal, wide, no_ball, boundary (0, 4 or 6), dismissal (\"\" or the card's status), timed_out, speed\n"
         "(km/h as shown).\n"
         "\n"
         "Progress goes to standard error. Exit status: 0 done, 1 game data missing or broken, a match that did\n"
         "not finish or output that could not be written (no JSON file is left then), 2 bad command line.\n";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error) {
  SimOptions o;
  bool overs_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // OptionValue moves the loop's own `i` onto the value, so the next round starts after it. `a`
    // stays valid, since it refers into `args`, which doesn't change.
    auto value = [&](const char* name) { return OptionValue(args, i, name, error); };
    // A whole number within [min, max], or a message naming the option and what it takes.
    auto whole = [&](const char* name, int min, int max, const char* takes, int& out) -> bool {
      const std::string* v = value(name);
      if (!v) return false;
      int n = 0;
      // The whole text must be a number that fits an int: "5x", "2.5", "+5" and an empty text are
      // refused, as is a number too large for int. `out` is written only once the range holds too.
      if (!ParseNumber(*v, n) || n < min || n > max) {
        error = std::string(name) + " takes " + takes + ", not '" + ShownArgument(*v) + "'";
        return false;
      }
      out = n;
      return true;
    };
    // Parsing goes on after --help, so a bad option later on the line is still an error.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--matches") {
      if (!whole("--matches", 1, std::numeric_limits<int>::max(), "a count of matches of at least 1", o.matches)) {
        return std::nullopt;
      }
    } else if (a == "--overs") {
      if (!whole("--overs", 1, SimOptions::kMaxOvers, "1 to 50 overs", o.overs)) return std::nullopt;
      // Comparing with the default of 20 could not tell "--overs 20" from no --overs at all, and
      // the mode's own default must replace only the latter.
      overs_given = true;
    } else if (a == "--mode") {
      const std::string* v = value("--mode");
      if (!v) return std::nullopt;
      int m = -1;
      // Training is tested first because its number lies between QuickPlay and Challenge and would
      // pass the range check below.
      if (ParseNumber(*v, m) && m == GameMode::Training) {
        error = "--mode 3 is training, which has no match to play; take 0, 1, 2 or 4";
        return std::nullopt;
      }
      // The parse result counts as well as the number: "4x" leaves 4 in `m`, yet is refused for
      // the text left over.
      if (!ParseNumber(*v, m) || m < GameMode::QuickPlay || m > GameMode::Challenge) {
        error = "--mode takes 0 quick play, 1 tournament, 2 beat your best or 4 challenge, not '" +
                ShownArgument(*v) + "'";
        return std::nullopt;
      }
      o.mode = m;
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (!v) return std::nullopt;
      // For an unsigned type from_chars accepts no minus sign, so "-1" is refused instead of
      // wrapping to a huge seed.
      if (!ParseNumber(*v, o.seed)) {
        error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + ShownArgument(*v) + "'";
        return std::nullopt;
      }
    } else if (a == "--jobs") {
      if (!whole("--jobs", 1, SimOptions::kMaxJobs, "1 to 256 processes", o.jobs)) return std::nullopt;
    } else if (a == "--json") {
      const std::string* v = value("--json");
      if (!v) return std::nullopt;
      // An empty name means "no JSON file" to RunSim, so letting it through would silently drop
      // the output that was asked for.
      if (v->empty()) {
        error = "--json takes a file name, not ''";
        return std::nullopt;
      }
      o.json = *v;
    } else if (a == "--summary") {
      o.summary = true;
    } else if (a == "--assets") {
      const std::string* v = value("--assets");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--assets takes the directory of the game data";
        return std::nullopt;
      }
      o.assets = *v;
    } else {
      error = "unknown option '" + ShownArgument(a) + "' (see velmora sim --help)";
      return std::nullopt;
    }
  }
  // Done after the loop so that the order of --mode and --overs doesn't matter.
  if (!overs_given && o.mode == GameMode::BeatYourBest) o.overs = AppController::kBeatYourBestOvers;
  // Every match needs a seed of its own.
  const auto last_offset = static_cast<std::uint64_t>(o.matches - 1);
  // Subtracting from the maximum can't overflow, whereas seed + offset would wrap to a small
  // number and pass. With 3 matches the offset is 2, so the highest seed accepted is
  // 18446744073709551613. `matches` is at least 1 here, which keeps the offset from going
  // negative.
  if (o.seed > std::numeric_limits<std::uint64_t>::max() - last_offset) {
    error = "--seed " + std::to_string(o.seed) + " leaves no seed for the last of " + std::to_string(o.matches) +
            " matches (match i plays seed + i)";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
