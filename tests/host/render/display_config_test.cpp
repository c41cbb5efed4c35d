// The display config: the font path, and faults that name their line and fall back to the
// default font.
#include "host/render/display_config.h"

#include <gtest/gtest.h>

#include "host/json.h"
#include "support/game_fixture.h"

namespace {

// Checks what displayConfigOf makes of config/display.json: a good font path comes back as
// written, while a missing file, a null Content or a faulty file gives kDefaultFont. Faults go to
// host::Log, which outlives a single call, so the fault test empties it before each case.
class DisplayConfigTest : public GameFixture {};

TEST_F(DisplayConfigTest, ReadsTheFont) {
  content->addDataText("config/display.json", R"({"font": "/fonts/ours.ttf"})", errors);
  finish();
  EXPECT_EQ(host::displayConfigOf(content.get()).font, "/fonts/ours.ttf");
}

TEST_F(DisplayConfigTest, WithoutAFileTheDefaultFont) {
  finish();
  EXPECT_EQ(host::displayConfigOf(content.get()).font, host::DisplayConfig::kDefaultFont);
  EXPECT_EQ(host::displayConfigOf(nullptr).font, host::DisplayConfig::kDefaultFont);
}

TEST_F(DisplayConfigTest, AFaultIsLoggedWithItsLineAndGivesTheDefaultFont) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\n  \"font\": 12\n}", "display: config/display.json:2: font: expected the path of a font file"},
      {"{\n  \"font\": \"\"\n}", "display: config/display.json:2: font: expected the path of a font file"},
      {"{\"font\": \"/f.ttf\",\n \"fnot\": \"/g.ttf\"}", "display: config/display.json:2: fnot: unknown key"},
      {"[\"/f.ttf\"]", "display: config/display.json:1: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host::Content fresh(registry);
    host::ContentErrors parseErrors;
    fresh.addDataText("config/display.json", c.text, parseErrors);
    fresh.finish(parseErrors);
    // The texts parse as JSON and finish() has no complaint either, so the fault expected below
    // can come only from displayConfigOf.
    ASSERT_TRUE(parseErrors.empty());
    host::Log::clear();
    EXPECT_EQ(host::displayConfigOf(&fresh).font, host::DisplayConfig::kDefaultFont);
    ASSERT_FALSE(host::Log::lines().empty());
    // rfind from position 0 can match only at the start, so this tests a prefix and the logged
    // line may go on after it.
    EXPECT_EQ(host::Log::lines().front().rfind(c.message, 0), 0u) << host::Log::lines().front();
  }
}

}  // namespace
