// A text of the UI, placed in its object's rectangle: on the rectangle's vertical middle,
// at its left edge, centre or right edge as alignment says. Drawn at window resolution by
// the screen-text path, over the UI's images.
#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/render/color.h"
#include "host/render/draw_list.h"

namespace host {

class UiText : public Component {
 public:
  GK_COMPONENT(UiText)

  static constexpr float kMaxFontSize = 1000;  // reference pixels

  std::string text;                      // tuning: UTF-8, Chinese included; "\n" starts a new line
  // tuning: a key of the string tables; when set, text is the current language's entry
  std::string key;
  float fontSize = 32;                   // tuning: reference pixels of line height
  std::vector<float> color{1, 1, 1, 1};  // tuning: r, g, b, a, each 0..1
  std::string alignment = "center";      // tuning: "left", "center" or "right"

  void visitFields(FieldVisitor& v) override;

  Color colorValue() const { return Color::fromList(color); }
  void setColor(Color c) { color = c.toList(); }
  // The alignment by name (center for an unknown name; content checks it at load).
  TextAnchor anchorValue() const;

  // A keyed text takes its language's entry again when the language or the tables changed.
  void refreshText();
  void onActivate() override { refreshText(); }
  // After every behaviour's frame, so a switch made this frame shows in this frame's picture.
  void onAfterFrame() override { refreshText(); }

 private:
  int shownVersion_ = 0;
};

}  // namespace host
