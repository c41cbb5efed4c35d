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

bool isValidUtf8(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto b = uint8_t(text[i]);
    int more = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      more = 1;
      cp = b & 0x1Fu;
    } else if ((b & 0xF0) == 0xE0) {
      more = 2;
      cp = b & 0x0Fu;
    } else if ((b & 0xF8) == 0xF0) {
      more = 3;
      cp = b & 0x07u;
    } else {
      return false;
    }
    if (i + size_t(more) >= n) return false;
    for (int k = 1; k <= more; ++k) {
      const auto c = uint8_t(text[i + size_t(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // No overlong forms, no surrogates, nothing past the last code point.
    static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[more] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += size_t(more) + 1;
  }
  return true;
}

}  // namespace host
