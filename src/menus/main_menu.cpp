/*
 * Swaps the menu's panels and loads levels a step per frame. Buttons reach it by name through
 * callOperation, where "LoadLevel(n)" carries the scene index inside the name. LoadLevel starts
 * the routine LoadAsynchronously, which advances the load, feeds its progress to the bar and text,
 * and puts the menu back if the load fails. The panel swaps also set GameController's static
 * flags, so panels and flags have to change together.
 */
#include "menus/main_menu.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/application.h"
#include "host/log.h"
#include "host/scene_loading.h"
#include "host/scene_object.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "host/world.h"
#include "run/game_controller.h"
#include "run/global_control.h"

namespace {

void setActive(const host::ObjectRef& r, bool on) {
  if (host::SceneObject* o = r.get()) o->setActive(on);
}

// Clearing first means an unset reference leaves nothing focused, instead of a widget on a panel
// that was just hidden.
void focus(const host::ObjectRef& r) {
  host::UiFocus& f = host::UiFocus::current();
  f.clear();
  if (r) f.select(r.handle);
}

// "LoadLevel(7)" gives 7; anything else nothing.
bool parseIndexCall(std::string_view name, std::string_view op, int& index) {
  // The 3 leaves room for two brackets and at least one digit: "LoadLevel" has 9 letters, so
  // "LoadLevel(7)" with 12 just passes and "LoadLevel()" with 11 fails.
  if (name.size() < op.size() + 3 || name.substr(0, op.size()) != op || name[op.size()] != '(' || name.back() != ')')
    return false;
  std::string_view digits = name.substr(op.size() + 1, name.size() - op.size() - 2);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // from_chars stops at the first character that is no digit, so the end test turns away "7x"; a
  // number too large for an int is reported in `ec`.
  return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

void MainMenu::visitFields(host::FieldVisitor& v) {
  v.field("loadingScreen", loadingScreen);
  v.field("slider", slider);
  v.field("progressText", progressText);
  v.field("mainMenuUI", mainMenuUI);
  v.field("mainMenuFirstObj", mainMenuFirstObj);
  v.field("optionMenuUI", optionMenuUI);
  v.field("optionMenuFirstObj", optionMenuFirstObj);
}

bool MainMenu::callOperation(std::string_view name) {
  static const host::Operation<MainMenu> ops[] = {
      {"ShowOptionMenu", &MainMenu::ShowOptionMenu}, {"CloseOptionMenu", &MainMenu::CloseOptionMenu},
      {"QuitGame", &MainMenu::QuitGame},             {"BackToMainMenu", &MainMenu::BackToMainMenu},
      {"ReplayGame", &MainMenu::ReplayGame},
  };
  // The fixed names are tried first; false comes back only when the name is no indexed call
  // either.
  if (host::callNamed(this, ops, name)) return true;
  int index = 0;
  if (!parseIndexCall(name, "LoadLevel", index)) return false;
  LoadLevel(index);
  return true;
}

void MainMenu::onStart() {
  // The menu opens with the main panel focused, so keys and pads work at once.
  if (mainMenuFirstObj && mainMenuUI && mainMenuUI->activeInHierarchy()) focus(mainMenuFirstObj);
}

void MainMenu::LoadLevel(int sceneIndex) {
  if (loading_) return;
  // Raised before the routine starts and lowered only when the load fails, so after a successful
  // load further calls are still ignored.
  loading_ = true;
  startRoutine(LoadAsynchronously(sceneIndex));
}

host::Routine MainMenu::LoadAsynchronously(int sceneIndex) {
  host::AsyncSceneLoad load(object().world(), sceneIndex);
  setActive(loadingScreen, true);
  // The loading screen takes the whole screen: the main panel steps aside, so none of its
  // buttons takes a key or a click while the level loads.
  const bool mainWasShown = mainMenuUI && mainMenuUI->activeSelf();
  // The main panel gives way only to a loading screen that is set; without one it stays, and
  // clearing the focus is what keeps the keys off its buttons.
  if (loadingScreen) setActive(mainMenuUI, false);
  host::UiFocus::current().clear();
  while (!load.done()) {
    showLoadProgress(load.progress());
    GameController::isMainMenu = false;
    GameController::isInputEnabled = true;
    // Hands the frame back to the game between two steps, so the bar just set can be drawn before
    // the load moves on.
    co_await host::NextFrame{};
    load.advance();
  }
  if (load.failed()) {
    // No such scene: back to the menu as it was.
    setActive(loadingScreen, false);
    // Shown again only if it was on before, so a failed load does not open a panel that was
    // closed.
    if (mainWasShown) setActive(mainMenuUI, true);
    focus(mainMenuFirstObj);
    loading_ = false;
  }
}

std::string MainMenu::progressLabel(float progress) {
  // A hair of slack so 0.29 x 100 (28.999...) still reads 29%.
  const double percent = std::floor(double(progress) * 100.0 + 1e-4);
  return std::to_string(int(percent)) + "%";
}

void MainMenu::showLoadProgress(float reported) {
  // A reported 0.9 counts as full: 0.45 fills half the bar and reads 50%, and a value above 0.9 is
  // held at 1.
  const float progress = std::clamp(reported / 0.9f, 0.0f, 1.0f);
  if (host::SceneObject* s = slider.get())
    if (auto* bar = s->getComponent<host::UiImage>()) bar->fillAmount = progress;
  if (host::SceneObject* t = progressText.get())
    if (auto* text = t->getComponent<host::UiText>()) text->text = progressLabel(progress);
}

void MainMenu::ShowOptionMenu() {
  setActive(mainMenuUI, false);
  setActive(optionMenuUI, true);
  GameController::isMainMenu = false;
  GameController::isMainOptionMenu = true;
  // Focused last, when the widget's panel is already active.
  focus(optionMenuFirstObj);
}

void MainMenu::CloseOptionMenu() {
  setActive(optionMenuUI, false);
  setActive(mainMenuUI, true);
  GameController::isMainMenu = true;
  GameController::isMainOptionMenu = false;
  focus(mainMenuFirstObj);
}

void MainMenu::QuitGame() { host::Application::requestQuit(); }

void MainMenu::BackToMainMenu() {
  // The flags are static and outlast the scene, so they are set before the change; otherwise the
  // next scene would start with those of the run just left.
  GameController::isBossOn = false;
  GameController::isInputEnabled = true;
  object().world().loadScene(kMenuScene);
}

void MainMenu::ReplayGame() {
  GameController::isBossOn = false;
  // The record is reset before the level loads, so the level starts from fresh data. Without a
  // record the level still loads, and the log says so.
  if (GlobalControl* record = GlobalControl::Instance.get()) record->InitializeData();
  else host::Log::write("MainMenu: ReplayGame: there is no run record to reset");
  GameController::isInputEnabled = true;
  object().world().loadScene(kFirstLevel);
}
