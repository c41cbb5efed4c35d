// The main menu's own buttons: start a run, the how-to-play panel, the test scene, the
// makers' web page, back to the menu and quit. Starting goes through the loading screen when
// a MainMenu with one sits on the same object; otherwise the World loads the level directly.
#pragma once

#include <string>
#include <string_view>

#include "host/component.h"
#include "host/fields.h"

class MenuUI : public host::Component {
 public:
  GK_COMPONENT(MenuUI)

  static constexpr int kMenuScene = 0;
  static constexpr int kTestScene = 1;
  static constexpr int kFirstLevel = 2;
  static constexpr const char* kLinkConfig = "config/menu_link.json";  // {"url": "https://..."}

  host::ObjectRef howToPlayPanel;  // tuning: the help panel

  void StartGame();
  // The help panel takes the place of the panel the focus was in, and gives it back.
  void OpenHowToPlay();
  void CloseHowToPlay();
  void OpenTestScene();
  void OpenLink();
  void BackToMainMenu();
  void QuitGame();

  // The makers' web page from the link setting ("" when the setting is missing).
  std::string linkAddress() const;

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;

 private:
  host::ObjectHandle coveredPanel_;  // the panel the help panel stands in for
  host::ObjectHandle returnFocus_;   // the widget focused before the help panel opened
};
