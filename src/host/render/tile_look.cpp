/*
 * Names the frames of a look and builds the sprite names they are found under, in the form the
 * sprite library uses.
 */
#include "host/render/tile_look.h"

#include "host/content.h"

namespace host {

const std::array<std::string_view, 7>& TileLook::requiredFrames() {
  static const std::array<std::string_view, 7> frames = {"solid",  "solid_top", "platform", "oneway",
                                                          "ladder", "spikes",    "back"};
  return frames;
}

const std::array<std::string_view, 3>& TileLook::backVariants() {
  static const std::array<std::string_view, 3> frames = {"back_1", "back_2", "back_3"};
  return frames;
}

std::string TileLook::lookFault(const std::string& look) {
  // Starting from not-empty makes an empty name fail although the loop never runs. '/' and '.'
  // fail too, so a look stays one path element.
  bool ok = !look.empty();
  for (char c : look) ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
  return ok ? "" : "must be the name of a file in sprites/looks/ (lower-case letters, digits and '_')";
}

std::string TileLook::spriteName(std::string_view look, std::string_view frame) {
  // "moss" and "solid" give "looks/moss/solid".
  std::string s = "looks/";
  s += look;
  s += '/';
  s += frame;
  return s;
}

}  // namespace host
