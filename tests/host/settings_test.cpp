// The settings store: missing, corrupt and partly bad files fall back to defaults with a
// warning naming the line (a corrupt file kept aside); saving is atomic, creates its folder
// and never spoils the old file.
#include "host/settings.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "host/files.h"
#include "host/json.h"
#include "host/log.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    dir = fs::temp_directory_path() / ("gridkeep-settings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    host::Log::clear();
  }
  ~SettingsTest() override { fs::remove_all(dir); }
  std::string write(const std::string& text) {
    std::string p = (dir / "settings.json").string();
    std::ofstream(p) << text;
    return p;
  }
  bool logged(const std::string& part) const {
    for (const auto& l : host::Log::lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  fs::path dir;
};

TEST_F(SettingsTest, MissingFileGivesDefaultsAndAWarning) {
  host::Settings s((dir / "none.json").string());
  EXPECT_FALSE(s.load());
  EXPECT_FALSE(s.hasKey("musicVolume"));
  EXPECT_FLOAT_EQ(s.getFloat("musicVolume", 0.5f), 0.5f);
  EXPECT_TRUE(logged("not found"));
}

TEST_F(SettingsTest, CorruptFileGivesDefaultsAndNamesTheLine) {
  host::Settings s(write("{\n  \"musicVolume\": 0.25,\n  \"x\": \n"));
  EXPECT_FALSE(s.load());
  EXPECT_FALSE(s.hasKey("musicVolume"));
  EXPECT_TRUE(logged("settings.json:4: the file is corrupt"));
  // The file is kept aside, so saving the defaults does not lose what the player had.
  EXPECT_TRUE(logged("kept as " + s.path() + ".corrupt"));
  EXPECT_TRUE(fs::exists(s.path() + ".corrupt"));
  EXPECT_FALSE(fs::exists(s.path()));
  s.setFloat("musicVolume", 0.5f);
  ASSERT_TRUE(s.save());
  std::ifstream kept(s.path() + ".corrupt");
  std::string first;
  std::getline(kept, first);
  std::getline(kept, first);
  EXPECT_EQ(first, "  \"musicVolume\": 0.25,");
}

TEST_F(SettingsTest, AFailedSaveLeavesTheOldFileWhole) {
  host::Settings s(write("{\n  \"musicVolume\": 0.25\n}\n"));
  ASSERT_TRUE(s.load());
  // The disk is full half-way through the write: a file may grow to 16 bytes only.
  s.setText("long", std::string(200, 'x'));
  s.setFloat("musicVolume", 0.9f);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 16;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = s.save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(logged("cannot write"));
  host::Settings again(s.path());
  ASSERT_TRUE(again.load());
  EXPECT_FLOAT_EQ(again.getFloat("musicVolume"), 0.25f);
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename(), "settings.json") << "left behind: " << e.path();
}

