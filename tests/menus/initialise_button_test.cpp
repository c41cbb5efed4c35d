// The focus keeper: when nothing is focused, the last focused widget gets the focus back.
#include "menus/initialise_button.h"

#include <gtest/gtest.h>

#include "host/display.h"
#include "host/ui/ui_focus.h"
#include "support/game_fixture.h"

namespace {

class InitialiseButtonTest : public GameFixture {
 protected:
  InitialiseButtonTest() {
    addScene("scenes/00.json", R"({"buildIndex": 0, "name": "Menu", "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "A", "components": [{"type": "UiRect", "anchoredPosition": [0, 60]}, {"type": "UiImage"}, {"type": "UiButton"}]},
        {"name": "B", "components": [{"type": "UiRect", "anchoredPosition": [0, -60]}, {"type": "UiImage"}, {"type": "UiButton"}]}]},
      {"name": "FocusKeeper", "components": [{"type": "InitialiseButton"}]}]})");
    finish();
    makeWorld().loadSceneNow(0);
    runFrames(1);
  }
  host::SceneObject* at(const char* name) { return world->findByName("Canvas")->findChild(name); }
  host::SceneObject* focused() { return host::UiFocus::current().selected(); }
};

TEST_F(InitialiseButtonTest, AFocusLostToEmptySpaceComesBackToTheLastWidget) {
  // Nothing was focused at start: the keeper's own empty object holds the place, and the
  // first key press finds a button from there.
  ASSERT_NE(focused(), nullptr);
  EXPECT_EQ(focused()->name(), "lastselect");
  world->input().press("<Keyboard>/downArrow");
  runFrames(1);
  world->input().release("<Keyboard>/downArrow");
  runFrames(1);
  ASSERT_NE(focused(), nullptr);
  host::SceneObject* widget = focused();
  EXPECT_TRUE(widget == at("A") || widget == at("B"));

  // A click on empty space (or anything else) drops the focus.
  host::UiFocus::current().clear();
  runFrames(1);
  EXPECT_EQ(focused(), widget);
}

}  // namespace
