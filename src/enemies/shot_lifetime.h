// An end for a shot that has none of its own (the red ball): removed `lifetime` seconds of
// game time after it was made, or as soon as its collider touches solid ground (the tile
// colliders on the "Foreground" and "Platform" layers; one-way platforms let it pass).
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class Collider;
}

class ShotLifetime : public host::Component {
 public:
  GK_COMPONENT(ShotLifetime)

  float lifetime = 4;  // tuning: seconds of game time before the shot is removed
  float age = 0;       // s: game time since the shot was made

  void visitFields(host::FieldVisitor& v) override { v.field("lifetime", lifetime).above(0).unit("seconds"); }
  void onCreate() override;
  void onFrame() override;

 private:
  host::Handle<host::Collider> shape;
};
