// A button that reports, besides the ordinary click, a long press (held longer than
// my_longPressTime seconds of game time, fired once while still held; the release then
// clicks nothing) and a double click (the second click of the platform's double click).
// It takes the UI's pointer events (touch or mouse) and submits (Enter, Space, the pad's
// south button). Content binds the events to operations: the click through the button's
// target / operation / calls, the others through longPressCalls and doubleClickCalls;
// code adds listeners to onClick(), onLongPress() and OnDoubleClick().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/routine.h"
#include "host/ui/ui_button.h"

namespace VekTools {

class MyButtonVek : public host::UiButton {
 public:
  GK_COMPONENT(MyButtonVek)

  // An argument-less event: listeners invoked in the order they were added.
  class ButtonClickedEvent {
   public:
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;
    size_t listenerCount() const { return listeners_.size(); }

   private:
    std::vector<std::function<void()>> listeners_;
  };
  class ButtonLongPressEvent : public ButtonClickedEvent {};

  ButtonClickedEvent m_OnClick;
  ButtonLongPressEvent m_onLongPress;
  ButtonClickedEvent m_onDoubleClick;
  bool my_isStartPress = false;      // a press is on and may still become a long press
  float my_curPointDownTime = 0;     // game time of the pointer's down, s
  float my_longPressTime = 0.6f;     // tuning: s of game time held that make a long press
  bool my_longPressTrigger = false;  // this press has fired its long press
  float fadeDuration = 0.1f;         // tuning: s of real time a submit shows the pressed look
  std::vector<std::string> longPressCalls;    // tuning: "Object/Path:Operation" on a long press
  std::vector<std::string> doubleClickCalls;  // tuning: "Object/Path:Operation" on a double click

  ButtonClickedEvent& onClick() { return m_OnClick; }
  void setOnClick(ButtonClickedEvent e) { m_OnClick = std::move(e); }
  ButtonLongPressEvent& onLongPress() { return m_onLongPress; }
  void setOnLongPress(ButtonLongPressEvent e) { m_onLongPress = std::move(e); }
  ButtonClickedEvent& OnDoubleClick() { return m_onDoubleClick; }
  void setOnDoubleClick(ButtonClickedEvent e) { m_onDoubleClick = std::move(e); }

  // Clicks when the button is active and interactable.
  void Press();
  void OnPointerDown(const host::UiPointerEvent& eventData);
  void OnPointerUp(const host::UiPointerEvent& eventData);
  void OnPointerExit(const host::UiPointerEvent& eventData);
  void OnPointerClick(const host::UiPointerEvent& eventData);
  void OnSubmit();
  // Every frame: fires the long press once the press has lasted my_longPressTime.
  void CheckIsLongPress();
  // Showing the pressed look after a submit.
  bool submitPressed() const { return submitPressed_; }

  // Pointer events arrive through the host button's hooks.
  void onPointerDown(const host::UiPointerEvent& e) override { OnPointerDown(e); }
  void onPointerUp(const host::UiPointerEvent& e) override { OnPointerUp(e); }
  void onPointerExit(const host::UiPointerEvent& e) override { OnPointerExit(e); }
  bool onPointerClick(const host::UiPointerEvent& e) override;
  bool onSubmit() override;

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  // The long press is checked before the frame's pointer events while a pointer holds the
  // button, so a release seen in the first frame past the threshold ends a long press, not a
  // click; and again among the frame hooks (a held button that stopped being clickable).
  void onHeldFrame() override { CheckIsLongPress(); }
  void onFrame() override { CheckIsLongPress(); }
  void onAfterFrame() override;
  void onDeactivate() override;

 private:
  bool activeAndInteractable() const { return clickable(); }
  float gameTime() const;
  host::Routine FinishSubmit();
  bool submitPressed_ = false;
  bool invoked_ = false;  // the last pointer click invoked an event
};

}  // namespace VekTools
