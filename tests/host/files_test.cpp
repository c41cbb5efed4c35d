// Writing files whole or not at all (never over a folder or a device), clearing what killed
// saves left, and reading only regular files of a sane size.
#include "host/json.h"
#include "host/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    dir = fs::temp_directory_path() / ("gridkeep-files-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~FilesTest() override { fs::remove_all(dir); }
  static std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

// A pid that no process has: a child that has ended and been waited for.
pid_t deadPid() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(FilesTest, WritesReplaceARegularFileAndFollowALink) {
  std::string error;
  const fs::path file = dir / "state.json";
  ASSERT_TRUE(host::writeFileAtomically(file.string(), "old", error)) << error;
  ASSERT_TRUE(host::writeFileAtomically(file.string(), "new", error)) << error;
  EXPECT_EQ(readAll(file), "new");
  fs::create_symlink("state.json", dir / "link.json");
  ASSERT_TRUE(host::writeFileAtomically((dir / "link.json").string(), "through the link", error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "link.json")) << "the link stays a link";
  EXPECT_EQ(readAll(file), "through the link");
  ASSERT_TRUE(host::writeFileAtomically((dir / "a" / "b.json").string(), "x", error, /*makeFolder=*/true)) << error;
  EXPECT_EQ(readAll(dir / "a" / "b.json"), "x");
  EXPECT_EQ(entries(), (std::vector<std::string>{"a", "link.json", "state.json"})) << "no temporary file is left";
}

// A target that is not a regular file is refused and left as it was, and nothing is left
// beside it.
TEST_F(FilesTest, TargetsThatAreNoRegularFileAreRefused) {
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("folder", dir / "link-to-folder");
  fs::create_symlink("nowhere/x", dir / "dangling");
  // A device of our own (the null device's numbers): a fault here must not spoil /dev/null.
  const bool device = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::vector<std::string> before = entries();
  struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {(dir / "folder").string(), "exists and is not a regular file"},
      {(dir / "folder/").string(), "names no file"},
      {(dir / "fifo").string(), "exists and is not a regular file"},
      {(dir / "link-to-folder").string(), "exists and is not a regular file"},
      {(dir / "dangling").string(), "a symbolic link to nothing"},
      {(dir / "null").string(), "exists and is not a regular file"},
      {"", "names no file"},
  };
  for (const auto& c : cases) {
    if (c.path == (dir / "null").string() && !device) continue;  // no right to make devices here
    std::string error;
    EXPECT_FALSE(host::writeFileAtomically(c.path, "data", error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
  }
  EXPECT_EQ(entries(), before);
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(!device || fs::is_character_file(dir / "null"));
}

TEST_F(FilesTest, OnlyTheTemporariesOfEndedProcessesAreRemoved) {
  const std::string dead = std::to_string(deadPid());
  const std::string own = std::to_string(::getpid());
  struct {
    std::string name;
    bool removed;
  } cases[] = {
      {"settings.json.tmp" + dead, true},
      {"settings.json.tmp" + dead + "-0a9f3c", true},
      {"settings.json.tmp" + own, false},  // this process may be writing it
      {"settings.json.tmp1", false},       // a live process
      {"settings.json.tmp" + dead + "x", false},
      {"settings.json.tmp" + dead + "-", false},
      {"settings.json.tmp" + dead + "-XYZ", false},
      {"settings.json.tmp", false},
      {"settings.json.tmpabc", false},
      {"other.json.tmp" + dead, false},
      {"settings.json", false},
  };
  for (const auto& c : cases) std::ofstream(dir / c.name) << "x";
  fs::create_directories(dir / ("settings.json.tmp" + dead + "-abcdef"));  // a folder: never ours
  EXPECT_EQ(host::removeStaleTemporaries((dir / "settings.json").string()), 2);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(dir / ("settings.json.tmp" + dead + "-abcdef")));
}

TEST_F(FilesTest, OnlyRegularFilesOfASaneSizeAreRead) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::ofstream(dir / "ok.txt") << "hello";
  std::ofstream(dir / "big.txt") << std::string(101, 'x');
  struct {
    std::string path;
    const char* reason;  // "" when it is read
  } cases[] = {
      {(dir / "ok.txt").string(), ""},
      {(dir / "big.txt").string(), "is too big (101 bytes; at most 100)"},
      {(dir / "fifo").string(), "is not a regular file"},  // does not wait for a writer
      {"/dev/zero", "is not a regular file"},
      {dir.string(), "is a folder"},
      {(dir / "none").string(), "cannot open"},
  };
  for (const auto& c : cases) {
    std::string text, error;
    EXPECT_EQ(host::readRegularFile(c.path, 100, text, error), !*c.reason) << c.path;
    if (*c.reason) EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    else EXPECT_EQ(text, "hello");
  }
}

TEST(Utf8, WellFormedOnly) {
  struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"\xE6\x80\xBB\xE6\x88\xBF", true},  // 总房
      {"\xF0\x9F\x98\x80", true},          // U+1F600
      {"\xC3", false},                     // cut short
      {"\xC0\xAF", false},                 // overlong
      {"\xE0\x80\xAF", false},             // overlong
      {"\xED\xA0\x80", false},             // a surrogate
      {"\xF4\x90\x80\x80", false},         // above U+10FFFF
      {"\xFF", false},
      {"a\x80", false},
  };
  for (const auto& c : cases) EXPECT_EQ(host::isValidUtf8(c.text), c.valid) << ::testing::PrintToString(c.text);
}

}  // namespace
