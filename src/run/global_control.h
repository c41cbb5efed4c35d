// The run record: the values carried from level to level. One survives scene loads; a
// later copy removes itself.
#pragma once

#include "host/component.h"
#include "host/handle.h"

class GlobalControl : public host::Component {
 public:
  GK_COMPONENT(GlobalControl)

  inline static host::Handle<GlobalControl> Instance;

  int MaxHP = 0;
  int CurHP = 0;
  int CoinQuantity = 0;
  int BombQuantity = 0;
  int KeyQuantity = 0;
  int ItemID = 0;
  int ItemQuantity = 0;
  int WeaponID = 0;
  int ShieldID = 0;
  int ArrowQuantity = 0;

  void InitializeData();

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
};
