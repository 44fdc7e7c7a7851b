/*
 * Checks the way of an address from a caller to the program that opens it. The tests work
 * outwards: the bare address check first, then openers whose Open applies it before launching,
 * then the platform system, which fills an identifier into a configured pattern and hands the
 * result to the opener it was given. A real launch is observed through a shell script that leaves
 * its arguments in a file the test polls for, while a recording opener's list shows which
 * addresses got through.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/url_check.h"
#include "tests/support/temp_dir.h"

namespace {

// A stand-in for the desktop opener that writes down the arguments it was given.
std::string WriteRecorderScript(const std::string& dir) {
  const std::string path = dir + "/opener";
  // The stream is a temporary, so the file is closed by the end of this statement; a script still
  // open for writing may refuse to run. It writes to a .tmp name and renames it, so the .args file
  // never appears half written.
  std::ofstream(path) << "#!/bin/sh\n"
                         "printf '%s\\n' \"$#\" \"$1\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n";
  chmod(path.c_str(), 0755);
  return path;
}

// Polls for up to 5 s (500 waits of 10 ms). If the file never appears the stream fails to open and
// the result is an empty string, so the caller's comparison fails instead of hanging.
std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(UrlCheck, AllowsWebAndStoreAddressesOnly) {
  for (const char* url : {"https://example.com", "HTTPS://Example.com/a?b=1&c=d#e", "http://example.com:8080/x",
                          "market://details?id=com.velmora.cricket", "itms-apps://apps.example.com/app/id123"}) {
    EXPECT_TRUE(engine::IsAllowedUrl(url)) << url;
  }
  for (const char* url : {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://example.com", "data:text/html,x",
                          "-https://example.com", "--help", "https:example.com", "https://", "https:///path",
                          "https://-oProxyCommand=x", "market:", "https://exa mple.com", "https://example.com/\n",
                          "https://example.com/`id`", "https://example.com/\"x\"", "https://ex\xC3\xA9.com",
                          "example.com"}) {
    EXPECT_FALSE(engine::IsAllowedUrl(url)) << url;
  }
  // 3020 characters, each one acceptable by itself, so only the length can be the reason for
  // refusal.
  EXPECT_FALSE(engine::IsAllowedUrl("https://example.com/" + std::string(3000, 'a')));
}

TEST(SystemUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
  const TempDir temp;
  const std::string dir = temp.path().string();
  const std::string script = WriteRecorderScript(dir);
  engine::SystemUrlOpener opener(script);
  // Under a shell the ';' would end the command and $IFS would split the rest into a second one.
  const std::string url = "https://example.com/a?b=1&c=$(id);touch$IFS'" + dir + "/hacked'";
  EXPECT_EQ(opener.Command(url), (std::vector<std::string>{script, url}));

  ASSERT_TRUE(opener.Open(url));
  // The leading 1 is the script's argument count: an address split at a space or a semicolon would
  // give another count or a shorter second line.
  EXPECT_EQ(WaitForFile(script + ".args"), "1\n" + url + "\n");
  // Checked after the wait, when the script has already run; earlier, the file's absence would
  // prove nothing.
  EXPECT_FALSE(std::filesystem::exists(dir + "/hacked"));
}

TEST(SystemUrlOpener, RefusesBadAddressesAndReportsAMissingProgram) {
  engine::Log::Capture log;
  engine::RecordingUrlOpener opener;  // every opener checks in the same place, before anything is launched
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("refused to open 'file:///etc/passwd': the scheme 'file' is not allowed"));
  EXPECT_FALSE(opener.Open("https://x.com/\x1b[2J"));
  // The escape byte is logged as a question mark, so an address cannot send control sequences to a
  // terminal showing the log.
  EXPECT_TRUE(log.Contains("refused to open 'https://x.com/?[2J'"));
  EXPECT_TRUE(opener.opened().empty());

  const TempDir dir;
  engine::SystemUrlOpener missing((dir.path() / "no-such-opener").string());
  EXPECT_FALSE(missing.Open("https://example.com"));
  EXPECT_TRUE(log.Contains("could not start"));
}

TEST(PlatformSystem, OpensStorePagesFromConfiguration) {
  engine::Log::Capture log;
  engine::World world;
  auto& platform = world.GetSystem<engine::PlatformSystem>();
  // The platform takes ownership; the reference stays usable only while it keeps this opener.
  auto& opener = platform.SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>());

  EXPECT_FALSE(platform.OpenOwnStorePage());
  EXPECT_TRUE(log.Contains("no store identifier"));

  platform.config().store_id = "com.velmora.cricket";
  platform.config().store_page_url = "https://store.example.com/apps/{id}?from={id}";
  EXPECT_TRUE(platform.OpenOwnStorePage());
  // An identifier is data: it cannot add parameters of its own.
  EXPECT_TRUE(platform.OpenStorePage("other&id=evil"));
  EXPECT_FALSE(platform.OpenUrl("javascript:void(0)"));
  // The maker's page the same way, with its own pattern.
  EXPECT_FALSE(platform.OpenDeveloperPage(""));
  platform.config().developer_page_url = "https://store.example.com/makers/{id}";
  EXPECT_TRUE(platform.OpenDeveloperPage("velmora games/../x"));
  // Only the three accepted calls appear, in call order; the refused ones leave no entry. Both
  // {id} places are filled, with & as %26, = as %3D, space as %20 and / as %2F, while dots stay as
  // they are.
  EXPECT_EQ(opener.opened(), (std::vector<std::string>{
                                 "https://store.example.com/apps/com.velmora.cricket?from=com.velmora.cricket",
                                 "https://store.example.com/apps/other%26id%3Devil?from=other%26id%3Devil",
                                 "https://store.example.com/makers/velmora%20games%2F..%2Fx"}));
}
