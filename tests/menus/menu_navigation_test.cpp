// Keys and pads reach every widget of every menu of the game's own content: from a panel's
// first widget the arrows lead to each of its buttons and to nothing outside it, and a
// row's widgets follow one another (from "English", Right reaches "中文").
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "host/display.h"
#include "host/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_panel.h"
#include "hud/health_bar.h"
#include "menus/main_menu.h"
#include "menus/pause_menu.h"
#include "support/real_level.h"
#include "temp_settings.h"

namespace {

// Walks the focus through the panels of the real content by key presses and compares the widgets
// it reaches with the buttons found in the object tree.
class MenuNavigation : public RealLevel {
 protected:
  // The screen size is fixed because moving the focus depends on where the widgets lie. The mode
  // in use before is saved first and put back by the destructor, so other tests keep theirs.
  MenuNavigation() : saved_(host::Display::current()) { host::Display::setCurrent({1280, 720, false}); }
  ~MenuNavigation() override { host::Display::setCurrent(saved_); }

  // When several objects share a name, the first in the world's order is returned; null means
  // there is none.
  host::SceneObject* find(std::string_view name) {
    for (host::SceneObject* o : world->allObjects())
      if (o->name() == name) return o;
    return nullptr;
  }
  host::SceneObject* selected() { return host::UiFocus::current().selected(); }
  void tap(const char* key) {
    world->input().press(key);
    runFrames(1);
    world->input().release(key);
    runFrames(1);
  }
  // The panel counts as inside itself, since the walk up the parents starts at the object.
  static bool inside(const host::SceneObject* o, const host::SceneObject* panel) {
    for (; o; o = o->parentObject())
      if (o == panel) return true;
    return false;
  }
  // The panel's own name is left out, so a button directly below it is just its name and a deeper
  // one reads like "Row/Button". Paths keep buttons with equal names apart in the sets.
  static std::string pathOf(const host::SceneObject* o, const host::SceneObject* panel) {
    std::string p = o->name();
    for (const host::SceneObject* up = o->parentObject(); up && up != panel; up = up->parentObject())
      p = up->name() + "/" + p;
    return p;
  }
  // Every clickable button of the panel, by path below it.
  std::set<std::string> buttonsOf(const host::SceneObject* panel) {
    std::set<std::string> out;
    for (host::SceneObject* o : world->allObjects())
      if (auto* b = o->getComponent<host::UiButton>(); b && b->clickable() && inside(o, panel)) out.insert(pathOf(o, panel));
    return out;
  }
  // The buttons the four directions reach, step by step, from the panel's focused widget.
  std::set<std::string> reachable(const host::SceneObject* panel) {
    // A search over the focus graph: each newly found widget is queued once, and all four arrows
    // are tried from it. The panel must already have the focus, as the walk starts from there.
    host::SceneObject* first = selected();
    EXPECT_NE(first, nullptr);
    if (!first) return {};
    std::set<std::string> seen{pathOf(first, panel)};
    // Handles are kept instead of pointers because frames run between storing a widget and coming
    // back to it.
    std::vector<host::ObjectHandle> todo{first->handle()};
    while (!todo.empty()) {
      host::ObjectHandle from = todo.back();
      todo.pop_back();
      for (const char* key : {"<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow", "<Keyboard>/rightArrow"}) {
        // The previous key may have moved the focus, so it is put back before each press;
        // otherwise the arrows would be tried from different widgets.
        host::UiFocus::current().select(from);
        tap(key);
        host::SceneObject* to = selected();
        if (!to) continue;
        EXPECT_TRUE(inside(to, panel)) << key << " from " << pathOf(from.get(), panel) << " left the panel for "
                                       << to->name();
        // insert reports true only for a path not seen before, which is what ends the loop when
        // widgets lead back to each other. A widget outside the panel is reported but not
        // followed.
        if (inside(to, panel) && seen.insert(pathOf(to, panel)).second) todo.push_back(to->handle());
      }
    }
    return seen;
  }
  void expectEveryButtonReached(const char* name, host::SceneObject* panel) {
    SCOPED_TRACE(name);
    // These stop only this helper, so the calling test goes on to its other panels.
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    const std::set<std::string> all = buttonsOf(panel);
    EXPECT_GE(all.size(), 1u);
    // Equal sets work both ways: a button no arrow reaches fails, and so does a reached widget
    // that is not a clickable button.
    EXPECT_EQ(reachable(panel), all);
  }
  // Along the language row and back.
  void expectTheLanguageRow(host::SceneObject* panel) {
    // The row is entered by hand because the search before it leaves the focus wherever it ended.
    host::UiFocus::current().select(panel->findChild("English")->handle());
    tap("<Keyboard>/rightArrow");
    EXPECT_EQ(selected(), panel->findChild("Chinese"));
    tap("<Keyboard>/leftArrow");
    EXPECT_EQ(selected(), panel->findChild("English"));
    tap("<Keyboard>/downArrow");
    EXPECT_EQ(selected(), panel->findChild("Volume"));
  }

  host::DisplayMode saved_;
  TempSettings settings_;
};

TEST_F(MenuNavigation, TheMainMenusPanels) {
  load(0, 1);
  runFrames(1);
  MainMenu* menu = find("Menu")->getComponent<MainMenu>();
  expectEveryButtonReached("main panel", find("MainMenuPanel"));
  menu->ShowOptionMenu();
  runFrames(1);
  expectEveryButtonReached("options", find("OptionMenuPanel"));
  expectTheLanguageRow(find("OptionMenuPanel"));
  menu->CloseOptionMenu();
  // Selected directly for the same reason; Enter then opens the help panel through its button.
  host::UiFocus::current().select(find("MainMenuPanel")->findChild("HowToPlay")->handle());
  tap("<Keyboard>/enter");
  expectEveryButtonReached("how to play", find("HowToPlayPanel"));
}

TEST_F(MenuNavigation, ThePauseMenusPanels) {
  load(2, 1);
  PauseMenu* pause = find("PauseMenu")->getComponent<PauseMenu>();
  pause->Pause();
  runFrames(1);
  expectEveryButtonReached("pause", find("PausePanel"));
  pause->LoadOptionMenu();
  runFrames(1);
  expectEveryButtonReached("pause options", find("OptionPanel"));
  expectTheLanguageRow(find("OptionPanel"));
}

TEST_F(MenuNavigation, TheDeadAndVictoryPanels) {
  load(2, 1);
  HealthBar::HealthCurrent = 0;
  runFrames(40);  // the buttons wait half a second before they take presses
  expectEveryButtonReached("dead", find("DeadPanel")->findChild("Panel"));
  load(9, 1);
  host::SceneObject* victory = find("VictoryPanel")->findChild("Panel");
  // The panel is switched on directly instead of by winning the fight, then given the same 40
  // frames as the dead panel.
  victory->setActive(true);
  runFrames(40);
  expectEveryButtonReached("victory", victory);
}

}  // namespace
