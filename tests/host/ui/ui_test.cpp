// UI layout under anchors and canvas scaling, bar fill, button clicks by pointer and by
// keyboard focus, and what the drawer hands to the window.
#include <gtest/gtest.h>

#include <string>

#include "host/display.h"
#include "host/input.h"
#include "host/render/camera.h"
#include "host/render/scene_drawer.h"
#include "host/render/text_mesh.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_panel.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_text.h"
#include "support/game_fixture.h"
#include "support/held.h"

namespace {

using host::UiBox;
using host::Vec2;

class UiTest : public GameFixture {
 protected:
  UiTest() : savedMode_(host::Display::current()) {
    content->addDataText("sprites/ui.json", R"({"palette": {"w": "#ffffff", "k": "#000000"},
      "sprites": {"bar": {"rows": ["wwwk", "wwwk"]}}})", errors);
    finish();
    lib.load(*content, errors);
    makeWorld();
    host::UiFocus::current().reset();
    setWindow(1280, 720);
    canvas = world->createObject("Canvas");
    canvas->addComponent<host::Canvas>();
  }
  ~UiTest() override {
    host::UiFocus::current().reset();
    host::Display::setCurrent(savedMode_);
  }
  // A window whose picture the back-end laid out over all of it (a reference pixel is then a
  // window pixel at 1280 x 720), or where ViewFrame places it.
  static void setWindow(int w, int h) { host::Display::setCurrent({w, h, false}, {0, 0, float(w), float(h)}); }
  static void setPlacedWindow(int w, int h) { host::Display::setCurrent({w, h, false}); }

  // A child of parent with a rectangle; centre-anchored unless told otherwise.
  host::SceneObject* rectObject(const char* name, host::SceneObject* parent, Vec2 pos, Vec2 size,
                                Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}) {
    host::SceneObject* o = world->createObject(name, parent->handle());
    auto* r = o->addComponent<host::UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return o;
  }
  // A 200 x 60 button at pos (reference pixels from the centre) that counts its clicks.
  host::UiButton* button(const char* name, Vec2 pos, int* clicks) {
    host::SceneObject* o = rectObject(name, canvas, pos, {200, 60});
    o->addComponent<host::UiImage>();
    auto* b = o->addComponent<host::UiButton>();
    b->onClick.push_back([clicks] { ++*clicks; });
    return b;
  }
  UiBox boxOf(const host::SceneObject* o) {
    auto p = host::placeUi(*o, host::Display::currentScreenWidth(), host::Display::currentScreenHeight());
    EXPECT_TRUE(p.has_value());
    return p ? p->box : UiBox{};
  }
  void frameWith(const std::function<void(host::Input&)>& f) {
    f(world->input());
    runFrames(1);
  }
  void pointer(const char* control, Vec2 p, bool down) {
    const std::string base = std::string(control) == "<Mouse>/leftButton" ? "<Mouse>/position" : "<Touchscreen>/position";
    frameWith([&](host::Input& in) {
      in.setValue(base + "/x", p.x);
      in.setValue(base + "/y", p.y);
      if (down) in.press(control);
      else in.release(control);
    });
  }
  void tap(const char* key) {
    frameWith([&](host::Input& in) { in.press(key); });
    frameWith([&](host::Input& in) { in.release(key); });
  }
  host::SceneObject* selected() { return host::UiFocus::current().selected(); }

  host::SpriteLibrary lib;
  Held<host::SceneObject> canvas;

 private:
  host::DisplayMode savedMode_;
};

