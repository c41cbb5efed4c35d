// The tile art a scene is drawn with. A look is a sprite file content/sprites/looks/NAME.json
// holding the frames "solid", "solid_top", "platform", "oneway", "ladder", "spikes" and
// "back" (the backdrop behind every tile that is not solid), and optionally "back_1",
// "back_2" and "back_3", sprinkled now and then among the backdrop. A level scene names its
// look with one of these on any object; a scene without one is drawn in "moss".
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/component.h"

namespace host {

class TileLook : public Component {
 public:
  GK_COMPONENT(TileLook)

  static constexpr std::string_view kDefault = "moss";
  // The frames every look has, then the optional backdrop variants.
  static const std::array<std::string_view, 7>& requiredFrames();
  static const std::array<std::string_view, 3>& backVariants();

  std::string look{kDefault};  // tuning: the name of the look's sprite file under sprites/looks/

  void visitFields(FieldVisitor& v) override {
    v.field("look", look).check<lookFault>("a file of sprites/looks/");
  }
  static std::string lookFault(const std::string& look);

  // "looks/<look>/<frame>".
  static std::string spriteName(std::string_view look, std::string_view frame);
};

}  // namespace host
