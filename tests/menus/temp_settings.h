// Test support: points the shared settings store at a file in a fresh temporary folder for
// the life of the object, so no test writes the player's own settings.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/settings.h"

struct TempSettings {
  TempSettings() : previous(host::Settings::shared().path()) {
    static int count = 0;
    dir = std::filesystem::temp_directory_path() /
          ("gridkeep-menu-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    host::Settings::useSharedFile((dir / "settings.json").string());
  }
  ~TempSettings() {
    host::Settings::useSharedFile(previous);
    std::filesystem::remove_all(dir);
  }
  TempSettings(const TempSettings&) = delete;
  TempSettings& operator=(const TempSettings&) = delete;

  std::string path() const { return (dir / "settings.json").string(); }

  std::string previous;
  std::filesystem::path dir;
};
