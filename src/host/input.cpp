/*
 * Keeps the value and the current frame's edges of controls by path, and replays scripted input
 * into them. press(), release() and setValue() write the same map, where 0.5 is the line between
 * up and down; endFrame() clears the edges, so they must be read before it. The on-screen stick is
 * stored apart and mixed in only when value() is read, which isDown() and axis() go through.
 * InputScript::parse() turns text into events sorted by frame, and apply() hands them on as the
 * frame number advances.
 */
#include "host/json.h"
#include "host/input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "host/files.h"

namespace host {

namespace {
// Gives "Gamepad" for "<Gamepad>/start" and an empty view for a path without a bracketed device.
// The result points into the argument, so it must not outlive it.
std::string_view deviceOfControl(std::string_view control) {
  if (control.size() < 2 || control[0] != '<') return {};
  const size_t end = control.find('>');
  return end == std::string_view::npos ? std::string_view() : control.substr(1, end - 1);
}
bool isPad(std::string_view device) {
  return device == "Gamepad" || device == "XInputController" || device == "DualShockGamepad";
}
constexpr std::string_view kStickPrefix = "<Gamepad>/leftStick/";
}  // namespace

std::string touchPressControl(int slot) {
  return slot == 0 ? "<Touchscreen>/press" : "<Touchscreen>/touch" + std::to_string(slot) + "/press";
}

std::string touchPositionControl(int slot) {
  return slot == 0 ? "<Touchscreen>/position" : "<Touchscreen>/touch" + std::to_string(slot) + "/position";
}

// Called only when a control goes from up to down, so holding a key does not keep switching the
// layout or the prompts.
void Input::notePress(std::string_view control) {
  const std::string_view device = deviceOfControl(control);
  if (device.empty() || device == "Mouse") return;
  if (device == "Touchscreen") {
    // A touch's place is no touch: the window back-end keeps it under the mouse where there
    // is no touch screen, and a mouse moving about leaves the layout as it is.
    if (control.find("/position") == std::string_view::npos) touchInUse_ = true;
    return;
  }
  // This comes before the check for a pad's "<Gamepad>" copy, so a press that the check drops
  // still puts the touch layout out of use.
  touchInUse_ = false;
  // SDL writes a pad's "<Gamepad>" copy first and its own kind second, in the same frame.
  if (device == "Gamepad" && lastPressDevice_ != "Keyboard" && lastPressDevice_ != "Gamepad") return;
  // From "Keyboard", the copy first sets "Gamepad" and the pad's own press then overwrites it
  // with, say, "XInputController". At the next button the copy is dropped and the name stays.
  lastPressDevice_ = device;
}

// Any value but exactly 0 counts, so the dead zone has to be taken off before the value gets here.
// The slash in "Stick/" keeps "leftStickPress" out.
void Input::noteValue(std::string_view control, float value) {
  // A pad's stick pushed out of its dead zone is the pad in use.
  if (value != 0 && isPad(deviceOfControl(control)) && control.find("Stick/") != std::string_view::npos)
    touchInUse_ = false;
}

void Input::press(std::string_view control) {
  State& s = controls_[std::string(control)];
  // A press of a control already held makes no new edge and keeps its click count.
  if (s.value < 0.5f) {
    s.pressed = true;
    // A new press starts again at 1, or the count of an earlier double click would stick to it.
    clicks_[std::string(control)] = 1;
    notePress(control);
  }
  s.value = 1;
}

// The count is stored after press(), which would otherwise set it back to 1.
void Input::pressWithClicks(std::string_view control, int clicks) {
  press(control);
  clicks_[std::string(control)] = clicks;
}

int Input::clickCount(std::string_view control) const {
  auto it = clicks_.find(std::string(control));
  return it == clicks_.end() ? 1 : it->second;
}

void Input::setScreenStick(Vec2 value) {
  screenStickHeld_ = true;
  screenStick_ = value;
}

void Input::releaseScreenStick() {
  screenStickHeld_ = false;
  screenStick_ = {};
}

// Only a control that was down gets a released edge. Pressed and released within one frame, it
// keeps both edges until endFrame() though its value is 0, so a short tap is still seen by
// wasPressedThisFrame() but not by isDown().
void Input::release(std::string_view control) {
  State& s = controls_[std::string(control)];
  if (s.value >= 0.5f) s.released = true;
  s.value = 0;
}

// Edges come from crossing 0.5: 0.3 to 0.7 is a press, 0.7 to 0.9 nothing, 0.7 to 0.2 a release. A
// negative value counts as up, so a stick's x at -1 is no press. The click count is left alone.
void Input::setValue(std::string_view control, float value) {
  State& s = controls_[std::string(control)];
  bool was = s.value >= 0.5f, now = value >= 0.5f;
  if (now && !was) {
    s.pressed = true;
    notePress(control);
  }
  if (!now && was) s.released = true;
  s.value = value;
  noteValue(control, value);
}

// Goes through value(), so a held on-screen stick can make a stick direction read as down. The two
// edge queries below look at the stored state and do not see that stick.
bool Input::isDown(std::string_view control) const { return value(control) >= 0.5f; }
bool Input::wasPressedThisFrame(std::string_view control) const {
  auto it = controls_.find(std::string(control));
  return it != controls_.end() && it->second.pressed;
}
bool Input::wasReleasedThisFrame(std::string_view control) const {
  auto it = controls_.find(std::string(control));
  return it != controls_.end() && it->second.released;
}
float Input::storedValue(std::string_view control) const {
  auto it = controls_.find(std::string(control));
  return it == controls_.end() ? 0.0f : it->second.value;
}

// While the on-screen stick is held, only paths under "<Gamepad>/leftStick/" are mixed; the same
// stick under a pad's own kind reads as stored.
float Input::value(std::string_view control) const {
  if (!screenStickHeld_ || control.substr(0, kStickPrefix.size()) != kStickPrefix) return storedValue(control);
  // The on-screen stick over the pads' own: the one pushed farther counts.
  const std::string_view part = control.substr(kStickPrefix.size());
  const Vec2 pad{storedValue("<Gamepad>/leftStick/x"), storedValue("<Gamepad>/leftStick/y")};
  // Whole sticks are compared, not single axes, so x and y come from the same one. With the screen
  // stick at (0.6, 0) and the pad at (0, 0.5), 0.36 beats 0.25 and y reads 0. A tie goes to the
  // screen stick.
  const Vec2 v = sqrMagnitude(screenStick_) >= sqrMagnitude(pad) ? screenStick_ : pad;
  if (part == "x") return v.x;
  if (part == "y") return v.y;
  // The four directions are halves of an axis and never negative: y at -0.4 reads 0 for "up" and
  // 0.4 for "down".
  if (part == "up") return std::max(0.0f, v.y);
  if (part == "down") return std::max(0.0f, -v.y);
  if (part == "left") return std::max(0.0f, -v.x);
  if (part == "right") return std::max(0.0f, v.x);
  return storedValue(control);
}

namespace {
constexpr const char* kPads[] = {"<Gamepad>/", "<XInputController>/", "<DualShockGamepad>/"};
}  // namespace

float Input::axis(std::string_view name) const {
  if (name != "Vertical") return 0;
  auto held = [this](const std::string& control) { return isDown(control) ? 1.0f : 0.0f; };
  float best = 0;
  auto offer = [&best](float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    // The comparison is strict, so of two equal pushes in opposite directions the one offered
    // first stands, the keyboard before the pads.
    if (std::fabs(v) > std::fabs(best)) best = v;
  };
  // W with the up arrow is still 1, not 2, while W with S cancels to 0 and leaves the axis to a
  // pad.
  offer(std::max(held("<Keyboard>/w"), held("<Keyboard>/upArrow")) -
        std::max(held("<Keyboard>/s"), held("<Keyboard>/downArrow")));
  for (const char* pad : kPads) {
    const std::string p(pad);
    offer(held(p + "dpad/up") - held(p + "dpad/down"));
    // Read by value() and not from the map, which brings in the on-screen stick for the
    // "<Gamepad>" pass.
    offer(value(p + "leftStick/y"));
  }
  return best;
}

// Only the change from focused to unfocused sets the edge, and regaining focus in the same frame
// does not take it back. Held controls stay held; releasing them takes a releaseAll().
void Input::setWindowFocused(bool focused) {
  if (windowFocused_ && !focused) focusLost_ = true;
  windowFocused_ = focused;
}

void Input::padConnected() { ++padsConnected_; }

// The count stops at 0, but the edge is set even then, so a script can report a lost pad without
// connecting one first.
void Input::padDisconnected() {
  padsConnected_ = std::max(0, padsConnected_ - 1);
  padLost_ = true;
}

std::vector<std::string> Input::pressesThisFrame() const {
  std::vector<std::string> out;
  for (const auto& [k, s] : controls_)
    if (s.pressed) out.push_back(k);
  // The map has no fixed order, so without the sort equal runs could list the same presses
  // differently.
  std::sort(out.begin(), out.end());
  return out;
}

// Values stay, so a held key is still down in the next frame but no longer newly pressed.
void Input::endFrame() {
  for (auto& [k, s] : controls_) s.pressed = s.released = false;
  focusLost_ = false;
  padLost_ = false;
}

// Sets the same released edge as release() for whatever was down. A stick at -1 goes to 0 without
// an edge, and press edges already made this frame remain.
void Input::releaseAll() {
  for (auto& [k, s] : controls_) {
    if (s.value >= 0.5f) s.released = true;
    s.value = 0;
  }
  releaseScreenStick();
}

namespace {

// Built once, at the first call. The std::less<> comparison lets a string_view be looked up
// without making a string of it.
const std::set<std::string, std::less<>>& keyboardControls() {
  static const std::set<std::string, std::less<>> keys = [] {
    std::set<std::string, std::less<>> k;
    for (char c = 'a'; c <= 'z'; ++c) k.insert(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) k.insert(std::string(1, c));
    for (const char* n : {"space", "enter", "escape", "tab", "backspace", "leftShift", "rightShift", "leftCtrl",
                          "rightCtrl", "leftAlt", "rightAlt", "upArrow", "downArrow", "leftArrow", "rightArrow",
                          "comma", "period", "slash", "semicolon", "quote", "minus", "equals", "f1", "f2", "f3",
                          "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "anyKey"})
      k.insert(n);
    return k;
  }();
  return keys;
}

const std::set<std::string, std::less<>>& gamepadControls() {
  static const std::set<std::string, std::less<>> pads = {
      "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder",
      "leftTrigger", "rightTrigger", "start", "select", "leftStickPress", "rightStickPress", "touchpadButton",
      "dpad", "dpad/up", "dpad/down", "dpad/left", "dpad/right",
      "leftStick", "leftStick/up", "leftStick/down", "leftStick/left", "leftStick/right", "leftStick/x", "leftStick/y",
      "rightStick", "rightStick/up", "rightStick/down", "rightStick/left", "rightStick/right", "rightStick/x",
      "rightStick/y"};
  return pads;
}

}  // namespace

// Matching is exact and case-sensitive. The path is split at ">/", so "<Keyboard>/a" gives the
// device "Keyboard" and the control "a".
bool isKnownControl(std::string_view path) {
  if (path.empty() || path[0] != '<') return false;
  size_t close = path.find(">/");
  if (close == std::string_view::npos) return false;
  std::string_view device = path.substr(1, close - 1);
  std::string_view control = path.substr(close + 2);
  if (device == "Keyboard") return keyboardControls().count(control) != 0;
  if (device == "Gamepad" || device == "XInputController" || device == "DualShockGamepad")
    return gamepadControls().count(control) != 0;
  if (device == "Mouse") return control == "leftButton" || control == "rightButton" || control == "position";
  if (device == "Touchscreen") {
    // Looked up before a finger's prefix is cut off, so the layout's buttons are known only
    // directly under the device, not under "touch1/".
    for (const char* c : kTouchButtonControls)
      if (control == c) return true;
    // "press", "position", "position/x", "position/y", and the same under "touch1/" ... "touch4/".
    if (control.size() > 7 && control.substr(0, 5) == "touch" && control[5] >= '1' &&
        control[5] < char('0' + kTouchSlots) && control[6] == '/')
      control = control.substr(7);
    // "touch1/press" arrives here as "press". "touch0/" and "touch5/" keep their prefix and fail,
    // as the first slot has no number and the last is 4.
    return control == "press" || control == "position" || control == "position/x" || control == "position/y";
  }
  return false;
}

bool InputScript::load(const std::string& path, std::string& error) {
  // Cleared before reading, so a file that cannot be read leaves an empty script and not the
  // previous one.
  events_.clear();
  next_ = 0;
  std::string text;
  if (!readRegularFile(path, kMaxFileBytes, text, error)) {
    error = "cannot read " + path + ": it " + error;
    return false;
  }
  return parse(text, path, error);
}

bool InputScript::parse(std::string_view text, std::string_view fileName, std::string& error) {
  events_.clear();
  next_ = 0;
  int lineNo = 0;
  size_t pos = 0;
  // Parsing is all or nothing: a fault on a late line also drops the events already read.
  auto fail = [&](const std::string& msg) {
    error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + msg;
    events_.clear();
    return false;
  };
  // The comparison admits an empty text, which takes one pass without words and gives a valid
  // script with no events.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // These checks see the whole line, before the comment is cut off, so they hold for comments
    // too.
    if (line.size() > kMaxLineBytes)
      return fail("a line of " + std::to_string(line.size()) + " bytes (at most " + std::to_string(kMaxLineBytes) +
                  "): not an input script");
    if (line.find('\0') != std::string_view::npos) return fail("a NUL byte: not a text file");
    if (!isValidUtf8(line)) return fail("not UTF-8 text");
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    size_t i = 0;
    // A carriage return separates words like a space, so files with CRLF line ends parse the same.
    // The words are views into the text.
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      size_t s = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      if (i > s) words.push_back(line.substr(s, i - s));
    }
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    InputEvent ev;
    // The whole word must be used up: "12x" stops at the x and is refused, as are a minus sign and
    // a number too large for the field.
    auto [p, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), ev.frame);
    if (ec != std::errc() || p != words[0].data() + words[0].size() || ev.frame == 0)
      return fail("frame: expected a frame number of 1 or more, got \"" + std::string(words[0]) + "\"");
    if (words.size() < 3) return fail("expected \"FRAME press|release|value CONTROL [NUMBER]\"");
    if (words[1] == "window") {
      // The two reset words below change this kind; for them the value tells lost targets (0) from
      // a lost device (1).
      ev.kind = InputEvent::Kind::WindowFocus;
      if (words[2] == "focusLost") ev.value = 0;
      else if (words[2] == "focusGained") ev.value = 1;
      else if (words[2] == "renderTargetsReset") ev.kind = InputEvent::Kind::RenderReset, ev.value = 0;
      else if (words[2] == "renderDeviceReset") ev.kind = InputEvent::Kind::RenderReset, ev.value = 1;
      else
        return fail("window: expected focusLost, focusGained, renderTargetsReset or renderDeviceReset, got \"" +
                    std::string(words[2]) + "\"");
      if (words.size() != 3) return fail("expected 3 words on the line");
      events_.push_back(std::move(ev));
      if (end == text.size()) break;
      continue;
    }
    if (words[1] == "pad") {
      ev.kind = InputEvent::Kind::Pad;
      if (words[2] == "disconnected") ev.value = 0;
      else if (words[2] == "connected") ev.value = 1;
      else return fail("pad: expected disconnected or connected, got \"" + std::string(words[2]) + "\"");
      if (words.size() != 3) return fail("expected 3 words on the line");
      events_.push_back(std::move(ev));
      if (end == text.size()) break;
      continue;
    }
    if (words[1] == "touch") {
      ev.kind = InputEvent::Kind::Touch;
      if (words[2] == "down") ev.touch = InputEvent::TouchPhase::Down;
      else if (words[2] == "move") ev.touch = InputEvent::TouchPhase::Move;
      else if (words[2] == "up") ev.touch = InputEvent::TouchPhase::Up;
      else return fail("touch: expected down, move or up, got \"" + std::string(words[2]) + "\"");
      if (words.size() != 5 && words.size() != 6) return fail("expected \"FRAME touch down|move|up X Y [FINGER]\"");
      float xy[2] = {};
      for (int k = 0; k < 2; ++k) {
        const std::string_view w = words[size_t(3 + k)];
        auto [q, e2] = std::from_chars(w.data(), w.data() + w.size(), xy[k]);
        // Written as a negated range so that "nan", which from_chars accepts, is refused: each
        // comparison with it is false.
        if (e2 != std::errc() || q != w.data() + w.size() || !(xy[k] >= 0 && xy[k] <= 1))
          return fail(std::string(k ? "y" : "x") + ": expected a number from 0 to 1 (a part of the window), got \"" +
                      std::string(w) + "\"");
      }
      ev.at = {xy[0], xy[1]};
      if (words.size() == 6) {
        const std::string_view w = words[5];
        auto [q, e3] = std::from_chars(w.data(), w.data() + w.size(), ev.finger);
        if (e3 != std::errc() || q != w.data() + w.size() || ev.finger < 0 || ev.finger > 99)
          return fail("finger: expected a number from 0 to 99, got \"" + std::string(w) + "\"");
      }
      events_.push_back(std::move(ev));
      if (end == text.size()) break;
      continue;
    }
    if (words[1] == "press") ev.kind = InputEvent::Kind::Press;
    else if (words[1] == "release") ev.kind = InputEvent::Kind::Release;
    else if (words[1] == "value") ev.kind = InputEvent::Kind::Value;
    else return fail("action: expected press, release, value, window, pad or touch, got \"" + std::string(words[1]) + "\"");
    if (!isKnownControl(words[2])) return fail("control: unknown control \"" + std::string(words[2]) + "\"");
    ev.control = std::string(words[2]);
    size_t want = ev.kind == InputEvent::Kind::Value ? 4 : 3;
    if (words.size() != want) return fail("expected " + std::to_string(want) + " words on the line");
    if (ev.kind == InputEvent::Kind::Value) {
      auto [q, ec2] = std::from_chars(words[3].data(), words[3].data() + words[3].size(), ev.value);
      // A NaN would pass both range comparisons, so it needs the finite check.
      if (ec2 != std::errc() || q != words[3].data() + words[3].size() || !std::isfinite(ev.value) ||
          ev.value < -1 || ev.value > 1)
        return fail("value: expected a number from -1 to 1, got \"" + std::string(words[3]) + "\"");
    }
    events_.push_back(std::move(ev));
    if (end == text.size()) break;
  }
  // Lines may stand in any frame order, but apply() needs them ascending. The sort is stable so
  // that a press and a release in the same frame keep the order they were written in.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return true;
}

// The position in the list only moves forward, so an event is handed out once, and a skipped
// frame's events come with the next call. With events at 3, 3 and 5, a call for 4 gives the first
// two and a call for 5 the last. Only parse() or load() starts again.
void InputScript::apply(uint64_t frame, Input& input, const std::function<void(const InputEvent&)>& touch,
                        const std::function<void(const InputEvent&)>& renderReset) {
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const InputEvent& e = events_[next_++];
    switch (e.kind) {
      case InputEvent::Kind::Touch:
        // Without a callback the event is dropped, though it still counts as handed out.
        if (touch) touch(e);
        break;
      case InputEvent::Kind::RenderReset:
        if (renderReset) renderReset(e);
        break;
      case InputEvent::Kind::Press: input.press(e.control); break;
      case InputEvent::Kind::Release: input.release(e.control); break;
      case InputEvent::Kind::Value: input.setValue(e.control, e.value); break;
      case InputEvent::Kind::WindowFocus: input.setWindowFocused(e.value > 0.5f); break;
      case InputEvent::Kind::Pad:
        if (e.value > 0.5f) input.padConnected();
        else input.padDisconnected();
        break;
    }
  }
}

}  // namespace host
