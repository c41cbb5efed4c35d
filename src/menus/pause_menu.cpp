#include "menus/pause_menu.h"

#include "host/application.h"
#include "host/class_state.h"
#include "host/input.h"
#include "host/scene_object.h"
#include "host/strings.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_focus.h"
#include "host/world.h"
#include "menus/run_end_panel.h"
#include "run/game_controller.h"
#include "sound/sounds.h"

GK_CLASS_RESET([] {
  PauseMenu::GameIsPaused = false;
  PauseMenu::inScene = {};
});

namespace {

void setActive(const host::ObjectRef& r, bool on) {
  if (host::SceneObject* o = r.get()) o->setActive(on);
}

void focus(const host::ObjectRef& r) {
  host::UiFocus& f = host::UiFocus::current();
  f.clear();
  if (r) f.select(r.handle);
}

}  // namespace

PauseMenu::PauseMenu() = default;
PauseMenu::~PauseMenu() = default;

void PauseMenu::visitFields(host::FieldVisitor& v) {
  v.field("pauseMenuUI", pauseMenuUI);
  v.field("optionMenuUI", optionMenuUI);
  v.field("mainMenuFirstObj", mainMenuFirstObj);
  v.field("optionMenuFirstObj", optionMenuFirstObj);
  v.field("pauseMenuFirstObj", pauseMenuFirstObj);
  v.field("padNotice", padNotice);
}

bool PauseMenu::callOperation(std::string_view name) {
  static const host::Operation<PauseMenu> ops[] = {
      {"PopPauseMenu", &PauseMenu::PopPauseMenu},     {"Pause", &PauseMenu::Pause},
      {"Resume", &PauseMenu::Resume},                 {"LoadOptionMenu", &PauseMenu::LoadOptionMenu},
      {"CloseOptionMenu", &PauseMenu::CloseOptionMenu}, {"LoadMainMenu", &PauseMenu::LoadMainMenu},
      {"QuitGame", &PauseMenu::QuitGame},
  };
  return host::callNamed(this, ops, name);
}

void PauseMenu::onCreate() {
  inScene = handleAs<PauseMenu>();
  // A level starts unpaused, whatever the scene before it left behind.
  if (GameIsPaused) GameController::isInputEnabled = true;
  GameIsPaused = false;
  // Only the levels hold a pause menu, and a level is never the main menu, however it was
  // reached: Start and Replay load it without the loading screen that clears the flag.
  GameController::isMainMenu = false;
  controls.bind(*this).onPerformed(&GamePlayActions::PauseMenu, [this] { PopPauseMenu(); });
}

void PauseMenu::onDestroy() {
  if (inScene.get() == this) inScene.reset();
  // The level goes (a scene load) while paused: the pause goes with it, and the controls
  // come back; the World runs the next scene at time scale 1.
  if (GameIsPaused) {
    GameIsPaused = false;
    GameController::isPauseOptionMenu = false;
    GameController::isInputEnabled = true;
  }
}

bool PauseMenu::mayOpen() const {
  if (GameController::isMainMenu || GameController::isMainOptionMenu || GameController::isPauseOptionMenu) return false;
  // The panels that end a run keep the focus and Escape; a scene about to be replaced
  // would take the pause panel with it and leave the next one frozen.
  if (RunEndPanel::anyShown() || object().world().sceneLoadPending()) return false;
  return object().activeInHierarchy();
}

void PauseMenu::PopPauseMenu() {
  if (GameController::isMainMenu || GameController::isMainOptionMenu || GameController::isPauseOptionMenu) return;
  if (GameIsPaused) Resume();
  else if (mayOpen()) Pause();
}

void PauseMenu::onFrame() {
  const host::Input& in = object().world().input();
  // A level pauses when the window loses the focus (the player switched to another program).
  if (!GameIsPaused && in.windowFocusLostThisFrame() && mayOpen()) Pause();
  // And when a pad goes (unplugged, out of battery): the player is not left running.
  if (in.padDisconnectedThisFrame()) {
    if (!GameIsPaused && mayOpen()) Pause();
    if (GameIsPaused) padLost_ = true;
  }
  showPadNotice();
}

void PauseMenu::showPadNotice() {
  host::SceneObject* notice = padNotice.get();
  if (!notice) return;
  const bool show = padLost_ && GameIsPaused;
  if (notice->activeSelf() != show) notice->setActive(show);
  if (!show) return;
  host::SceneObject* textAt = notice->findChild("Text");
  if (auto* t = (textAt ? textAt : notice)->getComponent<host::UiText>()) {
    const char* key = object().world().input().padsConnected() > 0 ? "pause.pad_back" : "pause.pad_lost";
    if (t->key != key) {
      t->key = key;
      t->text = host::Strings::get(key);
    }
  }
}

void PauseMenu::Pause() {
  host::Sfx::playUi(sound::kPause);
  GameController::isInputEnabled = false;
  setActive(pauseMenuUI, true);
  focus(pauseMenuFirstObj);
  object().world().time().timeScale = 0;
  GameIsPaused = true;
}

void PauseMenu::Resume() {
  padLost_ = false;
  GameController::isInputEnabled = true;
  setActive(pauseMenuUI, false);
  object().world().time().timeScale = 1;
  GameIsPaused = false;
}

void PauseMenu::LoadOptionMenu() {
  GameController::isPauseOptionMenu = true;
  setActive(pauseMenuUI, false);
  setActive(optionMenuUI, true);
  focus(optionMenuFirstObj);
}

void PauseMenu::CloseOptionMenu() {
  GameController::isPauseOptionMenu = false;
  setActive(optionMenuUI, false);
  setActive(pauseMenuUI, true);
  focus(pauseMenuFirstObj);
}

void PauseMenu::LoadMainMenu() {
  GameController::isBossOn = false;
  GameController::isMainMenu = true;
  GameIsPaused = false;
  object().world().time().timeScale = 1;
  // Loads at the end of this frame, like every scene load requested during a frame.
  object().world().loadScene("Menu");
  focus(mainMenuFirstObj);
}

void PauseMenu::QuitGame() { host::Application::requestQuit(); }