TEST_F(UiTest, RectanglesFollowAnchorsAndTheCanvasScale) {
  host::SceneObject* corner = rectObject("Corner", canvas, {20, -10}, {100, 40}, {0, 1}, {0, 1});
  corner->getComponent<host::UiRect>()->pivot = {0, 1};
  host::SceneObject* bar = rectObject("Bar", canvas, {0, 0}, {-40, 50}, {0, 0}, {1, 0});
  bar->getComponent<host::UiRect>()->pivot = {0.5f, 0};
  host::SceneObject* inner = rectObject("Inner", bar, {0, 0}, {0, 0}, {0.5f, 0}, {1, 1});
  struct Case {
    int w, h;
    bool wholeWindow;  // the picture covers the window
    UiBox corner, bar, inner;
  } cases[] = {
      // The reference size: one window pixel a reference pixel.
      {1280, 720, true, {20, 670, 100, 40}, {20, 0, 1240, 50}, {640, 0, 620, 50}},
      // Twice as wide as high: the height rules (scale 1.5) and the canvas is wider.
      {2160, 1080, true, {30, 1005, 150, 60}, {30, 0, 2100, 75}, {1080, 0, 1050, 75}},
      // On the picture: 1152 x 648 at (64, 36), scale 0.9; 1920 x 1080 at (120, 0), scale 1.5.
      {1280, 720, false, {82, 639, 90, 36}, {82, 36, 1116, 45}, {640, 36, 558, 45}},
      {2160, 1080, false, {150, 1005, 150, 60}, {150, 0, 1860, 75}, {1080, 0, 930, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << (c.wholeWindow ? " whole window" : " picture"));
    if (c.wholeWindow) setWindow(c.w, c.h);
    else setPlacedWindow(c.w, c.h);
    EXPECT_EQ(boxOf(corner), c.corner);
    EXPECT_EQ(boxOf(bar), c.bar);
    EXPECT_EQ(boxOf(inner), c.inner);
  }
  EXPECT_FALSE(host::placeUi(*world->createObject("Loose"), 1280, 720).has_value());
  // A scaled object grows about its pivot, and its children with it.
  setWindow(1280, 720);
  bar->setLocalScale({1, 2, 1});
  EXPECT_EQ(boxOf(bar), (UiBox{20, 0, 1240, 100}));
  EXPECT_EQ(boxOf(inner), (UiBox{640, 0, 620, 100}));
}

TEST_F(UiTest, DrawListGetsImagesFillAndTexts) {
  setWindow(640, 360);  // half the reference size
  host::SceneObject* o = rectObject("Health", canvas, {0, 0}, {400, 40});
  auto* img = o->addComponent<host::UiImage>();
  img->sprite = "ui/bar";
  img->color = {1, 0, 0, 1};
  auto* text = o->addComponent<host::UiText>();
  text->text = "3/5";
  text->fontSize = 30;
  text->alignment = "left";
  host::SceneObject* plain = rectObject("Back", canvas, {0, 100}, {100, 100});
  plain->addComponent<host::UiImage>()->setEnabled(false);

  host::SceneDrawer drawer(lib);
  host::DrawList list;
  struct Case {
    float fill;
    size_t quads;
    float w, sourceWidth;
  } cases[] = {{1, 1, 200, 1}, {0.6f, 1, 120, 0.6f}, {0, 0, 0, 0}, {1.5f, 1, 200, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    img->fillAmount = c.fill;
    drawer.build(*world, list);
    ASSERT_EQ(list.ui.size(), c.quads);
    if (!c.quads) continue;
    const host::UiQuad& q = list.ui[0];
    EXPECT_EQ(q.sprite, lib.find("ui/bar"));
    EXPECT_FLOAT_EQ(q.x, 220);
    EXPECT_FLOAT_EQ(q.y, 170);
    EXPECT_FLOAT_EQ(q.w, c.w);
    EXPECT_FLOAT_EQ(q.h, 20);
    EXPECT_FLOAT_EQ(q.sourceWidth, c.sourceWidth);
    EXPECT_EQ(q.color, (host::Rgba8{255, 0, 0, 255}));
  }
  EXPECT_TRUE(list.text.empty()) << "UI texts are not world texts";
  ASSERT_EQ(list.uiText.size(), 1u);
  EXPECT_EQ(list.uiText[0].afterImages, 1u) << "after the image of its own object";
  const host::TextItem& t = list.uiText[0].text;
  EXPECT_TRUE(t.screenSpace);
  EXPECT_EQ(t.text, "3/5");
  EXPECT_EQ(t.anchor, host::TextAnchor::Left);
  EXPECT_FLOAT_EQ(t.x, 220);
  EXPECT_FLOAT_EQ(t.y, 180);
  EXPECT_FLOAT_EQ(t.lineHeight, 15);

  // An inactive canvas draws nothing; a plain image is a coloured rectangle.
  plain->getComponent<host::UiImage>()->setEnabled(true);
  drawer.build(*world, list);
  ASSERT_EQ(list.ui.size(), 2u);
  EXPECT_EQ(list.ui[1].sprite, -1);
  canvas->setActive(false);
  drawer.build(*world, list);
  EXPECT_TRUE(list.ui.empty());
  EXPECT_TRUE(list.uiText.empty());
}

// A text belongs to its panel's layer: a panel of a later canvas (the map, the options)
// covers the tips box's text, and within one canvas a later image (a tips box) covers an
// earlier text (a tip). The world's texts stay under the whole UI.
TEST_F(UiTest, TextsDrawInTheirPanelsPlace) {
  auto image = [&](const char* name, host::SceneObject* parent, float red) {
    host::SceneObject* o = rectObject(name, parent, {0, 0}, {300, 100});
    o->addComponent<host::UiImage>()->color = {red, 0, 0, 1};
    return o;
  };
  auto text = [&](const char* name, host::SceneObject* parent, const char* words) {
    host::SceneObject* o = rectObject(name, parent, {0, 0}, {300, 100});
    o->addComponent<host::UiText>()->text = words;
    return o;
  };
  // The HUD canvas: a tip, then the tips box with its text.
  text("Tip", canvas, "no money");
  host::SceneObject* box = image("TipsBox", canvas, 0.2f);
  text("TipsText", box, "sword");
  // The map on a canvas of a higher sort order, made before the HUD's canvas draws, with a
  // legend on its panel; and a canvas of a lower order, made last, under everything.
  host::SceneObject* mapCanvas = world->createObject("MapCanvas");
  mapCanvas->addComponent<host::Canvas>()->sortOrder = 10;
  host::SceneObject* map = image("Map", mapCanvas, 0.6f);
  text("Legend", map, "shop");
  host::SceneObject* back = world->createObject("Back");
  back->addComponent<host::Canvas>()->sortOrder = -1;
  text("BackText", image("BackImage", back, 1.0f), "back");
  host::SceneObject* sign = world->createObject("Sign");
  sign->addComponent<host::TextMesh>()->text = "world";

  host::SceneDrawer drawer(lib);
  host::DrawList list;
  drawer.build(*world, list);
  std::vector<std::string> order;
  host::forEachUiRun(
      list,
      [&](const host::UiQuad* q, size_t n) {
        for (size_t i = 0; i < n; ++i) order.push_back("image " + std::to_string(q[i].color.r));
      },
      [&](const host::TextItem& t) { order.push_back(t.text); });
  EXPECT_EQ(order, (std::vector<std::string>{"image 255", "back", "no money", "image 51", "sword", "image 153", "shop"}));
  ASSERT_EQ(list.text.size(), 1u);
  EXPECT_EQ(list.text[0].text, "world");

  // A panel that goes away takes its texts with it; the rest keep their order.
  map->setActive(false);
  drawer.build(*world, list);
  order.clear();
  host::forEachUiRun(
      list, [&](const host::UiQuad*, size_t n) { order.insert(order.end(), n, "image"); },
      [&](const host::TextItem& t) { order.push_back(t.text); });
  EXPECT_EQ(order, (std::vector<std::string>{"image", "back", "no money", "image", "sword"}));
}

TEST_F(UiTest, PointerClicksWhenReleasedInsideOnly) {
  int clicks = 0;
  host::UiButton* b = button("Play", {0, 0}, &clicks);  // window 540..740 x 330..390
  struct Case {
    const char* control;
    Vec2 press, release;
    int clicks;
  } cases[] = {
      {"<Mouse>/leftButton", {600, 350}, {700, 380}, 1},
      {"<Mouse>/leftButton", {600, 350}, {900, 350}, 0},  // dragged off before the release
      {"<Mouse>/leftButton", {100, 100}, {600, 350}, 0},  // pressed outside
      {"<Touchscreen>/press", {640, 360}, {650, 370}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.release.x));
    clicks = 0;
    pointer(c.control, c.press, true);
    pointer(c.control, c.release, false);
    EXPECT_EQ(clicks, c.clicks);
  }
  // A press on the button selects it and shows the pressed colour.
  pointer("<Mouse>/leftButton", {600, 350}, true);
  EXPECT_EQ(selected(), &b->object());
  EXPECT_EQ(b->object().getComponent<host::UiImage>()->tint, host::Color::fromList(b->pressedColor));
  pointer("<Mouse>/leftButton", {600, 350}, false);
  b->interactable = false;
  clicks = 0;
  pointer("<Mouse>/leftButton", {600, 350}, true);
  pointer("<Mouse>/leftButton", {600, 350}, false);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, NavigationPicksTheNearestButtonThatWayAndSubmitClicksIt) {
  int start = 0, options = 0, quit = 0, side = 0, locked = 0;
  host::UiButton* startB = button("Start", {0, 100}, &start);
  host::UiButton* optionsB = button("Options", {0, 0}, &options);
  button("Quit", {0, -100}, &quit);
  host::UiButton* sideB = button("Side", {300, -20}, &side);
  host::UiButton* lockedB = button("Locked", {-300, 0}, &locked);
  lockedB->interactable = false;

  host::UiFocus::current().select(startB->objectHandle());
  tap("<Keyboard>/downArrow");
  EXPECT_EQ(selected(), &optionsB->object());
  tap("<Keyboard>/d");
  EXPECT_EQ(selected(), &sideB->object());
  tap("<Keyboard>/leftArrow");
  EXPECT_EQ(selected(), &optionsB->object());
  tap("<Keyboard>/leftArrow");  // only the non-interactable button lies left: stay
  EXPECT_EQ(selected(), &optionsB->object());
  tap("<Gamepad>/dpad/down");
  EXPECT_EQ(selected()->name(), "Quit");
  tap("<Keyboard>/enter");
  tap("<Gamepad>/buttonSouth");
  EXPECT_EQ(quit, 2);
  EXPECT_EQ(start + options + side + locked, 0);

  // A held stick moves once, then repeats after the delay.
  host::UiFocus::current().select(startB->objectHandle());
  world->input().setValue("<Gamepad>/leftStick/y", -1);
  runFrames(3);
  EXPECT_EQ(selected(), &optionsB->object());
  runFrames(uint64_t(host::UiFocus::kRepeatDelay / host::HeadlessRunner::kFrameTime) + 1);
  EXPECT_EQ(selected()->name(), "Quit");
}

// The button under the mouse has a look of its own: it never looks like the selected one,
// so two buttons never both look selected.
TEST_F(UiTest, HoverAndFocusLookDifferent) {
  int clicks = 0;
  host::UiButton* a = button("A", {0, 100}, &clicks);
  host::UiButton* b = button("B", {0, -100}, &clicks);
  auto tint = [](host::UiButton* x) { return x->object().getComponent<host::UiImage>()->tint; };
  const host::Color normal = host::Color::fromList(a->normalColor), focus = host::Color::fromList(a->highlightedColor),
                    hover = host::Color::fromList(a->hoveredColor);
  ASSERT_NE(focus, hover);
  host::UiFocus::current().select(a->objectHandle());
  const Vec2 overB{640, 360 - 100};
  frameWith([&](host::Input& in) {
    in.setValue("<Mouse>/position/x", overB.x);
    in.setValue("<Mouse>/position/y", overB.y);
  });
  EXPECT_EQ(tint(a), focus);
  EXPECT_EQ(tint(b), hover);
  // Over the selected button the focus look wins; the other is plain again.
  frameWith([&](host::Input& in) { in.setValue("<Mouse>/position/y", 360 + 100); });
  EXPECT_EQ(tint(a), focus);
  EXPECT_EQ(tint(b), normal);
  EXPECT_EQ(clicks, 0);
}

// Buttons that come and go between frames are reached and dropped at once, and a World
// built where another was does not see the other's buttons.
TEST_F(UiTest, NavigationKnowsButtonsMadeAndRemovedLater) {
  int clicks = 0;
  host::UiButton* first = button("First", {0, 0}, &clicks);
  host::UiFocus::current().select(first->objectHandle());
  runFrames(2);
  host::UiButton* later = button("Later", {300, 0}, &clicks);
  tap("<Keyboard>/rightArrow");
  EXPECT_EQ(selected(), &later->object());
  world->destroyImmediate(later->objectHandle());
  host::UiFocus::current().select(first->objectHandle());
  tap("<Keyboard>/rightArrow");
  EXPECT_EQ(selected(), &first->object());

  makeWorld();  // very likely at the same address
  host::UiFocus::current().reset();
  canvas = world->createObject("Canvas");
  canvas->addComponent<host::Canvas>();
  host::UiButton* fresh = button("Fresh", {0, 0}, &clicks);
  runFrames(1);  // nothing selected: the first clickable button of this World takes the focus
  tap("<Keyboard>/rightArrow");
  EXPECT_EQ(selected(), &fresh->object());
}

TEST_F(UiTest, PanelsFocusTheirFirstWidgetAndTakeCancel) {
  int clicks = 0, cancels = 0;
  host::SceneObject* panel = rectObject("Options", canvas, {0, 0}, {600, 400});
  auto* p = panel->addComponent<host::UiPanel>();
  host::SceneObject* first = rectObject("Back", panel, {0, 0}, {100, 40});
  first->addComponent<host::UiButton>()->onClick.push_back([&clicks] { ++clicks; });
  p->firstSelected.handle = first->handle();
  p->onCancel = [&] { ++cancels; p->hide(); };
  p->hide();
  EXPECT_TRUE(p->callOperation("Show"));
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(selected(), first);
  tap("<Keyboard>/space");
  EXPECT_EQ(clicks, 1);
  tap("<Keyboard>/escape");
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(panel->activeInHierarchy());
  runFrames(1);
  EXPECT_EQ(selected(), nullptr);  // the focus does not stay on a hidden widget
}

TEST_F(UiTest, WorldPointsMapOntoThePicture) {
  host::SceneObject* camObj = world->createObject("Main Camera");
  camObj->setLocalPosition({10, 5, -10});
  auto* cam = camObj->addComponent<host::Camera>();
  const auto* c = canvas->getComponent<host::Canvas>();
  // The canvas lies on the picture, so the view's edges are the canvas's at every size:
  // 1280 x 720 holds the view three times (1152 x 648, bars around it), 2560 x 1440 six times,
  // 700 x 600 fills its width (700 x 394, bars above and below).
  for (const auto& [w, h] : {std::pair{1280, 720}, {2560, 1440}, {700, 600}}) {
    SCOPED_TRACE(w);
    setPlacedWindow(w, h);
    EXPECT_EQ(host::worldToCanvasPoint(*cam, *c, {10, 5, 0}, w, h), (Vec2{0, 0}));
    const Vec2 edge = host::worldToCanvasPoint(*cam, *c, {10 + host::Camera::kViewWidth / 2, 5, 0}, w, h);
    EXPECT_NEAR(edge.x, 640, 0.5);  // 700 x 394 is 16:9 to the nearest pixel
    const Vec2 top = host::worldToCanvasPoint(*cam, *c, {10, 5 + host::Camera::kViewHeight / 2, 0}, w, h);
    EXPECT_NEAR(top.y, 360, 0.5);
  }
  EXPECT_EQ(c->sizeFor(2160, 1080), (Vec2{1440, 720}));
}

}  // namespace
