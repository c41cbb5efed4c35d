/*
 * Declares the tunable fields of a text, fills a keyed text from the string tables and maps the
 * alignment name to an anchor.
 */
#include "host/ui/ui_text.h"

#include "host/content.h"
#include "host/render/text_mesh.h"
#include "host/strings.h"

namespace host {

void UiText::visitFields(FieldVisitor& v) {
  v.field("text", text).check<utf8Fault>("UTF-8");
  v.field("key", key).doc("a key of the string tables");
  v.field("fontSize", fontSize).above(0).atMost(kMaxFontSize).unit("reference pixels");
  v.field("color", color).check<colorFault>(kColorForm);
  v.field("alignment", alignment).oneOf(kTextAnchors);
}

void UiText::refreshText() {
  // shownVersion_ limits the look-up to once per table version; a text without a key stays as set.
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
