// The settings file: whatever the file holds, load, save and load again. The second load
// must accept what the save wrote and give the same values, and saving those writes the
// same file again: the writer never writes what the reader refuses or reads differently.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "host/settings.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A folder of this process's own, removed at exit.
struct Folder {
  Folder() {
    // In memory where there is /dev/shm: every save syncs the file to its disk.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = (base / ("gridkeep_fuzz_settings_" + std::to_string(getpid()))).string();
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

const std::string& folder() {
  static const Folder dir;
  return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = folder() + "/settings.json";
  std::error_code ec;
  fs::remove(path + ".corrupt", ec);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  host::Settings first(path);
  first.load();
  FUZZ_CHECK(first.save(), "the settings could not be saved");
  const std::string written = readAll(path);

  host::Settings second(path);
  FUZZ_CHECK(second.load(), "what the save wrote does not load:\n%s", written.c_str());
  FUZZ_CHECK(second.values() == first.values(), "the values changed on the way through the file:\n%s",
             written.c_str());
  FUZZ_CHECK(second.save(), "the settings could not be saved again");
  const std::string again = readAll(path);
  FUZZ_CHECK(again == written, "saving what was loaded wrote another file:\n%s\n---\n%s", written.c_str(),
             again.c_str());
  return 0;
}
