// Every test binary keeps its stored progress in a directory of its own, so no test reads or writes the
// player's real progress, whatever a test forgets to redirect.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct PrivateDataDir {
  std::string dir;
  PrivateDataDir() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "velmora-test-data-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      dir = pattern;
      setenv("VELMORA_DATA_DIR", dir.c_str(), 1);
    }
  }
  ~PrivateDataDir() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

const PrivateDataDir private_data_dir;

}  // namespace
