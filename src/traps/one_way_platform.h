// The platform side of dropping through one-way planks: while down is held on the host's
// "Vertical" axis and the player stands on ground (any ground), the plank effector on this
// object is turned over, so whatever stands on the planks (the player, bombs, enemies) falls
// through; once down is let go it is solid from above again. It stays turned over while the
// player falls with down held. Every one-way platform in the level does this at once.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class PlatformEffector;
}  // namespace host
class PlayerController;

class OneWayPlatform : public host::Component {
 public:
  GK_COMPONENT(OneWayPlatform)

  static constexpr float kDownAxis = -0.1f;     // "Vertical" below this is down held
  static constexpr float kTurnedOver = 180.0f;  // degrees: solid from below, whatever stands on it falls
  static constexpr float kUpright = 0.0f;       // degrees: solid from above, passable from below

  float waitTime = 0;                              // tuning: s, not used
  host::Handle<host::PlatformEffector> effector2D;  // the effector on this object, found at start
  host::Handle<PlayerController> playerCtrl;        // the player's movement, found at start

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
};
