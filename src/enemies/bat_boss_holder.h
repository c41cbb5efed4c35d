// The bat boss's holder: the root of its template, which keeps the area marks still while
// the boss roams among them. Instance "fields" reach only a template's root, so an arena
// sets the boss's per-level tuning here; at creation it is handed to the EnemyBatBoss
// below, before that starts.
#pragma once

#include "host/component.h"
#include "host/fields.h"

class BatBossHolder : public host::Component {
 public:
  GK_COMPONENT(BatBossHolder)

  int health = 0;                   // tuning: above 0 replaces the boss's own health
  host::ObjectRef successPlatform;  // tuning: handed to the boss; may name nothing

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
};
