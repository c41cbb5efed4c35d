// The window's screen-mode decisions: the start row, full screen as a display mode, and a
// windowed size fitted into the desktop.
#include "host/screen_modes.h"

#include <gtest/gtest.h>

#include "host/display.h"

namespace {

using host::PixelSize;

// Ordered from largest to smallest, and the tests below name rows by index: row 2 is 1920 x 1080
// and row 5, the last, is 480 x 270. Inserting or reordering entries shifts the expected rows.
const std::vector<PixelSize> kRows = {{3840, 2160}, {2560, 1440}, {1920, 1080}, {1280, 720}, {800, 450}, {480, 270}};

// The search starts at the preferred row, so a 4K display stays at row 2 although row 0 would fit.
// On 1000 x 700, rows 2 and 3 are refused and row 4 is taken; -1 means that no row can be shown.
TEST(ScreenModes, TheWindowStartsAtTheNearestRowTheDisplayCanShow) {
  struct Case {
    const char* name;
    PixelSize screen;  // the largest the display shows
    int preferred, row;
  } cases[] = {
      {"a 1920 x 1080 display shows the start row", {1920, 1080}, 2, 2},
      {"a 4K display too", {3840, 2160}, 2, 2},
      {"a 1280 x 720 display: the next smaller row", {1280, 720}, 2, 3},
      {"1000 x 700 holds 800 x 450", {1000, 700}, 2, 4},
      {"700 x 600 only the smallest", {700, 600}, 2, 5},
      {"a tall 1200 x 1920 display: 1280 wide does not fit", {1200, 1920}, 2, 4},
      {"a display below every row", {400, 300}, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides must fit: 1200 x 1920 has height to spare for 1280 x 720 but is refused on width.
    auto canShow = [&](PixelSize s) { return s.width <= c.screen.width && s.height <= c.screen.height; };
    EXPECT_EQ(host::nearestShowableRow(kRows, c.preferred, canShow), c.row);
  }
  // Of two rows as near, the smaller; a preferred row past the table's end counts as its last.
  auto notTwo = [](PixelSize s) { return s.width != 1920; };
  // Rows 1 and 3 are both one step from the refused row 2.
  EXPECT_EQ(host::nearestShowableRow(kRows, 2, notTwo), 3);
  EXPECT_EQ(host::nearestShowableRow(kRows, 9, [](PixelSize) { return true; }), 5);
  // An empty table has no last row to fall back on, so the result is -1 even though the predicate
  // accepts everything.
  EXPECT_EQ(host::nearestShowableRow({}, 0, [](PixelSize) { return true; }), -1);
}

// The first argument is the closest mode the display offers, or nullopt if there is none. A true
// flag in the plan keeps the desktop's mode; false switches to the size beside it.
TEST(ScreenModes, FullScreenSwitchesModeOnlyWhenTheClosestIsNotTheDesktops) {
  const PixelSize desktop{1920, 1080};
  EXPECT_EQ(host::planFullScreen(PixelSize{1920, 1080}, desktop), (host::FullScreenPlan{true, desktop}));
  EXPECT_EQ(host::planFullScreen(PixelSize{1280, 720}, desktop), (host::FullScreenPlan{false, {1280, 720}}));
  // No mode is that large (3840 x 2160 asked): the desktop's own, the picture scaled to it.
  EXPECT_EQ(host::planFullScreen(std::nullopt, desktop), (host::FullScreenPlan{true, desktop}));
}

// The frame is taken off the usable area before fitting. With 1280 x 720 usable and a 2 x 30
// frame, 1278 x 690 is left; the height allows 76 whole units of 16 x 9, which gives 1216 x 684.
TEST(ScreenModes, AWindowTooLargeForTheDesktopShrinksToTheLargest16By9ThatFits) {
  const PixelSize smallest{384, 216};
  struct Case {
    const char* name;
    PixelSize request, usable, frame;
    host::WindowFit fit;
  } cases[] = {
      {"fits as asked", {1280, 720}, {1920, 1040}, {2, 30}, {{1280, 720}, false}},
      {"4K on a 1280 x 720 screen without a frame", {3840, 2160}, {1280, 720}, {0, 0}, {{1280, 720}, true}},
      {"the title bar pushes it past the edge", {1280, 720}, {1280, 720}, {2, 30}, {{1216, 684}, true}},
      {"a panel takes part of the height", {1920, 1080}, {1920, 1040}, {0, 24}, {{1792, 1008}, true}},
      {"a narrow desktop", {1366, 768}, {1024, 768}, {0, 0}, {{1024, 576}, true}},
      {"never below the smallest window", {800, 450}, {300, 200}, {0, 0}, {smallest, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const host::WindowFit got = host::fitWindowed(c.request, c.usable, c.frame, smallest);
    EXPECT_EQ(got, c.fit) << host::sizeText(got.size);
    if (got.reduced && !(got.size == smallest)) {
      // Multiplying crosswise avoids rounding: 1216 x 9 and 684 x 16 are both 10944, and a size
      // one pixel off would fail.
      EXPECT_EQ(got.size.width * 9, got.size.height * 16);
    }
  }
}

TEST(ScreenModes, WithoutAWindowTheStartRowHoldsAtOnce) {
  // The display mode is static state that outlives this test, so it is saved here and put back
  // below.
  const host::DisplayMode saved = host::Display::current();
  host::Display::setStartModes(kRows, 2, true);
  EXPECT_EQ(host::Display::startRow(), 2);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{1920, 1080, true}));
  EXPECT_EQ(host::Display::picture(), (host::ScreenRect{0, 0, 1920, 1080}));
  // The saved mode goes back last, because setStartModes can itself change the current mode, as
  // the checks above show.
  host::Display::setStartModes({}, 0, false);
  host::Display::setCurrent(saved);
}

}  // namespace
