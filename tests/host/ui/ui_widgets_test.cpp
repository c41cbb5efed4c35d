// The settings widgets: a toggle group keeps one on, a slider steps with left/right while
// focused and follows a dragging pointer within its ends, a drop-down opens, picks and
// cancels by keyboard and by pointer. All of them take the focus through their UiButton.
#include <gtest/gtest.h>

#include <string>

#include "host/display.h"
#include "host/input.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_dropdown.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_slider.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_toggle.h"
#include "support/game_fixture.h"
#include "support/held.h"

namespace {

using host::Vec2;

class UiWidgets : public GameFixture {
 protected:
  // At the reference size a reference pixel is a window pixel; the centre is (640, 360).
  UiWidgets() : savedMode_(host::Display::current()) {
    finish();
    makeWorld();
    host::Display::setCurrent({1280, 720, false}, {0, 0, 1280, 720});  // the picture over the whole window
    canvas = world->createObject("Canvas");
    canvas->addComponent<host::Canvas>();
  }
  ~UiWidgets() override { host::Display::setCurrent(savedMode_); }

  // A focusable widget object: rectangle, image and button.
  host::SceneObject* widget(const char* name, Vec2 pos, Vec2 size, host::SceneObject* parent = nullptr) {
    host::SceneObject* o = world->createObject(name, (parent ? parent : &canvas.alive())->handle());
    auto* r = o->addComponent<host::UiRect>();
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    o->addComponent<host::UiImage>();
    o->addComponent<host::UiButton>();
    return o;
  }
  host::UiToggle* toggle(const char* name, Vec2 pos, bool on) {
    auto* t = widget(name, pos, {150, 40})->addComponent<host::UiToggle>();
    t->group = "Language";
    t->isOn = on;
    t->onValueChanged.push_back([this, name](bool v) { changes += std::string(name) + (v ? "+" : "-") + " "; });
    return t;
  }
  void frameWith(const std::function<void(host::Input&)>& f) {
    f(world->input());
    runFrames(1);
  }
  void tap(const char* key) {
    frameWith([&](host::Input& in) { in.press(key); });
    frameWith([&](host::Input& in) { in.release(key); });
  }
  void mouse(Vec2 p, bool down) {
    frameWith([&](host::Input& in) {
      in.setValue("<Mouse>/position/x", p.x);
      in.setValue("<Mouse>/position/y", p.y);
      if (down) in.press("<Mouse>/leftButton");
      else in.release("<Mouse>/leftButton");
    });
  }
  void clickAt(Vec2 p) {
    mouse(p, true);
    mouse(p, false);
  }
  void focus(host::Component* c) { host::UiFocus::current().select(c->objectHandle()); }
  host::SceneObject* selected() { return host::UiFocus::current().selected(); }

  Held<host::SceneObject> canvas;
  std::string changes;

 private:
  host::DisplayMode savedMode_;
};

TEST_F(UiWidgets, AToggleGroupKeepsExactlyOneOn) {
  host::UiToggle* english = toggle("English", {-100, 0}, true);
  host::UiToggle* chinese = toggle("Chinese", {100, 0}, false);
  host::SceneObject* check = world->createObject("Check", chinese->objectHandle());
  chinese->graphic.handle = check->handle();
  runFrames(1);
  EXPECT_FALSE(check->activeSelf());

  clickAt({740, 360});  // Chinese, by pointer
  EXPECT_TRUE(chinese->isOn);
  EXPECT_FALSE(english->isOn);
  EXPECT_TRUE(check->activeSelf());
  EXPECT_EQ(changes, "English- Chinese+ ");

  // The one that is on stays on; submit works like a click.
  tap("<Keyboard>/enter");
  EXPECT_TRUE(chinese->isOn);
  focus(english);
  tap("<Keyboard>/enter");
  EXPECT_TRUE(english->isOn);
  EXPECT_FALSE(chinese->isOn);
  EXPECT_FALSE(check->activeSelf());

  // Without a group a toggle switches both ways.
  english->group.clear();
  tap("<Keyboard>/enter");
  EXPECT_FALSE(english->isOn);
}

TEST_F(UiWidgets, ASliderStepsWhileFocusedAndFollowsADragWithinItsEnds) {
  // 300 wide at the centre: from x 490 to 790.
  host::SceneObject* o = widget("Volume", {0, 0}, {300, 20});
  widget("Below", {0, -100}, {200, 40});
  auto* s = o->addComponent<host::UiSlider>();
  s->value = 0.5f;
  s->step = 0.25f;
  host::SceneObject* fill = world->createObject("Fill", o->handle());
  fill->addComponent<host::UiImage>();
  s->fill.handle = fill->handle();
  std::vector<float> seen;
  s->onValueChanged.push_back([&](float v) { seen.push_back(v); });
  runFrames(1);
  focus(s);

  tap("<Keyboard>/rightArrow");
  EXPECT_EQ(s->value, 0.75f);
  EXPECT_EQ(selected(), o);  // left and right belong to the slider
  EXPECT_EQ(fill->getComponent<host::UiImage>()->fillAmount, 0.75f);
  for (int i = 0; i < 4; ++i) tap("<Keyboard>/leftArrow");
  EXPECT_EQ(s->value, 0.0f);
  EXPECT_EQ(seen, (std::vector<float>{0.75f, 0.5f, 0.25f, 0}));  // no change at the end, no call
  tap("<Keyboard>/downArrow");
  EXPECT_EQ(selected()->name(), "Below");  // up and down still move the focus

  struct Case {
    float x, value;
  } cases[] = {{565, 0.25f}, {1200, 1}, {100, 0}, {790, 1}};
  mouse({640, 360}, true);
  EXPECT_NEAR(s->value, 0.5f, 1e-5);
  EXPECT_EQ(selected(), o);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    mouse({c.x, 500}, true);  // off the slider vertically: a held drag still follows
    EXPECT_NEAR(s->value, c.value, 1e-5);
  }
  mouse({565, 500}, false);
  mouse({640, 500}, false);
  EXPECT_EQ(s->value, 1.0f);  // released: the pointer moves nothing
}

