/*
 * Looks up the object tagged "CameraFollow" afresh on each call and moves its own object there;
 * without one it logs a message and stays where it is, with camFollow emptied.
 */
#include "rooms/cam_pos.h"

#include "host/log.h"
#include "host/scene_object.h"
#include "host/world.h"

void CamPos::SetCamPos() {
  host::SceneObject* cf = object().world().findWithTag("CameraFollow");
  camFollow = cf ? cf->handle() : host::ObjectHandle();
  if (!cf) {
    host::Log::write("CameraFollow没有找到！");
    return;
  }
  object().setPosition(cf->position());
}

bool CamPos::callOperation(std::string_view name) {
  static const host::Operation<CamPos> ops[] = {{"SetCamPos", &CamPos::SetCamPos}};
  return host::callNamed(this, ops, name);
}
