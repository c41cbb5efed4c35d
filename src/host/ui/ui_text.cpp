#include "host/ui/ui_text.h"

#include "host/content.h"
#include "host/render/text_mesh.h"
#include "host/strings.h"

namespace host {

void UiText::visitFields(FieldVisitor& v) {
  v.field("text", text);
  v.field("key", key);
  v.field("fontSize", fontSize);
  v.field("color", color);
  v.field("alignment", alignment);
}

void UiText::validate(FieldErrors& e) const {
  if (!isValidUtf8(text)) e.fail("text", "is not valid UTF-8");
  if (!(fontSize > 0 && fontSize <= kMaxFontSize)) e.fail("fontSize", "must be above 0 and at most 1000 reference pixels");
  checkColorField(e, "color", color);
  if (alignment != "left" && alignment != "center" && alignment != "right")
    e.fail("alignment", "expected \"left\", \"center\" or \"right\"");
}

void UiText::refreshText() {
  if (key.empty() || shownVersion_ == Strings::version()) return;
  shownVersion_ = Strings::version();
  text = Strings::get(key);
}

TextAnchor UiText::anchorValue() const {
  if (alignment == "left") return TextAnchor::Left;
  if (alignment == "right") return TextAnchor::Right;
  return TextAnchor::Center;
}

}  // namespace host
