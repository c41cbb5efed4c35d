// A coin lying in a room or dropped by an enemy, a barrel or a box. Its worth is drawn once
// when it is made; it flies to the player when he comes close and, touched by his body,
// adds its worth to the coin counter and makes the HUD's coin number pop.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class Rigidbody;
}
class CoinNumber;

class CoinObj : public host::Component {
 public:
  GK_COMPONENT(CoinObj)

  int min = 0;                          // tuning: lowest worth, coins
  int max = 0;                          // tuning: one above the highest worth, coins
  int coinPrice = 0;                    // this coin's worth, drawn at creation
  host::Handle<CoinNumber> coinNumber;  // the HUD's "Coin_Number", found at creation
  float autoPickDistance = 0;           // tuning: units; closer than this it flies to the player
  float speed = 0;                      // tuning: units/s of that flight
  host::Handle<host::Rigidbody> rg2d;   // own body, found at creation

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onCreate() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;
};
