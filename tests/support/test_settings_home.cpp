// Every test process keeps its settings in a folder of its own, made at start and removed
// at exit, so no test reads or writes the player's own settings file.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct PrivateSettingsHome {
  std::filesystem::path dir;
  PrivateSettingsHome() {
    dir = std::filesystem::temp_directory_path() / ("gridkeep-test-config-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  }
  ~PrivateSettingsHome() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const PrivateSettingsHome home;

}  // namespace
