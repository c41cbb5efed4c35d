// Makes the solid colliders of its object one-way: bodies pass through from one side and
// stand on the other. With a rotational offset of 0 the platform is solid from above and
// passable from below; 180 turns it over, so whatever stands on it falls through.
#pragma once

#include "host/component.h"

namespace host {

class PlatformEffector : public Component {
 public:
  GK_COMPONENT(PlatformEffector)

  bool useOneWay = true;       // tuning: off makes the colliders plain solid ones
  float rotationalOffset = 0;  // tuning: degrees, counter-clockwise turn of the solid side

  void visitFields(FieldVisitor& v) override {
    v.field("useOneWay", useOneWay);
    v.field("rotationalOffset", rotationalOffset).unit("degrees").doc("0: solid from above, 180: from below");
  }
};

}  // namespace host
