#include "rooms/arena_shortcut.h"

#include "host/log.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "rooms/door_enter_boss.h"

void ArenaShortcut::onStart() { startRoutine(takeBossDoor()); }

host::Routine ArenaShortcut::takeBossDoor() {
  // The generator builds the rooms at its start and the door builds its arena at its own:
  // two frames later both stand.
  co_await host::NextFrame();
  co_await host::NextFrame();
  DoorEnterBoss* door = nullptr;
  object().world().forEachObject([&](host::SceneObject* o) {
    if (!door) door = o->getComponent<DoorEnterBoss>();
  });
  if (!door || !door->gb) {
    host::Log::write("--arena: this scene has no boss door");
  } else {
    door->isBossDoor = true;
    door->EnterBossRoom();
    host::Log::write("--arena: the player starts in " + door->gb->name());
  }
  object().world().destroy(objectHandle());
}

void startInBossArena(host::World& world) { world.createObject("ArenaShortcut")->addComponent<ArenaShortcut>(); }
