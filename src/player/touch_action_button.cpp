#include "player/touch_action_button.h"

#include <string_view>

#include "host/content.h"
#include "host/input.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/my_button_vek.h"
#include "rooms/overview_map.h"

namespace {
bool isTouchButtonControl(std::string_view path) {
  constexpr std::string_view prefix = "<Touchscreen>/";
  if (path.substr(0, prefix.size()) != prefix) return false;
  for (const char* c : host::kTouchButtonControls)
    if (path.substr(prefix.size()) == c) return true;
  return false;
}
}  // namespace

void TouchActionButton::visitFields(host::FieldVisitor& v) {
  v.field("control", control);
  v.field("actOn", actOn);
  v.field("longPressPeeksMap", longPressPeeksMap);
}

void TouchActionButton::validate(host::FieldErrors& e) const {
  if (!isTouchButtonControl(control)) {
    std::string names;
    for (const char* c : host::kTouchButtonControls) names += std::string(names.empty() ? "" : ", ") + c;
    e.fail("control", "expected \"<Touchscreen>/NAME\" with NAME one of " + names + ", got \"" + control + "\"");
  }
  if (actOn != "press" && actOn != "click") e.fail("actOn", "expected \"press\" or \"click\", got \"" + actOn + "\"");
}

void TouchActionButton::onCreate() {
  auto* button = object().getComponent<VekTools::MyButtonVek>();
  if (!button) return;  // the content check wants one
  host::Input& in = object().world().input();
  if (actOn == "press") {
    button->pointerDownListeners.push_back([this, &in](const host::UiPointerEvent&) {
      if (holders_++ == 0) in.press(control);
    });
    auto up = [this, &in](const host::UiPointerEvent&) {
      if (holders_ > 0 && --holders_ == 0) in.release(control);
    };
    button->pointerUpListeners.push_back(up);
    // Sliding off the button lets go of it; its up then finds nothing held.
    button->pointerExitListeners.push_back([this, up](const host::UiPointerEvent& e) {
      up(e);
      holders_ = 0;
    });
    return;
  }
  button->m_OnClick.AddListener([this] { tap(); });
  button->m_onDoubleClick.AddListener([this] { tap(); });
  button->m_onLongPress.AddListener([this, &in] {
    if (!longPressPeeksMap || mapOpen()) return;
    // The long press is found after this frame's actions ran: held for one frame, it is
    // one press of the action in the next.
    in.press(control);
    releaseNext_ = true;
    pressFrame_ = object().world().time().frameCount;
    peeking_ = true;
  });
  button->pointerUpListeners.push_back([this](const host::UiPointerEvent&) {
    if (peeking_ && mapOpen()) tap();
    peeking_ = false;
  });
}

void TouchActionButton::tap() {
  // Pointer events come before the actions read the controls: a press and a release in
  // one frame are one press of the action.
  host::Input& in = object().world().input();
  in.press(control);
  in.release(control);
}

bool TouchActionButton::mapOpen() const {
  for (host::SceneObject* o : object().world().allObjects())
    if (auto* map = o->getComponent<OverviewMap>(); map && o->activeInHierarchy()) return map->isMapOpen;
  return false;
}

void TouchActionButton::onFrame() {
  // Released in the frame after the press, once the actions have seen it held.
  if (releaseNext_ && object().world().time().frameCount > pressFrame_) {
    object().world().input().release(control);
    releaseNext_ = false;
  }
}

void TouchActionButton::onDeactivate() {
  host::Input& in = object().world().input();
  if (holders_ > 0 || releaseNext_) in.release(control);
  holders_ = 0;
  releaseNext_ = peeking_ = false;
}
