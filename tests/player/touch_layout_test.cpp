// The touch layout of a real level, played with fingers through TouchInput (the path the
// window back-end's finger events take): MyButtonVek's click, long press and double click,
// the buttons' places at three window sizes, when the layout shows, the stick laid over a
// pad's stick, and a jump and an air jump from two quick taps.
#include <gtest/gtest.h>

#include <cmath>

#include "host/display.h"
#include "host/render/animator.h"
#include "host/render/camera.h"
#include "host/ui/ui_image.h"
#include "host/rigidbody.h"
#include "host/ui/canvas.h"
#include "host/input.h"
#include "host/touch_input.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_rect.h"
#include "host/world.h"
#include "player/my_button_vek.h"
#include "player/player_controller.h"
#include "player/touch_layout.h"
#include "rooms/overview_map.h"
#include "run/game_controller.h"
#include "support/held.h"
#include "support/real_level.h"

namespace {

using host::Vec2;

class TouchLayoutTest : public RealLevel {
 protected:
  TouchLayoutTest() : saved_(host::Display::current()) {
    host::UiFocus::current().reset();
    setWindow(1280, 720);
    load(2, 3);
  }
  ~TouchLayoutTest() override {
    host::UiFocus::current().reset();
    host::Display::setCurrent(saved_);
  }
  static void setWindow(int w, int h) { host::Display::setCurrent({w, h, false}, {0, 0, float(w), float(h)}); }
  host::Input& in() { return world->input(); }
  host::SceneObject* find(const char* path) { return world->findByName("TouchControls")->findPath(path); }
  host::UiBox boxOf(const char* path) {
    auto p = host::placeUi(*find(path), host::Display::currentScreenWidth(), host::Display::currentScreenHeight());
    EXPECT_TRUE(p.has_value()) << path;
    return p ? p->box : host::UiBox{};
  }
  Vec2 centreOf(const char* path) { return boxOf(path).centre(); }
  double now() const { return world->time().unscaledTime; }
  void down(int finger, Vec2 at) { touches.down(finger, at, now(), in()); }
  void up(int finger, Vec2 at) { touches.up(finger, at, in()); }
  // Brings the layout up with a touch in the middle of the screen.
  void showLayout() {
    down(9, {640, 500});
    runFrames(1);
    up(9, {640, 500});
    runFrames(1);
    ASSERT_TRUE(find("Buttons")->activeInHierarchy());
  }

