// The player's health for the level: current and maximum live class-wide so damage and
// health bottles change them directly. At level start both are copied from the run record;
// every frame the bar's fill and its "current/max" text follow them, and health above the
// maximum is brought back down to it.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/ui/ui_image.h"

class HealthBar : public host::Component {
 public:
  GK_COMPONENT(HealthBar)

  host::ObjectRef healthNumber;  // tuning: the object whose UiText shows "current/max"
  int minHealthMax = 0;  // set in the scene; no effect
  int maxHealthMax = 0;  // set in the scene; no effect
  inline static int HealthCurrent = 0;
  inline static int HealthMax = 0;
  host::Handle<host::UiImage> healthBar;  // the fill image on this object, found at start

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
};
