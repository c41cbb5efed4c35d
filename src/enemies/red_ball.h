// A shot aimed at where the player stands when it is made; it never steers afterwards and
// is not removed by its hits: it flies on and hurts his hit box again on every new contact.
// What finally removes it is up to its template.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class Rigidbody;
}

class RedBall : public host::Component {
 public:
  GK_COMPONENT(RedBall)

  int damage = 0;                      // tuning: health the player loses on a hit
  float speed = 0;                     // tuning: units/s
  host::Handle<host::Rigidbody> rg2d;  // this ball's body, found at creation

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  void onTriggerBegin(host::Collider& other) override;
};
