// What reaches standard error: warnings, errors and notes always, the debug log of play only when verbose;
// a capture hears every line either way, so tests can check the chatter without printing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::Log;

// Switches verbosity for one test and back, so no other test inherits it.
class VerboseScope {
 public:
  explicit VerboseScope(bool on) : before_(Log::verbose()) { Log::SetVerbose(on); }
  ~VerboseScope() { Log::SetVerbose(before_); }
  VerboseScope(const VerboseScope&) = delete;
  VerboseScope& operator=(const VerboseScope&) = delete;

 private:
  bool before_;
};

std::string WrittenToStderr(void (*write)(std::string_view), std::string_view line) {
  testing::internal::CaptureStderr();
  write(line);
  return testing::internal::GetCapturedStderr();
}

TEST(Log, DebugLinesAreWrittenOnlyWhenVerboseAndTheRestAlways) {
  struct Case {
    void (*write)(std::string_view);
    bool verbose;
    const char* written;
  };
  const std::vector<Case> cases = {
      {&Log::Debug, false, ""},
      {&Log::Debug, true, "Throwing\n"},
      {&Log::Info, false, "Throwing\n"},
      {&Log::Warning, false, "warning: Throwing\n"},
      {&Log::Error, false, "error: Throwing\n"},
  };
  for (const Case& c : cases) {
    const VerboseScope verbose(c.verbose);
    EXPECT_EQ(WrittenToStderr(c.write, "Throwing"), c.written) << "verbose " << c.verbose;
  }
}

TEST(Log, ACaptureHearsDebugLinesWithoutVerbose) {
  const VerboseScope verbose(false);
  const Log::Capture capture;
  Log::Debug("New Bowler: 1");
  Log::Info("autoplay: done");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"New Bowler: 1", "autoplay: done"}));
}

}  // namespace