// What cannot be written back as it was read (a number beyond a float, a key or text that
// is not UTF-8) is left out with a line naming it, and the rest survives a save and a load.
TEST_F(SettingsTest, ValuesThatCannotBeSavedFaithfullyAreLeftOut) {
  host::Settings s(write("{\n  \"musicVolume\": 0.5,\n  \"other\": 1e39,\n  \"k\xff\": 1,\n"
                         "  \"name\": \"\xc3\",\n  \"tiny\": -1e39,\n  \"zoom\": 2\n}\n"));
  ASSERT_TRUE(s.load());
  EXPECT_TRUE(logged("settings.json:3: other: "));
  EXPECT_TRUE(logged("settings.json:4: a key that is not valid UTF-8"));
  EXPECT_TRUE(logged("settings.json:5: name: a text that is not valid UTF-8"));
  EXPECT_TRUE(logged("settings.json:6: tiny: "));
  EXPECT_FALSE(s.hasKey("other"));
  EXPECT_FALSE(s.hasKey("name"));
  // Values set in the game take the same road.
  s.setText("bad\xc0", "x");
  s.setText("binding", "\xe6\x80");
  ASSERT_TRUE(s.save());
  EXPECT_TRUE(logged("binding: a text that is not valid UTF-8 is not saved"));
  std::ifstream in(s.path(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(host::isValidUtf8(text.str())) << text.str();
  EXPECT_NO_THROW(host::parseJson(text.str())) << text.str();
  host::Settings again(s.path());
  ASSERT_TRUE(again.load());
  EXPECT_FLOAT_EQ(again.getFloat("musicVolume"), 0.5f);
  EXPECT_FLOAT_EQ(again.getFloat("zoom"), 2.0f);
  EXPECT_FALSE(again.hasKey("other"));
  EXPECT_FALSE(again.hasKey("binding"));
}

// A save killed before its rename leaves its temporary file; the next load clears it, but
// not one a live process may still be writing.
TEST_F(SettingsTest, LoadingRemovesTheTemporariesOfKilledSaves) {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string path = write("{\"musicVolume\": 0.5}");
  const std::string stale = path + ".tmp" + std::to_string(child);
  const std::string live = path + ".tmp1-abc123";
  std::ofstream(stale) << "{\"musicVolume\": 0.";
  std::ofstream(live) << "{";
  host::Settings s(path);
  ASSERT_TRUE(s.load());
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(logged("removed 1 temporary file"));
}

// A settings path that names a FIFO or a device is neither waited on nor replaced.
TEST_F(SettingsTest, ASettingsPathThatIsNoFileIsLeftAlone) {
  const std::string fifo = (dir / "settings.json").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  host::Settings s(fifo);
  EXPECT_FALSE(s.load());
  EXPECT_TRUE(logged("is not a regular file"));
  s.setFloat("musicVolume", 0.5f);
  EXPECT_FALSE(s.save());
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(SettingsTest, AFileFarTooBigIsKeptAside) {
  host::Settings s(write("{\"musicVolume\": 0.5, \"x\": \"" + std::string(host::Settings::kMaxFileBytes, 'x') + "\"}"));
  EXPECT_FALSE(s.load());
  EXPECT_TRUE(logged("is too big"));
  EXPECT_TRUE(fs::exists(s.path() + ".corrupt"));
}

TEST_F(SettingsTest, BadValueNamesItsLineAndKeepsTheRest) {
  host::Settings s(write("{\n  \"musicVolume\": 0.25,\n  \"brightness\": [1]\n}\n"));
  EXPECT_TRUE(s.load());
  EXPECT_FLOAT_EQ(s.getFloat("musicVolume"), 0.25f);
  EXPECT_FALSE(s.hasKey("brightness"));
  EXPECT_TRUE(logged("settings.json:3: brightness: expected a number or a text"));
}

// Texts (the controls' bindings) live beside the numbers, round-trip, and a key holds one
// kind at a time.
TEST_F(SettingsTest, TextValuesRoundTripBesideNumbers) {
  host::Settings s(write("{\n  \"musicVolume\": 0.25,\n  \"binding.Jump.key1\": \"k\"\n}\n"));
  ASSERT_TRUE(s.load());
  EXPECT_EQ(s.getText("binding.Jump.key1"), "k");
  EXPECT_EQ(s.lineOf("binding.Jump.key1"), 3);
  EXPECT_EQ(s.getFloat("binding.Jump.key1", 7), 7) << "a text is no number";
  s.setText("binding.Attack.pad", "say \"hi\"");
  s.setFloat("binding.Jump.key1", 2);
  EXPECT_FALSE(s.hasText("binding.Jump.key1"));
  ASSERT_TRUE(s.save());
  host::Settings again(s.path());
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.getText("binding.Attack.pad"), "say \"hi\"");
  EXPECT_FLOAT_EQ(again.getFloat("binding.Jump.key1"), 2);
  EXPECT_FLOAT_EQ(again.getFloat("musicVolume"), 0.25f);
}

TEST_F(SettingsTest, SaveIsAtomicAndRoundTrips) {
  std::string path = (dir / "gridkeep" / "settings.json").string();  // the folder does not exist yet
  host::Settings a(path);
  a.setFloat("musicVolume", 0.3f);
  a.setFloat("zoom", 2.0f);
  ASSERT_TRUE(a.save());
  a.setFloat("musicVolume", 0.7f);
  ASSERT_TRUE(a.save());  // replaces the old file
  for (const auto& e : fs::directory_iterator(dir / "gridkeep"))
    EXPECT_EQ(e.path().filename(), "settings.json") << "left behind: " << e.path();
  host::Settings b(path);
  ASSERT_TRUE(b.load());
  EXPECT_FLOAT_EQ(b.getFloat("musicVolume"), 0.7f);
  EXPECT_FLOAT_EQ(b.getFloat("zoom"), 2.0f);
}

// A player's game killed at any moment of a save: the file holds the old settings or the
// new, whole, and the next start leaves no temporary file behind.
TEST_F(SettingsTest, AKilledSaveLeavesTheOldOrTheNewFile) {
  const std::string path = (dir / "settings.json").string();
  auto fill = [](host::Settings& s, int generation) {
    for (int k = 0; k < 40; ++k) s.setFloat("value" + std::to_string(k), float(generation));
    s.setText("text", std::string(size_t(200 + generation % 7), char('a' + generation % 26)));
  };
  {
    host::Settings first(path);
    fill(first, 0);
    ASSERT_TRUE(first.save());
  }
  const unsigned seed = 20261225;
  std::mt19937 random(seed);
  for (int round = 0; round < 40; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      host::Settings s(path);
      for (int generation = 1;; ++generation) {
        fill(s, generation);
        s.save();
      }
    }
    ::usleep(useconds_t(std::uniform_int_distribution<int>(200, 20000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    host::Settings s(path);
    ASSERT_TRUE(s.load()) << "seed " << seed << ", round " << round;
    const float generation = s.getFloat("value0", -1);
    for (int k = 0; k < 40; ++k)
      ASSERT_EQ(s.getFloat("value" + std::to_string(k), -1), generation) << "seed " << seed << ", round " << round;
    ASSERT_EQ(s.getText("text").size(), size_t(200 + int(generation) % 7)) << "seed " << seed << ", round " << round;
    for (const auto& e : fs::directory_iterator(dir))
      ASSERT_EQ(e.path().filename(), "settings.json") << "left behind: " << e.path() << " (seed " << seed << ")";
  }
}

TEST_F(SettingsTest, DefaultPathFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  std::string keep = oldXdg ? oldXdg : "";
  setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(host::Settings::defaultPath(), "/tmp/xdg/gridkeep/settings.json");
  unsetenv("XDG_CONFIG_HOME");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(host::Settings::defaultPath(), std::string(home) + "/.config/gridkeep/settings.json");
  }
  if (oldXdg) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
}

}  // namespace
