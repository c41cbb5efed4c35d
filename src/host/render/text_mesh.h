// Text in the world: drawn at its object's world position, following the camera like a
// sprite, but rendered at window resolution so it stays sharp at every window size (titles,
// damage numbers, signs). The object's world scale on y scales the line height. Texts draw
// over the world's sprites and tiles; sortOrder orders them among themselves.
#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/render/color.h"
#include "host/render/draw_list.h"

namespace host {

class TextMesh : public Component {
 public:
  GK_COMPONENT(TextMesh)

  static constexpr float kMaxFontSize = 13.5f;  // world units: the view's height

  std::string text;                      // tuning: UTF-8, Chinese included; "\n" starts a new line
  // tuning: a key of the string tables; when set, text is the current language's entry
  std::string key;
  float fontSize = 0.5f;                 // tuning: world units of line height
  std::vector<float> color{1, 1, 1, 1};  // tuning: r, g, b, a, each 0..1
  std::string anchor = "center";         // tuning: "center", "left" or "right": the end on the object's position
  int sortOrder = 0;                     // tuning: higher draws in front of other texts
  bool visible = true;                   // tuning

  Color colorValue() const { return Color::fromList(color); }
  void setColor(Color c) { color = c.toList(); }
  // The anchor by name (center for an unknown name; content checks the name at load).
  TextAnchor anchorValue() const;
  // Placed in window pixels rather than in the world (see ScreenText).
  virtual bool screenSpace() const { return false; }

  void visitFields(FieldVisitor& v) override;
  // A keyed text takes its language's entry again when the language or the tables changed.
  void refreshText();
  void onActivate() override { refreshText(); }
  void onAfterFrame() override { refreshText(); }

 protected:
  int shownVersion_ = 0;
  void visitText(FieldVisitor& v, float maxFontSize, const char* unit);
};

// The form of a text field: "" when it is UTF-8.
std::string utf8Fault(const std::string& text);
// The names a text's alignment or anchor takes.
inline constexpr const char* kTextAnchors[] = {"center", "left", "right"};

}  // namespace host
