#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string HelpText() {
  return "usage: velmora [options]\n"
         "\n"
         "Until the window lands the game always runs without one: at real time, sleeping to each frame, unless\n"
         "--headless asks for a run as fast as the machine allows.\n"
         "\n"
         "  --headless          step at a fixed frame time and never sleep, so a seed and a frame time\n"
         "                      reproduce a run exactly\n"
         "  --frame-time S      seconds per frame (default 0.0166667, i.e. 1/60)\n"
         "  --frames N          stop after N frames (default: run until Ctrl-C)\n"
         "  --seed N            seed of the random source (default: from the clock)\n"
         "  --assets DIR        take game data from DIR (the VELMORA_ASSETS variable does the same)\n"
         "  --help              show this text\n"
         "\n"
         "Stored progress lives in the user data directory; VELMORA_DATA_DIR moves it.\n"
         "Exit status: 0 done, 1 game data missing or broken or progress not saved, 2 bad command line.\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frame-time") {
      const std::string* v = value("--frame-time");
      if (!v) return std::nullopt;
      double t = 0;
      if (!ParseNumber(*v, t) || !(t > 0.0) || t > 1.0 || !std::isfinite(t)) {
        error = "--frame-time takes seconds between 0 and 1, not '" + *v + "'";
        return std::nullopt;
      }
      o.frame_time = static_cast<float>(t);
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.frames) || o.frames < 0) {
        error = "--frames takes a count of frames, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.seed)) {
        error = "--seed takes a whole number, not '" + *v + "'";
        return std::nullopt;
      }
      o.seed_given = true;
    } else if (a == "--assets") {
      const std::string* v = value("--assets");
      if (!v) return std::nullopt;
      o.assets = *v;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
