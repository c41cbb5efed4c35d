/*
 * Each puff puts its Animator in a static handle on start; the class reset empties both handles.
 */
#include "player/jump_dust.h"

#include "host/class_state.h"
#include "host/render/animator.h"
#include "host/scene_object.h"

GK_CLASS_RESET([] {
  JumpDust1::Anim = {};
  JumpDust2::Anim = {};
});

void JumpDust1::onStart() { Anim = object().getHandle<host::Animator>(); }

void JumpDust2::onStart() { Anim = object().getHandle<host::Animator>(); }
