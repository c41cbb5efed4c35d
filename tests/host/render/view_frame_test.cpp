// Where the picture lies in the window: a whole factor of 2 or more, letterboxed; below that
// the largest 16:9 rectangle, sharp-bilinear.
#include "host/render/view_frame.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewFrame, ThePictureAtEveryWindowSize) {
  struct Case {
    int w, h;
    int scale;
    bool smooth;
    host::ScreenRect picture;  // window pixels from the lower-left corner
  } cases[] = {
      {700, 600, 2, true, {0, 103, 700, 394}},      // no whole factor of 2: fills the width
      {720, 405, 2, true, {0, 0, 720, 405}},        // exactly 16:9, 1.875 times the view
      {1000, 700, 2, false, {116, 134, 768, 432}},  // twice, letterboxed
      {1280, 720, 3, false, {64, 36, 1152, 648}},   // three times, bars all round
      {1920, 1080, 5, false, {0, 0, 1920, 1080}},   // five times: no bars
      {3840, 2160, 10, false, {0, 0, 3840, 2160}},
      {384, 216, 1, false, {0, 0, 384, 216}},       // the view itself needs no smoothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    const host::ViewFrame f = host::ViewFrame::fit(c.w, c.h, c.w, c.h);
    EXPECT_EQ(f.scale, c.scale);
    EXPECT_EQ(f.smooth, c.smooth);
    EXPECT_EQ(f.picture(), c.picture);
    // Never past the window, and never tiny in it: it fills the width or the height, or
    // a whole factor of 2 or more holds it.
    EXPECT_LE(f.width, c.w);
    EXPECT_LE(f.height, c.h);
    EXPECT_TRUE(f.width == c.w || f.height == c.h || f.scale >= host::ViewFrame::kSmallestWholeScale);
  }
  // On a high-density screen the picture is placed in output pixels and reported in window pixels.
  EXPECT_EQ(host::ViewFrame::fit(2560, 1440, 1280, 720).picture(), (host::ScreenRect{64, 36, 1152, 648}));
}

}  // namespace
