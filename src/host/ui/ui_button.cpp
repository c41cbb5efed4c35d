/*
 * Turns a click into calls on other objects and hooks in code, and picks the tint for the button's
 * state. click() tests clickable() and hands over to runClick(), which looks targets up by name at
 * the moment of the click. The hover and press flags are set from outside through
 * setPointerState(), and the image shows a change only once refreshTint() has run.
 */
#include "host/ui/ui_button.h"

#include "host/content.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/ui_calls.h"
#include "host/ui/ui_image.h"
#include "host/world.h"

namespace host {

bool callOnObject(SceneObject& target, std::string_view operation, std::string_view caller) {
  // Components are asked in order and the first that accepts ends the search, so two components
  // with the same operation never both run.
  for (const auto& c : target.components())
    if (c->callOperation(operation)) return true;
  Log::write(std::string("ui: ") + std::string(caller) + ": no component of \"" + target.name() +
             "\" has the operation \"" + std::string(operation) + "\"");
  return false;
}

void UiButton::visitFields(FieldVisitor& v) {
  v.field("interactable", interactable);
  v.field("normalColor", normalColor).check<colorFault>(kColorForm);
  v.field("highlightedColor", highlightedColor).check<colorFault>(kColorForm);
  v.field("hoveredColor", hoveredColor).check<colorFault>(kColorForm);
  v.field("pressedColor", pressedColor).check<colorFault>(kColorForm);
  v.field("disabledColor", disabledColor).check<colorFault>(kColorForm);
  v.field("target", target);
  v.field("operation", operation).doc("an operation of target");
  v.field("calls", calls).check<uiCallsFault>(kCallsForm);
}

// Target and operation come as a pair: both empty is valid, one alone is not.
void UiButton::validate(FieldErrors& e) const {
  if (!target.path.empty() && operation.empty()) e.fail("operation", "a target needs an operation");
  if (target.path.empty() && !operation.empty()) e.fail("target", "an operation needs a target");
}

void UiButton::onDeactivate() {
  // Without the reset, a button switched off while held would come back looking pressed, as
  // onActivate() tints from these flags.
  hovered_ = pressed_ = false;
  refreshTint(false);
}

bool UiButton::clickable() const { return interactable && enabled() && object().activeInHierarchy(); }

bool UiButton::click() {
  if (!clickable()) return false;
  runClick();
  return true;
}

void UiButton::runCalls(const std::vector<std::string>& list) {
  const std::string who = "button \"" + object().name() + "\"";
  for (const std::string& c : std::vector<std::string>(list)) {
    // "Menu/Panel:Open" splits at the last colon: the root is "Menu", findPath() gets "Panel" and
    // the operation is "Open". Without a slash the root itself is the target.
    size_t colon = c.rfind(':');
    if (colon == std::string::npos) continue;
    std::string_view path(c.data(), colon);
    size_t slash = path.find('/');
    SceneObject* root = object().world().findByName(path.substr(0, slash));
    SceneObject* t = root && slash != std::string_view::npos ? root->findPath(path.substr(slash + 1)) : root;
    if (!t) {
      Log::write("ui: " + who + ": no object \"" + std::string(path) + "\"");
      continue;
    }
    callOnObject(*t, std::string_view(c).substr(colon + 1), who);
  }
}

void UiButton::runClick() {
  const std::string who = "button \"" + object().name() + "\"";
  // The object may go during a call (a scene load, a panel closing); hold it by handle.
  const ObjectHandle self = objectHandle();
  if (SceneObject* t = target.get(); t && !operation.empty()) callOnObject(*t, operation, who);
  runCalls(calls);
  // onClick belongs to the button and is gone with it.
  if (!self) return;
  // Copied: a hook may change the list.
  for (const auto& f : std::vector<std::function<void()>>(onClick))
    if (f) f();
}

// The first match wins: a selected button under the mouse shows highlightedColor, and a disabled
// one ignores a press.
Color UiButton::stateColor(bool selected) const {
  if (!interactable) return Color::fromList(disabledColor);
  if (pressed_) return Color::fromList(pressedColor);
  if (selected) return Color::fromList(highlightedColor);
  if (hovered_) return Color::fromList(hoveredColor);
  return Color::fromList(normalColor);
}

void UiButton::refreshTint(bool selected) {
  if (UiImage* img = object().getComponent<UiImage>()) img->tint = stateColor(selected);
}

}  // namespace host
