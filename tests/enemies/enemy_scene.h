// A small scene for the enemy tests, on the game's own content and real physics: a floor
// whose top is at y = 0, the camera rig with its shakes, and a player with his three shapes
// and his health, standing far to the right unless moved.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/collider.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/health_bar.h"
#include "player/player_health.h"
#include "support/game_fixture.h"
#include "support/held.h"

class EnemyScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kSpawnHeight = 0.6f;  // a ground spawn point stands this far above the floor

  EnemyScene() {
    resetClassWideState();
    world = std::make_unique<host::World>(&realContent());
    host::SceneObject* floor = world->createObject("Floor");
    floor->setLayer("Foreground");
    floor->setLocalPosition({0, -0.5f, 0});
    floor->addComponent<host::BoxCollider>()->size = {80, 1};
    world->instantiate(tmpl("camera_follow"), {0, 0, 0});
    player = world->createObject("Player");
    player->setTag("Player");
    player->setLayer("Player");
    player->setLocalPosition({30, 0.85f, 0});
    player->addComponent<host::CapsuleCollider>()->isTrigger = true;
    auto* feet = player->addComponent<host::BoxCollider>();
    feet->offset = {0, -0.8f};
    feet->size = {0.6f, 0.2f};
    feet->isTrigger = true;
    auto* hit = player->addComponent<host::CircleCollider>();
    hit->radius = 0.45f;
    hit->isTrigger = true;
    player->addComponent<PlayerHealth>();
    HealthBar::HealthMax = HealthBar::HealthCurrent = 20;
  }
  ~EnemyScene() override {
    world.reset();
    resetClassWideState();
  }

  static const host::TemplateDef& tmpl(const std::string& name) {
    const host::TemplateDef* t = realContent().templateAt("templates/" + name + ".json");
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  host::SceneObject* spawn(const std::string& enemy, host::Vec3 at) { return world->instantiate(tmpl("enemies/" + enemy), at); }
  void runFrames(uint64_t n) { host::HeadlessRunner(*world, nullptr).runFrames(n); }
  void runSeconds(float s) { runFrames(uint64_t(s / kFrame + 0.5f)); }

  // Every live object carrying a component of that kind.
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (host::SceneObject* o : world->allObjects())
      if (T* t = o->getComponent<T>()) out.push_back(t);
    return out;
  }

  std::unique_ptr<host::World> world;
  Held<host::SceneObject> player;
};
