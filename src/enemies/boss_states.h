// The Dark Wizard's animation-state hooks, listed by the states of
// animations/dark_wizard.json: Boss_Attack on the attack state, Boss_Idle on the idle
// state. Neither does anything yet; they mark where a state's own behaviour would go.
#pragma once

#include "host/render/state_behaviour.h"

class Boss_Attack : public host::StateBehaviour {
 public:
  GK_STATE_BEHAVIOUR(Boss_Attack)
  void onStateEnter(host::Animator&) override {}
};

class Boss_Idle : public host::StateBehaviour {
 public:
  GK_STATE_BEHAVIOUR(Boss_Idle)
};
