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

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool validUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : 9;
    if (n == 9 || i + n >= s.size() + (n == 0)) return false;
    uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1f) : n == 2 ? (c & 0x0f) : (c & 0x07);
    for (size_t k = 1; k <= n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 0x2) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += n + 1;
  }
  return true;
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
  FUZZ_CHECK(validUtf8(written), "the save wrote a file that is not UTF-8:\n%s", written.c_str());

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