class UiDropdownTest : public UiWidgets {
 protected:
  UiDropdownTest() {
    // 300 x 40 at the centre; the list opens to the right of it, rows 30 high from its top.
    host::SceneObject* o = widget("Size", {0, 0}, {300, 40});
    other = widget("Other", {0, -100}, {200, 40});
    caption = world->createObject("Caption", o->handle());
    caption->addComponent<host::UiText>();
    list = world->createObject("List", o->handle());
    auto* r = list->addComponent<host::UiRect>();
    r->anchorMin = r->anchorMax = {1, 1};
    r->pivot = {0, 1};
    r->sizeDelta = {200, 0};
    dd = o->addComponent<host::UiDropdown>();
    dd->options = {"Big", "Middle", "Small"};
    dd->value = 1;
    dd->itemHeight = 30;
    dd->captionText.handle = caption->handle();
    dd->list.handle = list->handle();
    dd->onValueChanged.push_back([this](int v) { picks.push_back(v); });
    runFrames(1);
    focus(dd);
  }
  std::string captionText() { return caption->getComponent<host::UiText>()->text; }
  // Row i's centre: the list spans x 790..990 from y 380 down.
  static Vec2 row(int i) { return {890, 380 - 15 - 30 * float(i)}; }

  Held<host::UiDropdown> dd;
  host::SceneObject *caption = nullptr, *list = nullptr, *other = nullptr;
  std::vector<int> picks;
};

TEST_F(UiDropdownTest, KeyboardOpensOnTheChosenRowMovesPicksAndCancels) {
  EXPECT_EQ(captionText(), "Middle");
  EXPECT_FALSE(dd->expanded());
  ASSERT_EQ(dd->items().size(), 3u);

  tap("<Keyboard>/enter");
  EXPECT_TRUE(dd->expanded());
  EXPECT_EQ(selected(), dd->items()[1].get());
  tap("<Keyboard>/downArrow");
  EXPECT_EQ(selected(), dd->items()[2].get());
  tap("<Keyboard>/enter");
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value, 2);
  EXPECT_EQ(captionText(), "Small");
  EXPECT_EQ(selected(), &dd->object());

  // Cancel closes without a change, the focus back on the drop-down.
  tap("<Keyboard>/enter");
  tap("<Keyboard>/upArrow");
  tap("<Keyboard>/escape");
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value, 2);
  EXPECT_EQ(selected(), &dd->object());
  EXPECT_EQ(picks, std::vector<int>{2});

  // Picking the chosen row again is no change.
  tap("<Keyboard>/enter");
  tap("<Keyboard>/enter");
  EXPECT_EQ(picks, std::vector<int>{2});
}

TEST_F(UiDropdownTest, PointerOpensPicksAndAFocusLeavingTheListClosesIt) {
  clickAt({640, 360});
  ASSERT_TRUE(dd->expanded());
  clickAt(row(0));
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value, 0);
  EXPECT_EQ(captionText(), "Big");

  clickAt({640, 360});
  ASSERT_TRUE(dd->expanded());
  clickAt({640, 260});  // another button takes the focus
  EXPECT_EQ(selected(), other);
  runFrames(1);
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value, 0);
  EXPECT_EQ(picks, std::vector<int>{0});
}

}  // namespace
