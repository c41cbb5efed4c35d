/*
 * Finds button characters in UTF-8 text and paints their icons as pixel arrays. hasButtonGlyph and
 * splitGlyphs walk a text through decode, which moves on by at least one byte a call, so their
 * loops end. paintGlyph works by distance: from the centre for the disc and its rim, from line
 * segments or a ring for the shape blended over them. Xbox glyphs get only the disc here;
 * glyphLetter and glyphLetterColor give what is to be written on it.
 */
#include "host/render/button_glyphs.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

struct Rgb {
  float r, g, b;
};

// Decodes the UTF-8 sequence at text[i]; i moves past it.
uint32_t decode(std::string_view text, size_t& i) {
  // The caller must make sure that i is inside the text.
  const auto c = static_cast<unsigned char>(text[i]);
  // The lead byte tells how many bytes follow. A continuation byte met on its own counts as one
  // character with its own value, which is below the glyph range.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  uint32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
  size_t at = i + 1;
  // Each further byte adds six bits: EE 80 84 grows from 0xE to 0x380 to 0xE004. The size test
  // ends a sequence that the text cuts short.
  for (int k = 0; k < extra && at < text.size(); ++k, ++at) cp = cp << 6 | (static_cast<unsigned char>(text[at]) & 0x3Fu);
  i = at;
  return cp;
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  // t is how far along the segment the nearest point lies. Clamping it measures points past an end
  // to that end: from (5, 3) to the segment (0, 0)-(4, 0), t goes from 1.25 to 1 and the distance
  // is about 3.16. A segment of no length uses its start.
  float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float cx = ax + t * dx - px, cy = ay + t * dy - py;
  return std::sqrt(cx * cx + cy * cy);
}

// Coverage of a line of half width w at distance d, with a one-pixel soft edge.
float stroke(float d, float w) { return std::clamp(w + 0.5f - d, 0.0f, 1.0f); }

