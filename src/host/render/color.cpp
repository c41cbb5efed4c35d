/*
 * Turns colours between tuning lists, floats, bytes and hex text. The conversions accept
 * out-of-range floats and clamp them only when bytes are made, while colorFault reports them.
 */
#include "host/render/color.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
uint8_t toByte(float v) {
  if (!(v > 0)) return 0;  // NaN too
  // Rounds to the nearest byte, so 0.5 becomes 128.
  return uint8_t(std::lround(std::min(v, 1.0f) * 255.0f));
}
}  // namespace

Color Color::fromList(const std::vector<float>& v) {
  Color c;
  if (v.size() > 0) c.r = v[0];
  if (v.size() > 1) c.g = v[1];
  if (v.size() > 2) c.b = v[2];
  if (v.size() > 3) c.a = v[3];
  return c;
}

Rgba8 Color::toRgba8() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

bool parseHexColor(std::string_view text, Rgba8& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts opaque and stays so for the six-digit form.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    // out is written only after every digit has passed, so a failed parse leaves it as it was.
    if (hi < 0 || lo < 0) return false;
    bytes[k] = uint8_t(hi * 16 + lo);
  }
  out = {bytes[0], bytes[1], bytes[2], bytes[3]};
  return true;
}

std::string colorFault(const std::vector<float>& c) {
  if (c.size() != 4) return "expected [r, g, b, a]";
  // The negated test also rejects NaN.
  for (float v : c)
    if (!(v >= 0 && v <= 1)) return "each part of a colour is from 0 to 1";
  return "";
}

}  // namespace host
