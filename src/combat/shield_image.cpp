#include "combat/shield_image.h"

#include "run/global_control.h"

void ShieldImage::onStart() {
  if (GlobalControl* g = GlobalControl::Instance.get()) shieldID = g->ShieldID;
}
