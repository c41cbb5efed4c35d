// The little pop of a HUD counter: a pickup that raises the coins, keys or bombs calls
// GetBigger on the number, which fires the animator trigger "GetBigger"; the number's
// controller (animations/hud_number.json) grows the text and lets it settle back.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/handle.h"

namespace host {
class Animator;
}

class NumberPulse : public host::Component {
 public:
  host::Handle<host::Animator> anim;  // the animator on this object, found at start

  void GetBigger();
  bool callOperation(std::string_view name) override;
  void onStart() override;
};

class CoinNumber : public NumberPulse {
 public:
  GK_COMPONENT(CoinNumber)
};

class KeyNumber : public NumberPulse {
 public:
  GK_COMPONENT(KeyNumber)
};

class BombNumber : public NumberPulse {
 public:
  GK_COMPONENT(BombNumber)
};
