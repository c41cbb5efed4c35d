// The key counter of the level. The value lives class-wide so pickups, purchases and doors
// can change it directly; the HUD object copies the start value from the run record when
// the level starts; every frame its text widget shows the value.
#pragma once

#include "host/component.h"
#include "host/fields.h"

class KeyUI : public host::Component {
 public:
  GK_COMPONENT(KeyUI)

  host::ObjectRef keyNumber;  // tuning: the object whose UiText shows the count
  int minKeyNumber = 0;  // set in the scene; no effect
  int maxKeyNumber = 0;  // set in the scene; no effect
  inline static int CurrentKeyNumber = 0;

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  int StartKeyNumber = 0;  // no effect
};
