// The two jump dust puffs of a level, one object each, reused for every jump: the player's
// movement moves them to his feet and fires "Jump1" (ground jump) or "Jump2" (air jump) on
// the animation controller each stores here when it starts.
#pragma once

#include "host/component.h"
#include "host/handle.h"

namespace host {
class Animator;
}

class JumpDust1 : public host::Component {
 public:
  GK_COMPONENT(JumpDust1)

  inline static host::Handle<host::Animator> Anim;

  void onStart() override;
};

class JumpDust2 : public host::Component {
 public:
  GK_COMPONENT(JumpDust2)

  inline static host::Handle<host::Animator> Anim;

  void onStart() override;
};
