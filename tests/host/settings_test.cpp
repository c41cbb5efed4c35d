// The settings store: missing, corrupt and partly bad files fall back to defaults with a
// warning naming the line (a corrupt file kept aside); saving is atomic, creates its folder
// and never spoils the old file.
#include "host/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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
  // The temporary file cannot be made: a folder stands in its place.
  fs::create_directories(s.path() + ".tmp" + std::to_string(::getpid()));
  s.setFloat("musicVolume", 0.9f);
  EXPECT_FALSE(s.save());
  EXPECT_TRUE(logged("cannot write"));
  host::Settings again(s.path());
  ASSERT_TRUE(again.load());
  EXPECT_FLOAT_EQ(again.getFloat("musicVolume"), 0.25f);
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
