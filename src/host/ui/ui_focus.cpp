#include "host/ui/ui_focus.h"

#include <cmath>
#include <vector>

#include "host/class_state.h"
#include "host/display.h"
#include "host/input.h"
#include "host/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_panel.h"
#include "host/ui/ui_rect.h"
#include "host/world.h"

namespace host {

GK_CLASS_RESET([] { UiFocus::current().reset(); });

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

bool UiFocus::newWorld(World& world) {
  const uint64_t frame = world.time().frameCount;
  if (world_ == &world && frame >= lastFrame_ && frame >= lastPointerFrame_) return false;
  // Another World: nothing of the last one's pointer or key state carries over.
  if (world_) heldThrough_ = 0;
  holds_ = {};
  hoveredButton_.reset();
  held_ = Dir::None;
  world_ = &world;
  lastFrame_ = lastPointerFrame_ = frame;
  stepped_ = pointerStepped_ = false;
  return true;
}

UiButton* UiFocus::heldBy(int pointer) const {
  return pointer >= 0 && pointer < kPointers ? holds_[size_t(pointer)].button.get() : nullptr;
}

bool UiFocus::isHeld(const UiButton* b) const {
  for (const Hold& h : holds_)
    if (b && h.button.get() == b) return true;
  return false;
}

void UiFocus::pointerStep(World& world) {
  newWorld(world);
  const uint64_t frame = world.time().frameCount;
  if (pointerStepped_ && frame == lastPointerFrame_) return;
  pointerStepped_ = true;
  lastPointerFrame_ = frame;
  Input& in = world.input();
  if (frame <= heldThrough_) {
    // A widget listening for a key or a button takes the pointers too: no press or click.
    for (Hold& h : holds_)
      if (UiButton* held = h.button.get()) held->setPointerState(false, false);
    holds_ = {};
    return;
  }
  const std::vector<Target> targets = liveButtons(world);

  // The mouse's hover: leaving a button is an exit for it.
  UiButton* hovered = buttonAt(targets, mousePosition(in));
  if (UiButton* was = hoveredButton_.get(); was && was != hovered && !isHeld(was))
    was->pointerExit({0, mousePosition(in), 1});
  hoveredButton_ = hovered ? hovered->handleAs<UiButton>() : Handle<UiButton>();

  // The held buttons see the frame's time before its releases.
  for (int p = 0; p < kPointers; ++p) {
    UiButton* b = holds_[size_t(p)].button.get();
    bool first = b != nullptr;
    for (int q = 0; first && q < p; ++q) first = holds_[size_t(q)].button.get() != b;
    if (first) b->onHeldFrame();
  }

  const bool mousePressed = in.wasPressedThisFrame("<Mouse>/leftButton");
  for (int p = 0; p < kPointers; ++p) {
    const std::string press = p == 0 ? "<Mouse>/leftButton" : touchPressControl(p - 1);
    const std::string base = p == 0 ? "<Mouse>/position" : touchPositionControl(p - 1);
    const Vec2 at{in.value(base + "/x"), in.value(base + "/y")};
    Hold& hold = holds_[size_t(p)];
    const UiPointerEvent ev{p, at, in.clickCount(press)};
    // A press and its release may come in one frame (a quick tap): the press goes first.
    if (in.wasPressedThisFrame(press) && !hold.button && !(p == 1 && mousePressed)) {
      if (UiButton* b = buttonAt(targets, at)) {
        hold = {b->handleAs<UiButton>(), true};
        select(b->objectHandle());
        b->pointerDown(ev);
      }
    }
    UiButton* b = hold.button.get();
    if (!b) {
      hold = {};
      continue;
    }
    const Target* t = targetOf(targets, &b->object());
    const bool over = t && t->box.contains(at) && buttonAt(targets, at) == b;
    if (in.wasReleasedThisFrame(press) || !in.isDown(press)) {
      // A release missed (the focus was lost) is an up without a click.
      const bool released = in.wasReleasedThisFrame(press);
      hold = {};
      b->setPointerState(false, false);
      const ObjectHandle alive = b->objectHandle();
      b->pointerUp(ev);
      if (released && over && alive) {
        const bool back = b->object().name() == "Back";
        if (b->onPointerClick(ev)) sound(back ? Sound::Back : Sound::Confirm);
      }
      continue;
    }
    if (hold.over && !over) b->pointerExit(ev);
    hold.over = over;
  }
}

void UiFocus::step(World& world) {
  newWorld(world);
  const uint64_t frame = world.time().frameCount;
  if (stepped_ && frame == lastFrame_) return;
  stepped_ = true;
  lastFrame_ = frame;
  Input& in = world.input();

  if (SceneObject* s = selected(); s && !s->activeInHierarchy()) clear();
  // A World stepped without its input phase (a test driving the UI alone) still has its
  // pointers.
  if (!pointerStepped_ || lastPointerFrame_ != frame) pointerStep(world);

  if (frame <= heldThrough_) {
    // Another widget takes the input: a direction held now does not move the focus later.
    held_ = heldDirection(world);
    heldTime_ = 0;
    nextRepeat_ = kRepeatDelay;
    const SceneObject* sel = selected();
    for (const Target& t : liveButtons(world))
      if (UiButton* b = t.button.get()) b->refreshTint(&b->object() == sel);
    return;
  }

  std::vector<Target> targets;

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
      if (UiButton* b = s->getComponent<UiButton>()) {
        const bool back = b->object().name() == "Back";
        if (b->onSubmit()) sound(back ? Sound::Back : Sound::Confirm);
      }

  if (anyPressed(in, {"<Keyboard>/escape", "<Gamepad>/buttonEast"})) cancel();

  // Clicks may have changed anything: look again.
  targets = liveButtons(world);
  UiButton* hovered = buttonAt(targets, mousePosition(in));
  const SceneObject* sel = selected();
  for (const Target& t : targets)
    if (UiButton* b = t.button.get()) {
      b->setPointerState(b == hovered, isHeld(b));
      b->refreshTint(&b->object() == sel);
    }
}

}  // namespace host
