#include "host/input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace host {

void Input::notePress(std::string_view control) {
  if (control.size() < 2 || control[0] != '<') return;
  const size_t end = control.find('>');
  if (end == std::string_view::npos) return;
  const std::string_view device = control.substr(1, end - 1);
  if (device == "Mouse" || device == "Touchscreen") return;
  // SDL writes a pad's "<Gamepad>" copy first and its own kind second, in the same frame.
  if (device == "Gamepad" && lastPressDevice_ != "Keyboard" && lastPressDevice_ != "Gamepad") return;
  lastPressDevice_ = device;
}

void Input::press(std::string_view control) {
  State& s = controls_[std::string(control)];
  if (s.value < 0.5f) {
    s.pressed = true;
    notePress(control);
  }
  s.value = 1;
}

void Input::release(std::string_view control) {
  State& s = controls_[std::string(control)];
  if (s.value >= 0.5f) s.released = true;
  s.value = 0;
}

void Input::setValue(std::string_view control, float value) {
  State& s = controls_[std::string(control)];
  bool was = s.value >= 0.5f, now = value >= 0.5f;
  if (now && !was) {
    s.pressed = true;
    notePress(control);
  }
  if (!now && was) s.released = true;
  s.value = value;
}

bool Input::isDown(std::string_view control) const {
  auto it = controls_.find(std::string(control));
  return it != controls_.end() && it->second.value >= 0.5f;
}
bool Input::wasPressedThisFrame(std::string_view control) const {
  auto it = controls_.find(std::string(control));
  return it != controls_.end() && it->second.pressed;
}
bool Input::wasReleasedThisFrame(std::string_view control) const {
  auto it = controls_.find(std::string(control));
  return it != controls_.end() && it->second.released;
}
float Input::value(std::string_view control) const {
  auto it = controls_.find(std::string(control));
  return it == controls_.end() ? 0.0f : it->second.value;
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
    if (std::fabs(v) > std::fabs(best)) best = v;
  };
  offer(std::max(held("<Keyboard>/w"), held("<Keyboard>/upArrow")) -
        std::max(held("<Keyboard>/s"), held("<Keyboard>/downArrow")));
  for (const char* pad : kPads) {
    const std::string p(pad);
    offer(held(p + "dpad/up") - held(p + "dpad/down"));
    offer(value(p + "leftStick/y"));
  }
  return best;
}

void Input::setWindowFocused(bool focused) {
  if (windowFocused_ && !focused) focusLost_ = true;
  windowFocused_ = focused;
}

void Input::padConnected() { ++padsConnected_; }

void Input::padDisconnected() {
  padsConnected_ = std::max(0, padsConnected_ - 1);
  padLost_ = true;
}

std::vector<std::string> Input::pressesThisFrame() const {
  std::vector<std::string> out;
  for (const auto& [k, s] : controls_)
    if (s.pressed) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

void Input::endFrame() {
  for (auto& [k, s] : controls_) s.pressed = s.released = false;
  focusLost_ = false;
  padLost_ = false;
}

void Input::releaseAll() {
  for (auto& [k, s] : controls_) {
    if (s.value >= 0.5f) s.released = true;
    s.value = 0;
  }
}

namespace {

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
  if (device == "Touchscreen")
    return control == "press" || control == "position" || control == "position/x" || control == "position/y";
  return false;
}

bool InputScript::parse(std::string_view text, std::string_view fileName, std::string& error) {
  events_.clear();
  next_ = 0;
  int lineNo = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& msg) {
    error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + msg;
    events_.clear();
    return false;
  };
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    size_t i = 0;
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
    auto [p, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), ev.frame);
    if (ec != std::errc() || p != words[0].data() + words[0].size() || ev.frame == 0)
      return fail("frame: expected a frame number of 1 or more, got \"" + std::string(words[0]) + "\"");
    if (words.size() < 3) return fail("expected \"FRAME press|release|value CONTROL [NUMBER]\"");
    if (words[1] == "window") {
      ev.kind = InputEvent::Kind::WindowFocus;
      if (words[2] == "focusLost") ev.value = 0;
      else if (words[2] == "focusGained") ev.value = 1;
      else return fail("window: expected focusLost or focusGained, got \"" + std::string(words[2]) + "\"");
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
    if (words[1] == "press") ev.kind = InputEvent::Kind::Press;
    else if (words[1] == "release") ev.kind = InputEvent::Kind::Release;
    else if (words[1] == "value") ev.kind = InputEvent::Kind::Value;
    else return fail("action: expected press, release, value, window or pad, got \"" + std::string(words[1]) + "\"");
    if (!isKnownControl(words[2])) return fail("control: unknown control \"" + std::string(words[2]) + "\"");
    ev.control = std::string(words[2]);
    size_t want = ev.kind == InputEvent::Kind::Value ? 4 : 3;
    if (words.size() != want) return fail("expected " + std::to_string(want) + " words on the line");
    if (ev.kind == InputEvent::Kind::Value) {
      auto [q, ec2] = std::from_chars(words[3].data(), words[3].data() + words[3].size(), ev.value);
      if (ec2 != std::errc() || q != words[3].data() + words[3].size() || !std::isfinite(ev.value) ||
          ev.value < -1 || ev.value > 1)
        return fail("value: expected a number from -1 to 1, got \"" + std::string(words[3]) + "\"");
    }
    events_.push_back(std::move(ev));
    if (end == text.size()) break;
  }
  std::stable_sort(events_.begin(), events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return true;
}

void InputScript::apply(uint64_t frame, Input& input) {
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const InputEvent& e = events_[next_++];
    switch (e.kind) {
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
