// Pad button icons that stand inside texts: characters of the Unicode private-use area that
// the text drawer paints as small icons of our own instead of font glyphs. A prompt writes
// the character (kXboxA, in UTF-8 through utf8()) where the button's name would go.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum ButtonGlyph : uint32_t {
  kGlyphXboxA = 0xE000,  // green disc, letter A
  kGlyphXboxB = 0xE001,  // red disc, letter B
  kGlyphXboxX = 0xE002,  // blue disc, letter X
  kGlyphXboxY = 0xE003,  // yellow disc, letter Y
  kGlyphCross = 0xE004,  // PlayStation: dark disc, blue cross
  kGlyphCircle = 0xE005,  // red ring
  kGlyphSquare = 0xE006,  // pink square
  kGlyphTriangle = 0xE007,  // green triangle
};

bool isButtonGlyph(uint32_t codepoint);
std::string utf8(ButtonGlyph g);
// The letter drawn on an Xbox glyph ("A"), empty for the PlayStation shapes.
std::string_view glyphLetter(uint32_t codepoint);

// A text cut into runs of plain text and single glyphs, in order.
struct GlyphRun {
  std::string text;      // a plain run (empty for a glyph)
  uint32_t glyph = 0;    // a glyph, or 0
};
std::vector<GlyphRun> splitGlyphs(std::string_view text);
bool hasButtonGlyph(std::string_view text);

// Paints a glyph's disc and shape, size x size pixels, premultiplied-free ARGB8888 (the
// letter of an Xbox glyph is drawn over it by the text drawer, with the font).
std::vector<uint32_t> paintGlyph(uint32_t codepoint, int size);
// The colour the letter of an Xbox glyph is written in, 0xAARRGGBB.
uint32_t glyphLetterColor(uint32_t codepoint);

}  // namespace host
