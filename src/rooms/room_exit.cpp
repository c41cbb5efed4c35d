/*
 * Moves the player between linked rooms, choosing the side by the name of the object the component
 * sits on. onTriggerBegin takes the neighbour from the current room, then updates the current
 * room, player, camera limits, statistics and the visit flags that the overview map draws from.
 */
#include "rooms/room_exit.h"
#include "run/run_stats.h"

#include "host/collider.h"
#include "host/scene_object.h"
#include "level/room.h"
#include "player/player_shapes.h"
#include "rooms/camera_follow.h"
#include "run/game_controller.h"

void RoomExit::onTriggerBegin(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  const std::shared_ptr<Room>& current = Room::RoomCurrent();
  if (!current) return;
  const std::string& name = object().name();
  std::shared_ptr<Room> next;
  host::Vec3 arrival;
  host::Vec2 camera;
  // The player arrives at the opposite side: leaving through "ExitUp" puts him at the upper room's
  // ExitDown, with the camera at its CamPosDown.
  if (name == "ExitUp") {
    next = current->RoomUp();
    if (next) arrival = next->ExitDown, camera = next->CamPosDown;
  } else if (name == "ExitDown") {
    next = current->RoomDown();
    if (next) arrival = next->ExitUp, camera = next->CamPosUp;
  } else if (name == "ExitLeft") {
    next = current->RoomLeft();
    if (next) arrival = next->ExitRight, camera = next->CamPosRight;
  } else if (name == "ExitRight") {
    next = current->RoomRight();
    if (next) arrival = next->ExitLeft, camera = next->CamPosLeft;
  } else {
    return;
  }
  // An unlinked side (content that puts an exit where no room is) leaves the player be.
  if (!next) return;
  // current may refer to the very pointer the next line replaces, so the old room's flag is
  // cleared first.
  current->isPlayerInCurrentRoom = false;
  Room::RoomCurrent(next);
  if (host::SceneObject* p = GameController::player.get()) p->setPosition(arrival);
  if (CameraFollow* cf = GameController::camFollow.get()) {
    cf->SetCamPosLimit(next->CamPosMin.x, next->CamPosMin.y, next->CamPosMax.x, next->CamPosMax.y);
    cf->object().setPosition({camera.x, camera.y, 0});
  }
  // Must run before isPlayerPassingRoom is set, since a room already marked is not counted.
  RunStats::noteRoomEntered(*next);
  next->isPlayerPassingRoom = true;
  next->isPlayerInCurrentRoom = true;
}
