// The in-level pause screen. The PauseMenu action (Escape, the pad's start button) pauses
// and resumes unless another menu is open; pausing stops game time and player input and
// gives the focus to the pause panel's first button. The panels' buttons call Resume,
// LoadOptionMenu, CloseOptionMenu, LoadMainMenu and QuitGame. A level also pauses when the
// window loses the focus, and when a game pad is disconnected: then padNotice (a text on
// the pause panel) asks to reconnect it ("pause.pad_lost"), and says so once one is back
// ("pause.pad_back"); reconnecting never resumes by itself. A scene load closes the pause:
// the next scene runs with its controls.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "player/component_controls.h"

class PauseMenu : public host::Component {
 public:
  GK_COMPONENT(PauseMenu)

  PauseMenu();
  ~PauseMenu() override;

  inline static bool GameIsPaused = false;
  // The pause menu of the scene while one lives: the pause menu then owns Escape and the
  // player's own Escape handler stands aside.
  inline static host::Handle<PauseMenu> inScene;

  host::ObjectRef pauseMenuUI;         // tuning: the pause panel
  host::ObjectRef optionMenuUI;        // tuning: the options panel
  host::ObjectRef mainMenuFirstObj;    // tuning: focused after returning to the main menu; may be empty
  host::ObjectRef optionMenuFirstObj;  // tuning: the options panel's first-focused widget
  host::ObjectRef pauseMenuFirstObj;   // tuning: the pause panel's first-focused widget
  // tuning: shown while paused after a pad went, its UiText on itself or a child "Text"; may be empty
  host::ObjectRef padNotice;
  ComponentControls controls;

  void PopPauseMenu();
  void Pause();
  void Resume();
  void LoadOptionMenu();
  void CloseOptionMenu();
  void LoadMainMenu();
  void QuitGame();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onDestroy() override;
  void onFrame() override;

 private:
  // Can the pause panel open now? Not over another menu, the dead or the victory panel, nor
  // while a scene load is on its way.
  bool mayOpen() const;
  void showPadNotice();
  bool padLost_ = false;  // a pad went since the last resume
};
