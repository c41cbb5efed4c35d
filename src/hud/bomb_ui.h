// The bomb counter of the level. The value lives class-wide so pickups, purchases and doors
// can change it directly; the HUD object copies the start value from the run record when
// the level starts; every frame its text widget shows the value.
#pragma once

#include "host/component.h"
#include "host/fields.h"

class BombUI : public host::Component {
 public:
  GK_COMPONENT(BombUI)

  host::ObjectRef bombNumber;  // tuning: the object whose UiText shows the count
  int minBombNumber = 0;  // set in the scene; no effect
  int maxBombNumber = 0;  // set in the scene; no effect
  inline static int CurrentBombNumber = 0;

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  int StartBombNumber = 0;  // no effect
};