  host::DisplayMode saved_;
  host::TouchInput touches;
};

TEST_F(TouchLayoutTest, ShowsOnATouchHidesOnAKeyOrAPadAndComesBack) {
  EXPECT_FALSE(find("Buttons")->activeInHierarchy());
  EXPECT_FALSE(find("Joystick")->activeInHierarchy());
  showLayout();
  EXPECT_TRUE(find("Joystick")->activeInHierarchy());
  in().press("<Keyboard>/d");
  runFrames(1);
  EXPECT_FALSE(find("Buttons")->activeInHierarchy());
  showLayout();
  in().setValue("<Gamepad>/buttonSouth", 1);
  runFrames(1);
  EXPECT_FALSE(find("Buttons")->activeInHierarchy());
  showLayout();
  in().setValue("<XInputController>/leftStick/x", 0.4f);  // a pad's stick out of its dead zone
  runFrames(1);
  EXPECT_FALSE(find("Buttons")->activeInHierarchy());
  // A mouse moving about is no reason to hide it; input switched off (paused, dead) is.
  showLayout();
  GameController::isInputEnabled = false;
  runFrames(1);
  EXPECT_FALSE(find("Buttons")->activeInHierarchy());
  GameController::isInputEnabled = true;
  runFrames(1);
  EXPECT_TRUE(find("Buttons")->activeInHierarchy());
}

TEST_F(TouchLayoutTest, ButtonsKeepTheirSizeAndPlaceOnTheScreenAtEveryWindowSize) {
  // The layout's canvas is the world's 384 x 216 pixels laid on the picture: the jump
  // button is 38 across, its centre 30 in from the picture's right and 30 up from its
  // bottom; the stick's centre 41, 41 from the lower-left corner. At 1280 x 720 the picture
  // is the world at 3 times with bars around it, at the two larger sizes it fills the window.
  struct Size {
    int w, h;
    host::ScreenRect picture;
  };
  for (const Size& size : {Size{1280, 720, {64, 36, 1152, 648}}, Size{1920, 1080, {0, 0, 1920, 1080}},
                           Size{2560, 1440, {0, 0, 2560, 1440}}}) {
    const int w = size.w, h = size.h;
    const host::ScreenRect pic = size.picture;
    SCOPED_TRACE(w);
    host::Display::setCurrent({w, h, false}, pic);
    const float k = pic.w / 384;
    const host::UiBox jump = boxOf("Buttons/Jump");
    EXPECT_FLOAT_EQ(jump.w, 38 * k);
    EXPECT_FLOAT_EQ(pic.x + pic.w - jump.centre().x, 30 * k);
    EXPECT_FLOAT_EQ(jump.centre().y - pic.y, 30 * k);
    // Whole pixels of the world: the rings' pixels fall on the world's.
    const float across = (jump.x - pic.x) / k, up = (jump.y - pic.y) / k;
    EXPECT_NEAR(across, std::round(across), 1e-3);
    EXPECT_NEAR(up, std::round(up), 1e-3);
    const Vec2 stick = centreOf("Joystick");
    EXPECT_FLOAT_EQ(stick.x - pic.x, 41 * k);
    EXPECT_FLOAT_EQ(stick.y - pic.y, 41 * k);
    // No two buttons overlap, and every one is on the screen.
    const char* names[] = {"Jump", "Attack", "Item", "Shield", "Bomb", "UseKey", "Map", "Pause"};
    for (const char* a : names) {
      const host::UiBox b = boxOf((std::string("Buttons/") + a).c_str());
      EXPECT_TRUE(b.x >= pic.x && b.y >= pic.y && b.x + b.w <= pic.x + pic.w && b.y + b.h <= pic.y + pic.h) << a;
      for (const char* c : names) {
        if (a == c) continue;
        const host::UiBox o = boxOf((std::string("Buttons/") + c).c_str());
        const Vec2 d = b.centre() - o.centre();
        EXPECT_GT(std::sqrt(host::sqrMagnitude(d)), (b.w + o.w) / 2) << a << " and " << c;
      }
    }
  }
}

TEST_F(TouchLayoutTest, APartWithThePlayerBehindItFadesAndComesBackAsHeLeaves) {
  showLayout();
  auto* layout = world->findByName("TouchControls")->getComponent<TouchLayout>();
  host::SceneObject* stick = find("Joystick");
  host::SceneObject* jump = find("Buttons/Jump");
  auto* base = stick->getComponent<host::UiImage>();
  auto* knob = find("Joystick/Knob")->getComponent<host::UiImage>();
  const float baseAlpha = base->colorValue().a, knobAlpha = knob->colorValue().a;
  const host::Camera* camera = host::Camera::main(*world);
  ASSERT_NE(camera, nullptr);
  // The world point under a point of the window.
  auto under = [&](Vec2 screen) {
    const host::UiBox pic = host::pictureBox(1280, 720);
    return camera->viewportToWorldPoint({(screen.x - pic.x) / pic.w, (screen.y - pic.y) / pic.h, 0});
  };
  // The player put under a point of the window for so many frames (the camera still moves).
  auto standUnder = [&](Vec2 screen, int frames) {
    for (int i = 0; i < frames; ++i) {
      player->setPosition(under(screen));
      runFrames(1);
    }
  };
  world->time().timeScale = 0;  // the player stays where he is put; the fade runs in real time
  standUnder(centreOf("Joystick"), 1);
  EXPECT_LT(layout->partAlpha(*stick), 1);  // on its way
  EXPECT_GT(layout->partAlpha(*stick), layout->behindAlpha);
  standUnder(centreOf("Joystick"), 12);
  EXPECT_FLOAT_EQ(layout->partAlpha(*stick), layout->behindAlpha);
  EXPECT_FLOAT_EQ(base->colorValue().a, baseAlpha * layout->behindAlpha);
  EXPECT_FLOAT_EQ(knob->colorValue().a, knobAlpha * layout->behindAlpha);  // the knob goes with it
  EXPECT_FLOAT_EQ(layout->partAlpha(*jump), 1);                          // nothing behind the others
  standUnder({640, 400}, 12);
  EXPECT_FLOAT_EQ(layout->partAlpha(*stick), 1);
  EXPECT_FLOAT_EQ(base->colorValue().a, baseAlpha);
  EXPECT_FLOAT_EQ(knob->colorValue().a, knobAlpha);
  standUnder(centreOf("Buttons/Jump"), 12);
  EXPECT_FLOAT_EQ(layout->partAlpha(*jump), layout->behindAlpha);
  EXPECT_FLOAT_EQ(layout->partAlpha(*stick), 1);
}

TEST_F(TouchLayoutTest, TwoQuickTapsOnJumpGiveTheJumpAndTheAirJump) {
  showLayout();
  auto* pc = player->getComponent<PlayerController>();
  runFrames(30);  // standing
  ASSERT_TRUE(pc->grounded);
  const Vec2 jump = centreOf("Buttons/Jump");
  down(1, jump);
  runFrames(1);  // acts on the press, before any release
  EXPECT_TRUE(pc->canDoubleJump);
  EXPECT_GT(player->getComponent<host::Rigidbody>()->velocity.y, 0);
  up(1, jump);
  runFrames(6);
  down(1, jump);  // the second tap of a double tap: the air jump
  up(1, jump);    // press and release in one frame still press once
  runFrames(1);
  EXPECT_FALSE(pc->canDoubleJump);
  EXPECT_TRUE(pc->isDoubleJumping || player->getComponent<host::Animator>()->getBool("DoubleJump"));
}

TEST_F(TouchLayoutTest, MapButtonClickTogglesALongPressPeeksUntilTheFingerLifts) {
  showLayout();
  auto maps = all<OverviewMap>();
  ASSERT_EQ(maps.size(), 1u);
  OverviewMap* map = maps[0];
  const Vec2 at = centreOf("Buttons/Map");
  // A long press: open while held, closed a few frames after the finger lifts.
  down(1, at);
  runFrames(45);
  EXPECT_TRUE(map->isMapOpen);
  runFrames(30);
  EXPECT_TRUE(map->isMapOpen);
  up(1, at);
  runFrames(4);
  EXPECT_FALSE(map->isMapOpen);
  runFrames(60);
  // Lifted in the very frame the long press fires (the down's frame and 37 more): the peek
  // had no frame to show, and no click follows a long press.
  down(1, at);
  runFrames(37);
  up(1, at);
  for (int i = 0; i < 10; ++i) {
    runFrames(1);
    EXPECT_FALSE(map->isMapOpen) << i;
  }
  runFrames(60);
  // A tap opens it and leaves it open; another closes it.
  down(1, at);
  runFrames(2);
  up(1, at);
  runFrames(3);
  EXPECT_TRUE(map->isMapOpen);
  runFrames(60);
  down(1, at);
  runFrames(2);
  up(1, at);
  runFrames(3);
  EXPECT_FALSE(map->isMapOpen);
}

TEST_F(TouchLayoutTest, TheStickHeldWithOneFingerWhileAnotherPressesAButton) {
  showLayout();
  auto* pc = player->getComponent<PlayerController>();
  const Vec2 stick = centreOf("Joystick");
  down(1, stick);
  runFrames(1);
  touches.move(1, stick + Vec2{60, 0}, in());
  runFrames(1);  // the value reaches Move in the frame the finger moves
  EXPECT_GT(pc->move.x, 0.5f);
  down(2, centreOf("Buttons/Attack"));
  runFrames(1);
  EXPECT_GT(pc->move.x, 0.5f);  // still held
  up(1, stick);
  up(2, centreOf("Buttons/Attack"));
  runFrames(1);
  EXPECT_EQ(pc->move.x, 0);
}

TEST(ScreenStick, LaysOverThePadsStickAndNeverWritesOverIt) {
  host::Input in;
  in.setValue("<Gamepad>/leftStick/x", 0.8f);
  in.setScreenStick({0.3f, 0});
  EXPECT_FLOAT_EQ(in.value("<Gamepad>/leftStick/x"), 0.8f);  // the pad is pushed farther
  in.setScreenStick({0, -1});
  EXPECT_FLOAT_EQ(in.value("<Gamepad>/leftStick/x"), 0);
  EXPECT_FLOAT_EQ(in.value("<Gamepad>/leftStick/down"), 1);
  in.releaseScreenStick();
  EXPECT_FLOAT_EQ(in.value("<Gamepad>/leftStick/x"), 0.8f);  // let go: the pad reads as it is
  EXPECT_EQ(in.lastPressDevice(), "Gamepad");
}

TEST(TouchInputClicks, CountsWithinTheIntervalAndRadiusAndTakesASlotAFinger) {
  host::Input in;
  host::TouchInput t;
  EXPECT_EQ(t.down(7, {100, 100}, 1.0, in), 0);  // the first finger is the primary touch
  EXPECT_EQ(in.clickCount("<Touchscreen>/press"), 1);
  EXPECT_EQ(t.down(8, {600, 100}, 1.1, in), 1);  // a second finger: touch1, far off, a new count
  EXPECT_EQ(in.clickCount("<Touchscreen>/touch1/press"), 1);
  t.up(7, {100, 100}, in);
  EXPECT_EQ(t.down(7, {610, 110}, 1.3, in), 0);  // near the last touch, within 0.5 s
  EXPECT_EQ(in.clickCount("<Touchscreen>/press"), 2);
  t.up(7, {610, 110}, in);
  t.down(7, {610, 110}, 2.0, in);  // too late
  EXPECT_EQ(in.clickCount("<Touchscreen>/press"), 1);
  EXPECT_TRUE(in.touchInUse());
}

// MyButtonVek on a canvas of its own, pressed by a finger.
class MyButtonVekTest : public GameFixture {
 protected:
  MyButtonVekTest() : saved_(host::Display::current()) {
    finish();
    makeWorld();
    host::UiFocus::current().reset();
    host::Display::setCurrent({1280, 720, false}, {0, 0, 1280, 720});
    host::SceneObject* canvas = world->createObject("Canvas");
    canvas->addComponent<host::Canvas>();
    host::SceneObject* o = world->createObject("Button", canvas->handle());
    o->addComponent<host::UiRect>()->sizeDelta = {200, 100};
    b = o->addComponent<VekTools::MyButtonVek>();
    b->onClick().AddListener([this] { ++clicks; });
    b->onLongPress().AddListener([this] { ++longPresses; });
    b->OnDoubleClick().AddListener([this] { ++doubles; });
    runFrames(1);
  }
  ~MyButtonVekTest() override {
    host::UiFocus::current().reset();
    host::Display::setCurrent(saved_);
  }
  // Holds a finger on the button for so many frames of 1/60 s, then lifts it there or at `off`.
  void hold(int frames, Vec2 liftAt = {640, 360}) {
    touches.down(0, {640, 360}, world->time().unscaledTime, world->input());
    runFrames(uint64_t(frames));
    touches.move(0, liftAt, world->input());
    runFrames(1);
    touches.up(0, liftAt, world->input());
    runFrames(1);
  }
  host::DisplayMode saved_;
  host::TouchInput touches;
  Held<VekTools::MyButtonVek> b;
  int clicks = 0, longPresses = 0, doubles = 0;
};

TEST_F(MyButtonVekTest, APressOfUnderTheThresholdClicksOneOverItIsALongPressOnly) {
  hold(34);  // up 0.583 s after the down: a click
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(longPresses, 0);
  runFrames(60);  // out of the double-click interval
  clicks = 0;
  touches.down(0, {640, 360}, world->time().unscaledTime, world->input());
  runFrames(37);  // the frame of the down and 36 more: exactly 0.6 s, not yet
  EXPECT_EQ(longPresses, 0);
  runFrames(1);  // the first frame past 0.6 s: the long press fires while still held
  EXPECT_EQ(longPresses, 1);
  runFrames(30);
  touches.up(0, {640, 360}, world->input());
  runFrames(1);
  EXPECT_EQ(longPresses, 1);  // once
  EXPECT_EQ(clicks, 0);       // and the release clicks nothing
}

TEST_F(MyButtonVekTest, AReleaseInTheFrameThatPassesTheThresholdEndsALongPress) {
  // The press lasts from the frame its down is seen to the frame its up is seen, in game
  // time. A release seen in the first frame past 0.6 s ends a long press (fired before the
  // release is taken), not a click.
  struct Case {
    double frameTime;
    int frames;  // from the frame of the down to the frame of the up
    bool longPress;
  };
  const Case cases[] = {
      {0.01, 59, false},       // 0.59 s
      {0.01, 61, true},        // 0.61 s
      {1.0 / 60, 36, false},   // exactly 0.6 s
      {1.0 / 60, 37, true},    // the first frame past
      {1.0 / 30, 18, false},   // exactly 0.6 s at 30 frames a second
      {1.0 / 30, 19, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frameTime << " s");
    runFrames(60);  // out of the double-click interval
    clicks = longPresses = doubles = 0;
    touches.down(0, {640, 360}, world->time().unscaledTime, world->input());
    world->frame(c.frameTime);
    for (int i = 1; i < c.frames; ++i) world->frame(c.frameTime);
    touches.up(0, {640, 360}, world->input());
    world->frame(c.frameTime);
    EXPECT_EQ(longPresses, c.longPress ? 1 : 0);
    EXPECT_EQ(clicks, c.longPress ? 0 : 1);
    EXPECT_EQ(doubles, 0);
  }
}

TEST_F(MyButtonVekTest, GameTimeStandingStillFiresNoLongPress) {
  world->time().timeScale = 0;
  touches.down(0, {640, 360}, world->time().unscaledTime, world->input());
  runFrames(120);
  EXPECT_EQ(longPresses, 0);
  world->time().timeScale = 1;
  runFrames(36);  // 0.6 s of game time since the down
  EXPECT_EQ(longPresses, 0);
  runFrames(1);
  EXPECT_EQ(longPresses, 1);
}

TEST_F(MyButtonVekTest, ClickCountsAndSlidingOff) {
  hold(2);
  hold(2);  // within the interval: the double click
  hold(2);  // a third: nothing
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubles, 1);
  runFrames(60);
  clicks = doubles = 0;
  touches.down(0, {640, 360}, world->time().unscaledTime, world->input());
  runFrames(5);
  touches.move(0, {1100, 360}, world->input());  // slid off before 0.6 s and held on
  runFrames(50);
  touches.up(0, {1100, 360}, world->input());
  runFrames(1);  // no long press, no click
  EXPECT_EQ(longPresses, 0);
  EXPECT_EQ(clicks, 0);
  // A submit on a button that is not interactable does nothing and shows no pressed look.
  b->interactable = false;
  b->OnSubmit();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->submitPressed());
  b->interactable = true;
  b->OnSubmit();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b->submitPressed());
  runFrames(10);
  EXPECT_FALSE(b->submitPressed());
}

}  // namespace
