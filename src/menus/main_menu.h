// The main menu's panels and loading: a level loads behind a loading screen whose bar and
// percentage follow the load, the options panel takes the main panel's place and gives it
// back, and the run can be replayed or left for the menu. Every operation is meant for a
// button; the scene names them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/routine.h"

class MainMenu : public host::Component {
 public:
  GK_COMPONENT(MainMenu)

  static constexpr int kMenuScene = 0;
  static constexpr int kFirstLevel = 2;

  host::ObjectRef loadingScreen;       // tuning: the loading panel, shown while a level loads
  host::ObjectRef slider;              // tuning: the progress bar: a UiImage filled 0..1
  host::ObjectRef progressText;        // tuning: a UiText with the percentage
  host::ObjectRef mainMenuUI;          // tuning: the main panel
  host::ObjectRef mainMenuFirstObj;    // tuning: focused when the main panel opens
  host::ObjectRef optionMenuUI;        // tuning: the options panel
  host::ObjectRef optionMenuFirstObj;  // tuning: focused when the options panel opens

  // Loads the scene behind the loading screen. A button names it with its index:
  // "LoadLevel(2)". A second call while a load runs is ignored.
  void LoadLevel(int sceneIndex);
  void ShowOptionMenu();
  void CloseOptionMenu();
  void QuitGame();
  void BackToMainMenu();
  void ReplayGame();

  // The bar and text for a load's reported progress (0..0.9 while loading).
  void showLoadProgress(float reported);
  // "45%" for 0.45: the whole percent not above progress x 100.
  static std::string progressLabel(float progress);
  bool loading() const { return loading_; }

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onStart() override;

 private:
  host::Routine LoadAsynchronously(int sceneIndex);
  bool loading_ = false;
};
