/*
 * Tracks whether the player's body is in the trigger and, on the UseKey action, puts him back at
 * the door stored in backDoorPos, which DoorEnter fills in when it builds the room. The camera's
 * limits and position are then restored from the grid's current room.
 */
#include "rooms/door_back.h"

#include "host/collider.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "level/room.h"
#include "player/player_shapes.h"
#include "rooms/camera_follow.h"
#include "run/game_controller.h"

DoorBack::DoorBack() = default;
DoorBack::~DoorBack() = default;

void DoorBack::visitFields(host::FieldVisitor& v) {
  v.field("backCamPos", backCamPos);
  v.field("offset", offset);
}

bool DoorBack::callOperation(std::string_view name) {
  static const host::Operation<DoorBack> ops[] = {{"UseKey", &DoorBack::UseKey}};
  return host::callNamed(this, ops, name);
}

void DoorBack::onCreate() {
  controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { UseKey(); });
}

void DoorBack::onStart() {
  host::SceneObject* p = object().world().findWithTag("Player");
  player = p ? p->handle() : host::ObjectHandle();
}

void DoorBack::UseKey() {
  if (!GameController::isInputEnabled || !isDoor) return;
  host::SceneObject* door = backDoorPos.get();
  if (!door) return;
  // offset is added to the door's position, so it shifts the arrival point in world axes.
  if (host::SceneObject* p = player.get()) p->setPosition(door->position() + offset);
  // Doors leave the grid's current room alone, so it is still the room of the door used.
  const std::shared_ptr<Room>& room = Room::RoomCurrent();
  CameraFollow* cf = GameController::camFollow.get();
  if (room && cf) {
    // The limits go in before the jump: under the hidden room's limits the next follow step would
    // pull the camera back toward that room.
    cf->SetCamPosLimit(room->CamPosMin.x, room->CamPosMin.y, room->CamPosMax.x, room->CamPosMax.y);
    cf->object().setPosition({room->HideRoomBackCamPos.x, room->HideRoomBackCamPos.y, 0});
  }
}

void DoorBack::onTriggerBegin(host::Collider& other) {
  // Only the capsule counts. If the feet box or the hit circle counted too, one of them leaving
  // would clear isDoor with the body still inside.
  if (isPlayerBody(other)) isDoor = true;
}

void DoorBack::onTriggerEnd(host::Collider& other) {
  if (isPlayerBody(other)) isDoor = false;
}
