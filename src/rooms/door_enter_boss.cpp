/*
 * Prepares the arena once and later only copies stored positions. onStart builds it and keeps its
 * start point and camera marks; the trigger callbacks keep isBossDoor; EnterBossRoom, reached by
 * the UseKey action or by name, reads all of these and moves player and camera.
 */
#include "rooms/door_enter_boss.h"

#include "host/collider.h"
#include "host/content.h"
#include "host/random.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "level/level_generator.h"
#include "player/player_shapes.h"
#include "rooms/camera_follow.h"
#include "run/game_controller.h"

DoorEnterBoss::DoorEnterBoss() = default;
DoorEnterBoss::~DoorEnterBoss() = default;

void DoorEnterBoss::visitFields(host::FieldVisitor& v) {
  v.field("bossRooms", bossRooms).nonEmpty().doc("arena templates");
  v.field("slimePrincessRoom", slimePrincessRoom).nonEmpty().doc("the slime princess's arena");
}

bool DoorEnterBoss::callOperation(std::string_view name) {
  static const host::Operation<DoorEnterBoss> ops[] = {{"EnterBossRoom", &DoorEnterBoss::EnterBossRoom}};
  return host::callNamed(this, ops, name);
}

void DoorEnterBoss::onCreate() {
  controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { EnterBossRoom(); });
}

void DoorEnterBoss::onStart() {
  host::World& w = object().world();
  const host::TemplateDef* t = nullptr;
  if (w.sceneIndex() == kSlimePrincessScene) {
    t = slimePrincessRoom.def;
  } else if (!bossRooms.empty()) {
    // The size is the upper bound, so Range must leave that bound out: three arenas give index 0,
    // 1 or 2.
    t = bossRooms[size_t(host::Random::Range(0, int(bossRooms.size())))].def;
  }
  host::SceneObject* arena = t ? w.instantiate(*t, arenaPosition()) : nullptr;
  gb = arena ? arena->handle() : host::ObjectHandle();
  if (!arena) return;
  LevelGenerator::stockLaterRoom(*arena);
  // Looks at direct children only, matched by exact name. Without a "PlayerBornPos" child
  // playerPos stays empty, and EnterBossRoom then moves neither player nor camera.
  for (const host::ObjectHandle& h : std::vector<host::ObjectHandle>(arena->children())) {
    host::SceneObject* c = h.get();
    if (!c) continue;
    const std::string& n = c->name();
    if (n == "PlayerBornPos") playerPos = c->handle();
    else if (n == "CamPosMin") camPosMin = c->position().xy();
    else if (n == "CamPosMax") camPosMax = c->position().xy();
    else if (n == "CamPos") camPos = c->position().xy();
  }
}

void DoorEnterBoss::EnterBossRoom() {
  // The same action fires wherever the player stands, so isBossDoor is what ties it to this door.
  if (!GameController::isInputEnabled || !isBossDoor) return;
  host::SceneObject* born = playerPos.get();
  if (!born) return;
  if (host::SceneObject* p = GameController::player.get()) p->setPosition(born->position());
  if (CameraFollow* cf = GameController::camFollow.get()) {
    cf->SetCamPosLimit(camPosMin.x, camPosMin.y, camPosMax.x, camPosMax.y);
    cf->object().setPosition({camPos.x, camPos.y, 0});
  }
}

void DoorEnterBoss::onTriggerBegin(host::Collider& other) {
  if (isPlayerBody(other)) isBossDoor = true;
}

void DoorEnterBoss::onTriggerEnd(host::Collider& other) {
  if (isPlayerBody(other)) isBossDoor = false;
}
