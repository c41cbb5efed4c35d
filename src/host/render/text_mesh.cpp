/*
 * Declares a text's fields with their checks and fills a keyed text from the string tables.
 * refreshText runs on activation and after each frame, so a language switch shows without the
 * object being rebuilt.
 */
#include "host/json.h"
#include "host/render/text_mesh.h"

#include <cstdint>
#include <sstream>

#include "host/content.h"
#include "host/strings.h"

namespace host {

void TextMesh::visitFields(FieldVisitor& v) { visitText(v, kMaxFontSize, "world units"); }

void TextMesh::visitText(FieldVisitor& v, float maxFontSize, const char* unit) {
  v.field("text", text).check<utf8Fault>("UTF-8");
  v.field("key", key).doc("a key of the string tables");
  v.field("fontSize", fontSize).above(0).atMost(maxFontSize).unit(unit).doc("line height");
  v.field("color", color).check<colorFault>(kColorForm);
  v.field("anchor", anchor).oneOf(kTextAnchors);
  v.field("sortOrder", sortOrder);
  v.field("visible", visible);
}

void TextMesh::refreshText() {
  // A text without a key keeps what was assigned to it. With one, text is overwritten only when
  // the version differs from the one last shown.
  if (key.empty() || shownVersion_ == Strings::version()) return;
  shownVersion_ = Strings::version();
  text = Strings::get(key);
}

TextAnchor TextMesh::anchorValue() const {
  if (anchor == "left") return TextAnchor::Left;
  if (anchor == "right") return TextAnchor::Right;
  return TextAnchor::Center;
}

std::string utf8Fault(const std::string& text) { return isValidUtf8(text) ? "" : "is not valid UTF-8"; }

}  // namespace host
