/*
 * Answers the main menu's buttons, which arrive by name through callOperation. Starting a run or
 * going back to the menu sets GameController's static flags before the scene changes, since they
 * carry over into the next one. OpenHowToPlay and CloseHowToPlay work as a pair through two
 * handles, the panel that was covered and the widget that had the focus; closing uses both up.
 */
#include "menus/menu_ui.h"

#include "host/application.h"
#include "host/content.h"
#include "host/json.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_panel.h"
#include "host/world.h"
#include "menus/main_menu.h"
#include "run/game_controller.h"
#include "run/global_control.h"

void MenuUI::visitFields(host::FieldVisitor& v) { v.field("howToPlayPanel", howToPlayPanel); }

bool MenuUI::callOperation(std::string_view name) {
  static const host::Operation<MenuUI> ops[] = {
      {"StartGame", &MenuUI::StartGame},           {"OpenHowToPlay", &MenuUI::OpenHowToPlay},
      {"CloseHowToPlay", &MenuUI::CloseHowToPlay}, {"OpenTestScene", &MenuUI::OpenTestScene},
      {"OpenLink", &MenuUI::OpenLink},             {"BackToMainMenu", &MenuUI::BackToMainMenu},
      {"QuitGame", &MenuUI::QuitGame},
  };
  return host::callNamed(this, ops, name);
}

void MenuUI::StartGame() {
  GameController::isBossOn = false;
  GameController::isInputEnabled = true;
  // The old run's data is reset before the level loads; a missing record is logged and does not
  // stop the start.
  if (GlobalControl* record = GlobalControl::Instance.get()) record->InitializeData();
  else host::Log::write("MenuUI: StartGame: there is no run record to reset");
  MainMenu* menu = object().getComponent<MainMenu>();
  // All three conditions are needed for the loading screen; a disabled MainMenu, or one without a
  // screen, leaves the load to the world.
  if (menu && menu->enabled() && menu->loadingScreen) menu->LoadLevel(kFirstLevel);
  else object().world().loadScene(kFirstLevel);
}

void MenuUI::OpenHowToPlay() {
  host::SceneObject* help = howToPlayPanel.get();
  if (!help) return;
  host::UiFocus& focus = host::UiFocus::current();
  host::SceneObject* from = focus.selected();
  returnFocus_ = from ? from->handle() : host::ObjectHandle{};
  // Emptied first, so that opening with nothing focused leaves no earlier panel for CloseHowToPlay
  // to bring back.
  coveredPanel_ = {};
  // The panel around the widget that opened it steps aside, so neither the pointer nor
  // the arrows reach the buttons behind the help.
  for (host::SceneObject* o = from; o; o = o->parentObject())
    if (o != help && o->getComponent<host::UiPanel>()) {
      // The nearest panel above the focused widget is taken and the climb stops there. The help
      // panel itself is skipped, so opening it again from inside does not hide it.
      coveredPanel_ = o->handle();
      o->setActive(false);
      break;
    }
  if (auto* panel = help->getComponent<host::UiPanel>()) panel->show();
  else help->setActive(true);
}

void MenuUI::CloseHowToPlay() {
  if (host::SceneObject* help = howToPlayPanel.get()) help->setActive(false);
  // Shown before the focus is checked, so a widget on this panel counts as visible again in the
  // test below.
  if (host::SceneObject* covered = coveredPanel_.get()) covered->setActive(true);
  coveredPanel_ = {};
  host::UiFocus& focus = host::UiFocus::current();
  // The focus goes back to where it was, unless it moved on to something still shown.
  host::SceneObject* now = focus.selected();
  if (returnFocus_ && (!now || !now->activeInHierarchy())) focus.select(returnFocus_);
  returnFocus_ = {};
}

void MenuUI::OpenTestScene() { object().world().loadScene(kTestScene); }

std::string MenuUI::linkAddress() const {
  const host::Content* content = object().world().content();
  // Each step passes a null on, so missing content, a missing setting, no "url" or one that is not
  // a string all end in the empty string, which OpenLink logs instead of opening.
  const host::Json* config = content ? content->data(kLinkConfig) : nullptr;
  const host::Json* url = config ? config->find("url") : nullptr;
  return url && url->isString() ? url->asString() : std::string();
}

void MenuUI::OpenLink() {
  const std::string url = linkAddress();
  if (url.empty()) {
    host::Log::write(std::string("MenuUI: OpenLink: ") + kLinkConfig + " names no \"url\"");
    return;
  }
  host::Log::write("MenuUI: open in a browser: " + url);
  host::Application::openUrl(url);
}

void MenuUI::BackToMainMenu() {
  GameController::isBossOn = false;
  GameController::isInputEnabled = true;
  object().world().loadScene(kMenuScene);
}

void MenuUI::QuitGame() { host::Application::requestQuit(); }
