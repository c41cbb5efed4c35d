#include "host/ui/ui_focus.h"

#include <cmath>
#include <vector>

#include "host/display.h"
#include "host/input.h"
#include "host/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_panel.h"
#include "host/ui/ui_rect.h"
#include "host/world.h"

namespace host {

namespace {

struct Target {
  Handle<UiButton> button;
  UiBox box;
  int sortOrder;
};

// Every button of the World in creation order, found again only when objects or components
// have come, gone or changed: a level holds a thousand objects and a handful of buttons.
struct ButtonList {
  const World* world = nullptr;
  uint64_t version = 0;
  std::vector<Handle<UiButton>> buttons;
};

const std::vector<Handle<UiButton>>& allButtons(const World& world) {
  static ButtonList list;
  if (list.world != &world || list.version != world.structureVersion()) {
    list.world = &world;
    list.version = world.structureVersion();
    list.buttons.clear();
    for (SceneObject* o : world.allObjects())
      if (UiButton* b = o->getComponent<UiButton>()) list.buttons.push_back(b->handleAs<UiButton>());
  }
  return list.buttons;
}

// Every live button under a canvas, in creation order.
std::vector<Target> liveButtons(const World& world) {
  std::vector<Target> out;
  const int w = Display::currentScreenWidth(), h = Display::currentScreenHeight();
  for (const Handle<UiButton>& handle : allButtons(world)) {
    // A handle of an earlier World at the same address reads null, or another World's part.
    UiButton* b = handle.get();
    if (!b || &b->object().world() != &world || !b->enabled()) continue;
    const SceneObject& o = b->object();
    if (!o.activeInHierarchy()) continue;
    if (auto place = placeUi(o, w, h)) out.push_back({handle, place->box, place->canvas->sortOrder});
  }
  return out;
}

// The clickable button on top at the point: the highest canvas, then the last drawn.
UiButton* buttonAt(const std::vector<Target>& targets, Vec2 p) {
  const Target* best = nullptr;
  for (const Target& t : targets) {
    UiButton* b = t.button.get();
    if (!b || !b->clickable() || !t.box.contains(p)) continue;
    if (!best || t.sortOrder >= best->sortOrder) best = &t;
  }
  return best ? best->button.get() : nullptr;
}

const Target* targetOf(const std::vector<Target>& targets, const SceneObject* o) {
  for (const Target& t : targets)
    if (t.button && &t.button->object() == o) return &t;
  return nullptr;
}

bool anyDown(const Input& in, std::initializer_list<const char*> controls) {
  for (const char* c : controls)
    if (in.isDown(c)) return true;
  return false;
}

bool anyPressed(const Input& in, std::initializer_list<const char*> controls) {
  for (const char* c : controls)
    if (in.wasPressedThisFrame(c)) return true;
  return false;
}

Vec2 mousePosition(const Input& in) { return {in.value("<Mouse>/position/x"), in.value("<Mouse>/position/y")}; }
Vec2 touchPosition(const Input& in) {
  return {in.value("<Touchscreen>/position/x"), in.value("<Touchscreen>/position/y")};
}

}  // namespace

UiFocus& UiFocus::current() {
  static UiFocus focus;
  return focus;
}

void UiFocus::reset() { *this = UiFocus(); }

UiFocus::Dir UiFocus::heldDirection(World& world) const {
  const Input& in = world.input();
  const float sx = in.value("<Gamepad>/leftStick/x"), sy = in.value("<Gamepad>/leftStick/y");
  if (anyDown(in, {"<Keyboard>/upArrow", "<Keyboard>/w", "<Gamepad>/dpad/up"}) || sy > kStickThreshold) return Dir::Up;
  if (anyDown(in, {"<Keyboard>/downArrow", "<Keyboard>/s", "<Gamepad>/dpad/down"}) || sy < -kStickThreshold)
    return Dir::Down;
  if (anyDown(in, {"<Keyboard>/leftArrow", "<Keyboard>/a", "<Gamepad>/dpad/left"}) || sx < -kStickThreshold)
    return Dir::Left;
  if (anyDown(in, {"<Keyboard>/rightArrow", "<Keyboard>/d", "<Gamepad>/dpad/right"}) || sx > kStickThreshold)
    return Dir::Right;
  return Dir::None;
}

void UiFocus::navigate(World& world, Dir d) {
  if (SceneObject* s = selected()) {
    const int dx = d == Dir::Left ? -1 : d == Dir::Right ? 1 : 0, dy = d == Dir::Down ? -1 : d == Dir::Up ? 1 : 0;
    for (const auto& c : s->components())
      if (auto* t = dynamic_cast<UiNavigationTaker*>(c.get()); t && c->enabled() && t->takeNavigation(dx, dy)) {
        sound(Sound::Move);
        return;
      }
  }
  const std::vector<Target> targets = liveButtons(world);
  const Target* from = targetOf(targets, selected());
  if (!from) {
    // Nothing selected yet: the first clickable button takes the focus.
    for (const Target& t : targets)
      if (t.button && t.button->clickable()) {
        select(t.button->objectHandle());
        return;
      }
    return;
  }
  const bool across = d == Dir::Left || d == Dir::Right;
  const Vec2 dir = d == Dir::Up ? Vec2{0, 1} : d == Dir::Down ? Vec2{0, -1} : d == Dir::Left ? Vec2{-1, 0} : Vec2{1, 0};
  const Vec2 c = from->box.centre();
  // Does the button share the selection's row (left, right) or column (up, down)?
  auto inLine = [&](const UiBox& b) {
    return across ? b.y < from->box.y + from->box.h && from->box.y < b.y + b.h
                  : b.x < from->box.x + from->box.w && from->box.x < b.x + b.w;
  };
  const Target* best = nullptr;
  bool bestInLine = false;
  float bestCost = 0, bestSideways = 0;
  for (const Target& t : targets) {
    if (&t == from || !t.button || !t.button->clickable()) continue;
    const Vec2 delta = t.box.centre() - c;
    const float along = delta.x * dir.x + delta.y * dir.y;
    if (along <= 0) continue;
    const float sideways = std::fabs(across ? delta.y : delta.x);
    // The buttons of the same row or column come first, the nearest ahead; off the line the
    // sideways distance counts double, so a far button straight ahead beats a near one
    // well to the side.
    const bool line = inLine(t.box);
    const float cost = line ? along : along + 2 * sideways;
    const bool better = !best || (line != bestInLine ? line
                                  : cost != bestCost ? cost < bestCost
                                                     : sideways < bestSideways);
    if (better) {
      best = &t;
      bestInLine = line;
      bestCost = cost;
      bestSideways = sideways;
    }
  }
  if (best) {
    select(best->button->objectHandle());
    sound(Sound::Move);
  }
}

void UiFocus::click(UiButton& b) {
  const bool back = b.object().name() == "Back";
  if (b.click()) sound(back ? Sound::Back : Sound::Confirm);
}

void UiFocus::cancel() {
  for (SceneObject* o = selected(); o; o = o->parentObject())
    if (UiPanel* p = o->getComponent<UiPanel>(); p && p->enabled() && p->handlesCancel()) {
      sound(Sound::Back);
      p->cancel();
      return;
    }
  if (onCancel) {
    sound(Sound::Back);
    auto f = onCancel;  // the hook may replace itself
    f();
  }
}

void UiFocus::step(World& world) {
  const uint64_t frame = world.time().frameCount;
  if (world_ != &world || frame < lastFrame_) {
    // Another World: nothing of the last one's pointer or key state carries over.
    pressed_.reset();
    pointerSource_ = 0;
    held_ = Dir::None;
    if (world_) heldThrough_ = 0;
    world_ = &world;
  } else if (stepped_ && frame == lastFrame_) {
    return;
  }
  stepped_ = true;
  lastFrame_ = frame;
  Input& in = world.input();

  if (SceneObject* s = selected(); s && !s->activeInHierarchy()) clear();

  if (frame <= heldThrough_) {
    // Another widget takes the input: a direction held now does not move the focus later.
    held_ = heldDirection(world);
    heldTime_ = 0;
    nextRepeat_ = kRepeatDelay;
    pressed_.reset();
    pointerSource_ = 0;
    const SceneObject* sel = selected();
    for (const Target& t : liveButtons(world))
      if (UiButton* b = t.button.get()) b->refreshTint(&b->object() == sel);
    return;
  }

  // Pointer.
  std::vector<Target> targets = liveButtons(world);
  UiButton* hovered = buttonAt(targets, mousePosition(in));
  int pressSource = in.wasPressedThisFrame("<Mouse>/leftButton") ? 1 : in.wasPressedThisFrame("<Touchscreen>/press") ? 2 : 0;
  if (pressSource && !pressed_) {
    const Vec2 p = pressSource == 1 ? mousePosition(in) : touchPosition(in);
    if (UiButton* b = buttonAt(targets, p)) {
      pressed_ = b->handleAs<UiButton>();
      pointerSource_ = pressSource;
      select(b->objectHandle());
    }
  }
  const char* releaseControl = pointerSource_ == 1 ? "<Mouse>/leftButton" : "<Touchscreen>/press";
  if (pressed_ && in.wasReleasedThisFrame(releaseControl)) {
    UiButton* b = pressed_.get();
    const Vec2 p = pointerSource_ == 1 ? mousePosition(in) : touchPosition(in);
    pressed_.reset();
    pointerSource_ = 0;
    b->setPointerState(false, false);
    const Target* t = targetOf(targets, &b->object());
    if (t && t->box.contains(p) && buttonAt(targets, p) == b) click(*b);
  } else if (pressed_ && !in.isDown(releaseControl)) {
    pressed_.reset();  // the release was missed (focus lost): no click
    pointerSource_ = 0;
  }

  // Navigation, with a repeat while held.
  const Dir d = heldDirection(world);
  if (d != held_) {
    held_ = d;
    heldTime_ = 0;
    nextRepeat_ = kRepeatDelay;
    if (d != Dir::None) navigate(world, d);
  } else if (d != Dir::None) {
    heldTime_ += world.time().unscaledDeltaTime;
    if (heldTime_ >= nextRepeat_) {
      nextRepeat_ += kRepeatInterval;
      navigate(world, d);
    }
  }

  if (anyPressed(in, {"<Keyboard>/enter", "<Keyboard>/space", "<Gamepad>/buttonSouth"}))
    if (SceneObject* s = selected())
      if (UiButton* b = s->getComponent<UiButton>()) click(*b);

  if (anyPressed(in, {"<Keyboard>/escape", "<Gamepad>/buttonEast"})) cancel();

  // Clicks may have changed anything: look again.
  targets = liveButtons(world);
  hovered = buttonAt(targets, mousePosition(in));
  const SceneObject* sel = selected();
  for (const Target& t : targets)
    if (UiButton* b = t.button.get()) {
      b->setPointerState(b == hovered, b == pressed_.get());
      b->refreshTint(&b->object() == sel);
    }
}

}  // namespace host
