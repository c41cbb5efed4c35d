#include "player/touch_layout.h"

#include "host/input.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "run/game_controller.h"

void TouchLayout::refresh() {
  const bool show = shouldShow(object().world().input().touchInUse(), GameController::isInputEnabled);
  if (known_ && show == shown_) return;
  known_ = true;
  shown_ = show;
  // Copied: a child's hooks may change the list.
  const std::vector<host::ObjectHandle> children = object().children();
  for (const host::ObjectHandle& h : children)
    if (host::SceneObject* child = h.get()) child->setActive(show);
}
