// The boss bar at the top of the HUD: while a boss fight is on and a boss with a nameplate
// stands in the level, its name and a bar that falls with its health; a paler trail behind
// the bar shows what the last hits took. Hidden outside a fight and once the boss is gone.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class BossNameplate;

class BossHealthBar : public host::Component {
 public:
  GK_COMPONENT(BossHealthBar)

  host::ObjectRef frame;     // tuning: the group shown during a fight (name, back, bars)
  host::ObjectRef nameText;  // tuning: the object whose UiText shows the boss's name
  host::ObjectRef fill;      // tuning: the UiImage that shows the health left
  host::ObjectRef trail;     // tuning: the UiImage that follows the fill down
  float trailSpeed = 0.6f;   // tuning: share of the whole bar the trail falls per second

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

  // The boss the bar follows (none outside a fight).
  BossNameplate* boss() const;

 private:
  void show(bool on);
  host::Handle<BossNameplate> plate_;
  float trailAmount_ = 1;
  int searchWait_ = 0;  // frames until the next look for a boss
};
