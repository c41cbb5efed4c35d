#include "player/my_button_vek.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/ui/ui_calls.h"
#include "host/ui/ui_image.h"
#include "host/world.h"

namespace VekTools {

void MyButtonVek::ButtonClickedEvent::Invoke() const {
  // Copied: a listener may change the list.
  for (const auto& f : std::vector<std::function<void()>>(listeners_))
    if (f) f();
}

void MyButtonVek::visitFields(host::FieldVisitor& v) {
  UiButton::visitFields(v);
  v.field("my_longPressTime", my_longPressTime).above(0).below(60).unit("seconds").doc("of game time");
  v.field("fadeDuration", fadeDuration).atLeast(0).below(10).unit("seconds");
  v.field("longPressCalls", longPressCalls).check<host::uiCallsFault>(host::kCallsForm);
  v.field("doubleClickCalls", doubleClickCalls).check<host::uiCallsFault>(host::kCallsForm);
}

void MyButtonVek::onCreate() {
  // The content's bindings are the first listeners of each event.
  m_OnClick.AddListener([this] { runClick(); });
  m_onLongPress.AddListener([this] { runCalls(longPressCalls); });
  m_onDoubleClick.AddListener([this] { runCalls(doubleClickCalls); });
}

float MyButtonVek::gameTime() const { return float(object().world().time().gameTime); }

void MyButtonVek::Press() {
  if (!activeAndInteractable()) return;
  m_OnClick.Invoke();
}

void MyButtonVek::OnPointerDown(const host::UiPointerEvent&) {
  // The pressed look and the focus are the UI's (UiFocus) before this is called.
  my_curPointDownTime = gameTime();
  my_isStartPress = true;
  my_longPressTrigger = false;
}

void MyButtonVek::OnPointerUp(const host::UiPointerEvent&) { my_isStartPress = false; }

void MyButtonVek::OnPointerExit(const host::UiPointerEvent&) { my_isStartPress = false; }

void MyButtonVek::OnPointerClick(const host::UiPointerEvent& eventData) {
  invoked_ = false;
  if (my_longPressTrigger) return;
  if (eventData.clickCount == 1) {
    invoked_ = true;
    m_OnClick.Invoke();
  } else if (eventData.clickCount == 2) {
    invoked_ = true;
    m_onDoubleClick.Invoke();
  }
}

bool MyButtonVek::onPointerClick(const host::UiPointerEvent& e) {
  OnPointerClick(e);
  // The touch layout's buttons make the game's own sounds: no interface sound of a click.
  return false;
}

void MyButtonVek::OnSubmit() {
  Press();
  if (!activeAndInteractable()) return;
  submitPressed_ = true;
  startRoutine(FinishSubmit());
}

bool MyButtonVek::onSubmit() {
  const bool live = activeAndInteractable();
  OnSubmit();
  return live;
}

host::Routine MyButtonVek::FinishSubmit() {
  const float fade = fadeDuration;
  float elapsed = 0;
  while (elapsed < fade) {
    elapsed += float(object().world().time().unscaledDeltaTime);
    co_await host::NextFrame();
  }
  // Back to the look of the button's present state (UiFocus tints it every frame).
  submitPressed_ = false;
}

void MyButtonVek::CheckIsLongPress() {
  if (my_isStartPress && !my_longPressTrigger && gameTime() > my_curPointDownTime + my_longPressTime) {
    my_longPressTrigger = true;
    my_isStartPress = false;
    m_onLongPress.Invoke();
  }
}

void MyButtonVek::onAfterFrame() {
  if (!submitPressed_ || !interactable) return;
  if (host::UiImage* img = object().getComponent<host::UiImage>()) img->tint = host::Color::fromList(pressedColor);
}

void MyButtonVek::onDeactivate() {
  UiButton::onDeactivate();
  my_isStartPress = false;
  submitPressed_ = false;
}

}  // namespace VekTools
