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

namespace {
constexpr const char* kActOn[] = {"press", "click"};

std::string controlFault(const std::string& control) {
  if (isTouchButtonControl(control)) return "";
  std::string names;
  for (const char* c : host::kTouchButtonControls) names += std::string(names.empty() ? "" : ", ") + c;
  return "expected \"<Touchscreen>/NAME\" with NAME one of " + names + ", got \"" + control + "\"";
}
}  // namespace

void TouchActionButton::visitFields(host::FieldVisitor& v) {
  v.field("control", control).required().check<controlFault>("\"<Touchscreen>/NAME\"");
  v.field("actOn", actOn).oneOf(kActOn);
  v.field("longPressPeeksMap", longPressPeeksMap);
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
  // The peek: the long press asks for the map while the pointer stays down; onFrame opens
  // and closes it, one held press at a time.
  button->m_onLongPress.AddListener([this] {
    if (longPressPeeksMap && !mapOpen()) peekWanted_ = true;
  });
  button->pointerUpListeners.push_back([this](const host::UiPointerEvent&) { peekWanted_ = false; });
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

void TouchActionButton::holdForAFrame() {
  object().world().input().press(control);
  holdingForAFrame_ = true;
  pressFrame_ = object().world().time().frameCount;
}

void TouchActionButton::onFrame() {
  // A press made here comes after this frame's actions: it is held until the next frame's
  // actions have seen it, then released, and a frame passes before the next one.
  const uint64_t frame = object().world().time().frameCount;
  if (holdingForAFrame_) {
    if (frame == pressFrame_) return;
    object().world().input().release(control);
    holdingForAFrame_ = false;
    releaseFrame_ = frame;
    return;
  }
  if (frame == releaseFrame_) return;
  if (peekWanted_ && !peekOpen_) {
    // A long press released in the frame it fired asks for nothing: peekWanted_ is down again.
    holdForAFrame();
    peekOpen_ = true;
  } else if (!peekWanted_ && peekOpen_) {
    if (mapOpen()) holdForAFrame();  // closed meanwhile by a key: leave it
    peekOpen_ = false;
  }
}

void TouchActionButton::onDeactivate() {
  host::Input& in = object().world().input();
  if (holders_ > 0 || holdingForAFrame_) in.release(control);
  holders_ = 0;
  holdingForAFrame_ = peekWanted_ = peekOpen_ = false;
}