uint32_t pack(float a, Rgb c) {
  auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return byte(a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb discColor(uint32_t cp) {
  switch (cp) {
    case kGlyphXboxA: return {0.33f, 0.69f, 0.29f};
    case kGlyphXboxB: return {0.84f, 0.26f, 0.24f};
    case kGlyphXboxX: return {0.22f, 0.47f, 0.85f};
    case kGlyphXboxY: return {0.93f, 0.74f, 0.18f};
    default: return {0.16f, 0.14f, 0.22f};  // the PlayStation buttons: dark
  }
}

Rgb shapeColor(uint32_t cp) {
  switch (cp) {
    case kGlyphCross: return {0.49f, 0.66f, 0.93f};
    case kGlyphCircle: return {0.93f, 0.40f, 0.42f};
    case kGlyphSquare: return {0.90f, 0.55f, 0.82f};
    case kGlyphTriangle: return {0.33f, 0.80f, 0.66f};
    default: return {1, 1, 1};
  }
}

}  // namespace

// Relies on the enum's values being contiguous from kGlyphXboxA to kGlyphTriangle; a glyph added
// outside that range would be treated as plain text.
bool isButtonGlyph(uint32_t cp) { return cp >= kGlyphXboxA && cp <= kGlyphTriangle; }

std::string utf8(ButtonGlyph g) {
  const uint32_t cp = g;
  std::string s;
  // The three-byte form fits all the glyphs, since they lie between 0x0800 and 0xFFFF.
  s += char(0xE0 | (cp >> 12));
  s += char(0x80 | ((cp >> 6) & 0x3F));
  s += char(0x80 | (cp & 0x3F));
  return s;
}

std::string_view glyphLetter(uint32_t cp) {
  switch (cp) {
    case kGlyphXboxA: return "A";
    case kGlyphXboxB: return "B";
    case kGlyphXboxX: return "X";
    case kGlyphXboxY: return "Y";
    default: return {};
  }
}

// Only the yellow disc takes a dark letter; any other code point gets white.
uint32_t glyphLetterColor(uint32_t cp) { return cp == kGlyphXboxY ? 0xFF2A2030u : 0xFFFFFFFFu; }

bool hasButtonGlyph(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (isButtonGlyph(decode(text, i))) return true;
  return false;
}

std::vector<GlyphRun> splitGlyphs(std::string_view text) {
  std::vector<GlyphRun> runs;
  // plainFrom marks where the plain text not yet stored begins. "Press ", a cross and " now" give
  // three runs in that order; an empty text gives none.
  size_t i = 0, plainFrom = 0;
  while (i < text.size()) {
    const size_t at = i;
    const uint32_t cp = decode(text, i);
    if (!isButtonGlyph(cp)) continue;
    // Skipped when nothing stands before the glyph, so adjacent glyphs have no empty run between
    // them.
    if (at > plainFrom) runs.push_back({std::string(text.substr(plainFrom, at - plainFrom)), 0});
    runs.push_back({"", cp});
    plainFrom = i;
  }
  if (plainFrom < text.size()) runs.push_back({std::string(text.substr(plainFrom)), 0});
  return runs;
}

std::vector<uint32_t> paintGlyph(uint32_t cp, int size) {
  std::vector<uint32_t> px(size_t(std::max(0, size) * std::max(0, size)), 0);
  // Any other code point gives a fully transparent square of the asked size, and a size of 0 or
  // less an empty list.
  if (size <= 0 || !isButtonGlyph(cp)) return px;
  // The radius stops half a pixel short so the soft edge fits the square: at size 16, coverage is
  // full up to 7 pixels from the centre and reaches 0 at 8.
  const float c = float(size) / 2, r = c - 0.5f;
  const Rgb disc = discColor(cp), rim = mix(disc, {0, 0, 0}, 0.45f), shape = shapeColor(cp);
  const float rimWidth = std::max(1.0f, float(size) / 14);
  const float w = std::max(0.7f, float(size) / 16);  // half width of a PlayStation shape's line
  const float s = float(size) * 0.24f;                // half size of a shape
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distances are taken from the pixel's centre, which keeps the disc symmetrical in the
      // square.
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      const float d = std::sqrt((fx - c) * (fx - c) + (fy - c) * (fy - c));
      const float inside = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      if (inside <= 0) continue;
      Rgb col = d > r - rimWidth ? rim : disc;
      float mark = 0;
      switch (cp) {
        case kGlyphCross:
          // Taking the larger coverage, not the sum, keeps the blend even where the two lines
          // cross.
          mark = std::max(stroke(segmentDistance(fx, fy, c - s, c - s, c + s, c + s), w),
                          stroke(segmentDistance(fx, fy, c - s, c + s, c + s, c - s), w));
          break;
        // The distance to a ring is how far d is from the ring's radius.
        case kGlyphCircle: mark = stroke(std::fabs(d - s * 1.05f), w); break;
        case kGlyphSquare: {
          const float e = s * 0.9f;
          mark = std::max({stroke(segmentDistance(fx, fy, c - e, c - e, c + e, c - e), w),
                           stroke(segmentDistance(fx, fy, c + e, c - e, c + e, c + e), w),
                           stroke(segmentDistance(fx, fy, c + e, c + e, c - e, c + e), w),
                           stroke(segmentDistance(fx, fy, c - e, c + e, c - e, c - e), w)});
          break;
        }
        case kGlyphTriangle: {
          // With y down, the tip lies further from the centre than the base does: at size 100 it
          // is 25.2 above, the base 18 below.
          const float top = c - s * 1.05f, bottom = c + s * 0.75f, half = s * 1.1f;
          mark = std::max({stroke(segmentDistance(fx, fy, c, top, c + half, bottom), w),
                           stroke(segmentDistance(fx, fy, c + half, bottom, c - half, bottom), w),
                           stroke(segmentDistance(fx, fy, c - half, bottom, c, top), w)});
          break;
        }
        // Xbox glyphs leave mark at 0, so shapeColor's white default is not blended in.
        default: break;
      }
      if (mark > 0) col = mix(col, shape, mark);
      // Only the disc's coverage goes into alpha; the colour is not multiplied by it.
      px[size_t(y * size + x)] = pack(inside, col);
    }
  return px;
}

}  // namespace host
