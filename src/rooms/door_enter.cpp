/*
 * Builds one randomly chosen hidden room when the door starts, far from the level, and links the
 * two ways: the room's DoorBack gets this door's handle, and this door keeps the room's exit and
 * camera markers. UseKey then works in two stages, first spending a key to unlock, then taking the
 * player and the camera across. The grid's current room is not changed on the way, which DoorBack
 * relies on to restore the camera.
 */
#include "rooms/door_enter.h"

#include "host/collider.h"
#include "host/content.h"
#include "host/random.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/key_ui.h"
#include "level/level_generator.h"
#include "player/player_shapes.h"
#include "rooms/camera_follow.h"
#include "rooms/door_back.h"
#include "run/game_controller.h"
#include "sound/sounds.h"

DoorEnter::DoorEnter() = default;
DoorEnter::~DoorEnter() = default;

void DoorEnter::visitFields(host::FieldVisitor& v) {
  v.field("hideRooms", hideRooms).nonEmpty().doc("hidden-room templates");
  v.field("hideRoomPos", hideRoomPos);
  v.field("noItemTips", noItemTips);
  v.field("offset", offset);
}

bool DoorEnter::callOperation(std::string_view name) {
  static const host::Operation<DoorEnter> ops[] = {{"UseKey", &DoorEnter::UseKey}};
  return host::callNamed(this, ops, name);
}

void DoorEnter::onCreate() {
  controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { UseKey(); });
}

void DoorEnter::onStart() {
  host::World& w = object().world();
  // Every hidden room of the program run gets its own place, whatever the level.
  host::Vec3 pos{float(GameController::number * kRoomSpacing), kRoomLineY, 0};
  // Counted before the template check, so a door without templates uses up a place too. Two doors
  // sharing a number would build their rooms on top of each other.
  GameController::number += 1;

  anim = object().getHandle<host::Animator>();
  host::SceneObject* p = w.findWithTag("Player");
  player = p ? p->handle() : host::ObjectHandle();
  playerTransform = player;
  host::SceneObject* tips = p ? p->findChild("Pos_NoItems") : nullptr;
  Pos_NoItems = tips ? tips->handle() : host::ObjectHandle();

  if (hideRooms.empty()) return;
  roomNum = host::Random::Range(0, int(hideRooms.size()));
  const host::TemplateDef* t = hideRooms[size_t(roomNum)].def;
  host::SceneObject* room = t ? w.instantiate(*t, pos) : nullptr;
  gb = room ? room->handle() : host::ObjectHandle();
  if (room) LevelGenerator::stockLaterRoom(*room);
  if (room)
    for (const host::ObjectHandle& h : std::vector<host::ObjectHandle>(room->children())) {
      // The markers are found by the exact names of the room's direct children, so renaming or
      // nesting one in a template leaves its value unset here. The room already stands at pos, so
      // the positions read are final world positions.
      host::SceneObject* c = h.get();
      if (!c) continue;
      const std::string& n = c->name();
      if (n == "DoorBack") {
        if (DoorBack* back = c->getComponent<DoorBack>()) back->backDoorPos = objectHandle();
        doorTo = c->handle();
      } else if (n == "CamPosMin") {
        camPosMin = c->position().xy();
      } else if (n == "CamPosMax") {
        camPosMax = c->position().xy();
      } else if (n == "CamPos") {
        camPos = c->position().xy();
      }
    }
  isLocked = true;
}

void DoorEnter::UseKey() {
  if (!GameController::isInputEnabled || !isDoor) return;
  host::World& w = object().world();
  if (isLocked) {
    // An empty key count leaves the door locked and shows the tip at the player's marker, if both
    // the template and the marker exist.
    if (KeyUI::CurrentKeyNumber <= 0) {
      host::SceneObject* at = Pos_NoItems.get();
      if (noItemTips && at) w.instantiate(*noItemTips.def, at->position());
      return;
    }
    // Unlocking ends the call, so going through takes another UseKey. With one key, the first
    // press brings the count to 0 and opens the door, the second moves the player, and later
    // visits cost nothing.
    KeyUI::CurrentKeyNumber -= 1;
    isLocked = false;
    sound::playAt(sound::kDoorUnlock, object());
    if (host::Animator* a = anim.get()) a->setBool("Opened", true);
    return;
  }
  host::SceneObject* target = doorTo.get();
  // doorTo is empty if no room was built or it had no "DoorBack" child; the player and the camera
  // then stay put.
  if (!target) return;
  if (host::SceneObject* p = playerTransform.get()) p->setPosition(target->position() + offset);
  host::Sfx::playUi(sound::kHiddenRoom);
  if (CameraFollow* cf = GameController::camFollow.get()) {
    // New limits first, then the jump, so that the next follow step eases within the hidden room
    // and not back toward the level.
    cf->SetCamPosLimit(camPosMin.x, camPosMin.y, camPosMax.x, camPosMax.y);
    cf->object().setPosition({camPos.x, camPos.y, 0});
  }
}

void DoorEnter::onTriggerBegin(host::Collider& other) {
  if (isPlayerBody(other)) isDoor = true;
}

void DoorEnter::onTriggerEnd(host::Collider& other) {
  if (isPlayerBody(other)) isDoor = false;
}
