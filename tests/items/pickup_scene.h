// A flat floor, a player with the shapes asked for and his child points, the HUD's tips box
// bare, and the game's real content: the scene the pickup, shop and chest tests play in.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "combat/shield_image.h"
#include "combat/weapon_image.h"
#include "host/collider.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/ui/ui_text.h"
#include "hud/ui_manager.h"
#include "items/item_images.h"
#include "run/game_controller.h"
#include "support/game_fixture.h"
#include "support/held.h"

enum class Shape { Capsule, Feet, HitBox };

class PickupScene : public ::testing::Test {
 protected:
  static constexpr float kPlayerY = 0.85f;  // centre of his capsule, just above the floor at y = 0
  static constexpr float kFar = 20;         // units: a place away from every pickup

  PickupScene() { freshWorld(); }
  ~PickupScene() override {
    world.reset();
    resetSlots();
  }

  void freshWorld() {
    world.reset();
    resetSlots();
    world = std::make_unique<host::World>(&realContent());
    host::SceneObject* floor = world->createObject("Floor");
    floor->setLayer("Foreground");
    floor->setLocalPosition({0, -0.5f, 0});
    floor->addComponent<host::BoxCollider>()->size = {80, 1};
    host::SceneObject* hud = world->createObject("HUD");
    ui = hud->addComponent<UIManager>();
    host::SceneObject* text = world->createObject("TipsText", hud->handle());
    text->addComponent<host::UiText>();
    ui->tipsText.handle = text->handle();
  }

  static void resetSlots() {
    resetClassWideState();
    WeaponImage::weaponID = 0;
    WeaponImage::currentArrowNum = 0;
    ShieldImage::shieldID = 0;
    ShieldImage::currentShieldObj = {};
    ShieldImage::shieldBlcok = {};
    ShieldImage::img = {};
    ItemImages::itemID = 0;
    ItemImages::curItemQuantity = 0;
    ItemImages::currentItemName.clear();
  }

  host::SceneObject* makePlayer(std::initializer_list<Shape> shapes = {Shape::Capsule, Shape::Feet, Shape::HitBox}) {
    host::SceneObject* p = world->createObject("Player");
    p->setTag("Player");
    p->setLayer("Player");
    p->setLocalPosition({kFar, kPlayerY, 0});
    p->addComponent<host::Rigidbody>()->gravityScale = 0;
    for (Shape s : shapes) {
      if (s == Shape::Capsule) p->addComponent<host::CapsuleCollider>();
      if (s == Shape::Feet) {
        auto* feet = p->addComponent<host::BoxCollider>();
        feet->offset = {0, -0.8f};
        feet->size = {0.6f, 0.2f};
        feet->isTrigger = true;
      }
      if (s == Shape::HitBox) {
        auto* hit = p->addComponent<host::CircleCollider>();
        hit->radius = 0.45f;
        hit->isTrigger = true;
      }
    }
    for (const char* point : {"Pos_Weapon", "Pos_Shield", "Pos_NoItems"}) {
      host::SceneObject* c = world->createObject(point, p->handle());
      c->setLocalPosition({0.4f, point == std::string("Pos_NoItems") ? 1.4f : 0.1f, 0});
    }
    GameController::player = GameController::playerTransform = p->handle();
    player = p;
    return p;
  }

  // A real template at x on the floor; it settles there during the first frames.
  host::SceneObject* spawn(const std::string& path, float x) {
    Held<host::SceneObject> o = world->instantiate(*realContent().templateAt(path), {x, 0.6f, 0});
    runFrames(20);
    return o;
  }

  // Puts the player's centre at x (the pickups lie at their own x) and lets contacts settle.
  void walkTo(float x) {
    player->setLocalPosition({x, kPlayerY, 0});
    player->getComponent<host::Rigidbody>()->velocity = {0, 0};
    runFrames(2);
  }

  void pressUseKey() {
    world->input().press("<Keyboard>/i");
    runFrames(1);
    world->input().release("<Keyboard>/i");
    runFrames(1);
  }

  // Objects of that name in the scene.
  int countNamed(const std::string& name) {
    int n = 0;
    for (host::SceneObject* o : world->allObjects())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }

  void runFrames(uint64_t n) { host::HeadlessRunner(*world, nullptr).runFrames(n); }

  std::unique_ptr<host::World> world;
  Held<UIManager> ui;
  Held<host::SceneObject> player;
};
