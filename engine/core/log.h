#pragma once
// The engine's log: lines go to stderr, and tests can capture lines to check what was said. Debug lines (the
// running commentary of play: a fielder's take, a bowler's change, an advertisement not ready) are written
// only when verbose, so a player's terminal shows what matters; a capture records them either way.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  static void Debug(std::string_view line);
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);
  // Off at start: `--verbose` turns it on.
  static void SetVerbose(bool verbose);
  static bool verbose();

  // While a capture is alive every line is also appended to it; stderr output can be silenced for tests.
  class Capture {
   public:
    explicit Capture(bool quiet = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;

   private:
    friend class Log;
    std::vector<std::string> lines_;
    bool quiet_;
    Capture* previous_;
  };

 private:
  static Capture*& CurrentCapture();
};

}  // namespace engine
