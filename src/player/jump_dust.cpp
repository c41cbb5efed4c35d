#include "player/jump_dust.h"

#include "host/render/animator.h"
#include "host/scene_object.h"

void JumpDust1::onStart() { Anim = object().getHandle<host::Animator>(); }

void JumpDust2::onStart() { Anim = object().getHandle<host::Animator>(); }
