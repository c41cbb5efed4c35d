// A fixture that plays a level of the game's own content headless.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/collider.h"
#include "host/scene_object.h"
#include "level/room.h"
#include "rooms/room_exit.h"
#include "support/game_fixture.h"
#include "support/held.h"

class RealLevel : public ::testing::Test {
 protected:
  RealLevel() { resetClassWideState(); }
  ~RealLevel() override {
    world.reset();
    resetClassWideState();
  }

  // Builds the scene from the seed and runs its first frame.
  void load(int scene, uint64_t seed) {
    world.reset();
    world = std::make_unique<host::World>(&realContent());
    host::Random::seed(seed);
    world->loadSceneNow(scene);
    runFrames(1);
    player = GameController::player.get();
  }
  void runFrames(uint64_t n) { host::HeadlessRunner(*world, nullptr).runFrames(n); }

  // Every component of that kind in the scene.
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    for (host::SceneObject* o : world->allObjects())
      if (T* t = o->getComponent<T>()) out.push_back(t);
    return out;
  }

  // The exit object of that name in the room instance the player stands in.
  host::SceneObject* exitOfCurrentRoom(const std::string& name) {
    const auto& cur = Room::RoomCurrent();
    for (host::SceneObject* o : world->allObjects())
      if (!o->parentObject() && o->findChild("CamPosMin"))
        if (host::SceneObject* e = o->findChild(name))
          if (o->findChild("CamPosMin")->position().xy() == cur->CamPosMin) return e;
    return nullptr;
  }

  // Touches the exit with one of the player's colliders.
  template <class Shape>
  void touch(host::SceneObject* exit) {
    exit->getComponent<RoomExit>()->onTriggerBegin(*player->getComponent<Shape>());
  }

  std::unique_ptr<host::World> world;
  Held<host::SceneObject> player;
};
