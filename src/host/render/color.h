// Colours: Color in floats 0..1 for components and tuning, Rgba8 for pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  // From a tuning field [r, g, b, a] (missing entries count as 1).
  static Color fromList(const std::vector<float>& v);
  std::vector<float> toList() const { return {r, g, b, a}; }
  Rgba8 toRgba8() const;
};

// "#rrggbb" or "#rrggbbaa" (hex digits in either case). False on anything else.
bool parseHexColor(std::string_view text, Rgba8& out);

// The form of a colour tuning field: four parts, each from 0 to 1. The fault, or "".
std::string colorFault(const std::vector<float>& c);
inline constexpr const char* kColorForm = "[r, g, b, a], each from 0 to 1";

}  // namespace host
