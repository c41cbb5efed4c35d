// The shield: the slot builds the run's shield on the player at "Pos_Shield" and shows
// its icon; "UseShield" raises it only while input is enabled at the press and at the
// release; a raised shield destroys enemy shots and nothing else; and in a real level the
// shield built is the one the run record carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/shield_block.h"
#include "combat/shield_image.h"
#include "enemies/enemy_scene.h"
#include "host/collider.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/ui/ui_image.h"
#include "run/game_controller.h"
#include "run/global_control.h"
#include "support/held.h"
#include "support/real_level.h"

namespace {

// Assembles a shield slot around the EnemyScene player, then drives it with the L key and with
// shots made on the spot. The slot publishes its result in ShieldImage's class-wide members, and
// the tests read the shield, its icon and its block component from there. The run record has to
// hold the wanted id before the slot gets its first frame. Whether the shield is up is read from
// two places at once, its collider and its animator flag. A last test repeats the building check
// in a real level.
class Shield : public EnemyScene {
 protected:
  // The slot as the HUD carries it, with the three real shields, for a run record that
  // holds `id`.
  void startLevel(int id) {
    world->createObject("Pos_Shield", player->handle())->setLocalPosition({0.4f, 0, 0});
    if (!GlobalControl::Instance) {
      world->createObject("GlobalControl")->addComponent<GlobalControl>();
      runFrames(1);  // a new run draws its values when it starts
    }
    // Written after the frame in which a new record draws its values, which would otherwise
    // replace the id, and before the slot below starts and reads it.
    GlobalControl::Instance->ShieldID = id;
    host::SceneObject* hud = world->createObject("Equipment");
    hud->addComponent<host::UiImage>();
    slot = hud->addComponent<ShieldImage>();
    for (int i = 0; i < 3; ++i) {
      slot->shieldImages.push_back("shields/icon" + std::to_string(i));
      slot->shieldTemplates.push_back({&tmpl("shields/shield_" + std::to_string(i))});
    }
    GameController::isInputEnabled = true;
    runFrames(1);
  }
  // Both the collider and the "Block" flag must be on. Without a shield this is false, and so is
  // lowered(), so one is not simply the opposite of the other.
  bool raised() const {
    ShieldBlock* b = ShieldImage::shieldBlcok.get();
    return b && b->object().getComponent<host::BoxCollider>()->enabled() &&
           b->object().getComponent<host::Animator>()->getBool("Block");
  }
  bool lowered() const {
    ShieldBlock* b = ShieldImage::shieldBlcok.get();
    return b && !b->object().getComponent<host::BoxCollider>()->enabled() &&
           !b->object().getComponent<host::Animator>()->getBool("Block");
  }
  // A shake shows first as a set trigger and then as the state the animator has entered, so either
  // one counts. The scene must hold an object tagged "CameraShakeManager".
  bool shook(const char* shake) const {
    auto* a = world->findWithTag("CameraShakeManager")->getComponent<host::Animator>();
    return a->triggerSet(shake) || a->stateName() == shake;
  }

  Held<ShieldImage> slot;
};

TEST_F(Shield, TheLevelBuildsTheRunsShieldAtPosShieldAndShowsItsIcon) {
  for (int id : {0, 1, 2}) {
    SCOPED_TRACE(id);
    // The shield, anchor and slot of the previous pass are removed at once, so that the lookups by
    // name below can only find the new ones. The run record stays and just gets another id.
    if (host::SceneObject* old = ShieldImage::currentShieldObj.get()) world->destroyImmediate(old->handle());
    for (const char* n : {"Pos_Shield", "Equipment"})
      if (host::SceneObject* o = world->findByName(n)) world->destroyImmediate(o->handle());
    // The player stands somewhere else in each pass, so a shield left at an earlier place would
    // not match. For id 2 the anchor is at x = 2 + 0.4.
    player->setLocalPosition({float(id), 0.85f, 0});
    startLevel(id);
    EXPECT_EQ(ShieldImage::shieldID, id);
    EXPECT_EQ(ShieldImage::img.get(), slot->object().getComponent<host::UiImage>());
    EXPECT_EQ(ShieldImage::img->sprite, "shields/icon" + std::to_string(id));
    host::SceneObject* s = ShieldImage::currentShieldObj.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), tmpl("shields/shield_" + std::to_string(id)).root.name);
    EXPECT_EQ(s->parentObject(), player);
    EXPECT_EQ(s->position(), player->findChild("Pos_Shield")->position());
    EXPECT_EQ(ShieldImage::shieldBlcok.get(), s->getComponent<ShieldBlock>());
    EXPECT_TRUE(lowered()) << "a new shield starts lowered";
  }
}

TEST_F(Shield, ItRisesAndFallsOnlyWhileInputIsEnabled) {
  enum Step { Press, Release, InputOff, InputOn };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<bool> raisedAfter;
  };
  // In the second case the release comes while input is off and is ignored, so the shield stays up
  // until a release with input on. In the third the press is ignored, and turning input on with
  // the key still held does not raise the shield.
  const std::vector<Case> cases = {
      {"held then let go", {Press, Release}, {true, false}},
      {"input off while raised", {Press, InputOff, Release, InputOn, Press, Release}, {true, true, true, true, true, false}},
      {"input off at the press", {InputOff, Press, InputOn, Release}, {false, false, false, false}},
  };
  startLevel(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one shield, so each list of steps has to end with it lowered and the key let
    // go.
    ASSERT_TRUE(lowered());
    for (size_t i = 0; i < c.steps.size(); ++i) {
      switch (c.steps[i]) {
        case Press: world->input().press("<Keyboard>/l"); break;
        case Release: world->input().release("<Keyboard>/l"); break;
        case InputOff: GameController::isInputEnabled = false; break;
        case InputOn: GameController::isInputEnabled = true; break;
      }
      runFrames(1);
      EXPECT_EQ(raised(), c.raisedAfter[i]) << "after step " << i;
      // Also fails when collider and animator disagree, since raised() and lowered() would then
      // both be false.
      EXPECT_NE(raised(), lowered());
    }
  }
}

TEST_F(Shield, ARaisedShieldDestroysBulletsAndLetsEverythingElsePass) {
  struct Case {
    const char* tag;
    bool raise;
    bool destroyed;
  };
  startLevel(1);
  for (const Case& c : {Case{"Bullet", true, true}, Case{"Bullet", false, false}, Case{"Enemy", true, false}}) {
    SCOPED_TRACE(std::string(c.tag) + (c.raise ? " raised" : " lowered"));
    runSeconds(2);  // any earlier shake has settled
    if (c.raise) world->input().press("<Keyboard>/l");
    runFrames(1);
    // A shot flying left at the shield from 2 units in front of it.
    host::Vec3 at = ShieldImage::currentShieldObj->position();
    // At 10 units per second the shot covers the 2 units in 12 frames. The 20 frames run below
    // carry a shot that is not stopped well past the shield.
    host::SceneObject* shot = world->createObject("Shot");
    shot->setTag(c.tag);
    shot->setLayer(c.tag);
    shot->setLocalPosition({at.x + 2, at.y, 0});
    auto* rb = shot->addComponent<host::Rigidbody>();
    rb->bodyType = "kinematic";
    rb->velocity = {-10, 0};
    shot->addComponent<host::CircleCollider>()->radius = 0.15f;
    shot->getComponent<host::CircleCollider>()->isTrigger = true;
    host::ObjectHandle h = shot->handle();
    bool shakeSeen = false;
    for (int i = 0; i < 20; ++i) {
      runFrames(1);
      // Looked at in every frame, because a shake may be over by the time the loop ends.
      shakeSeen = shakeSeen || shook("Shake0");
    }
    EXPECT_EQ(!h, c.destroyed);
    EXPECT_EQ(shakeSeen, c.destroyed);
    // A shot that got through is still flying and must not be there for the next case.
    world->destroyImmediate(h);
    world->input().release("<Keyboard>/l");
    runFrames(1);
  }
}

class ShieldLevel : public RealLevel {};

TEST_F(ShieldLevel, TheRealLevelBuildsTheShieldTheRunRecordCarries) {
  load(2, 1);
  ASSERT_NE(GlobalControl::Instance.get(), nullptr);
  // The id is not fixed here: whatever the run record holds is what the slot must have built.
  EXPECT_EQ(ShieldImage::shieldID, GlobalControl::Instance->ShieldID);
  host::SceneObject* s = ShieldImage::currentShieldObj.get();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->parentObject(), player);
  EXPECT_EQ(s->position(), player->findChild("Pos_Shield")->position());
  ASSERT_NE(ShieldImage::img.get(), nullptr);
  EXPECT_FALSE(ShieldImage::img->sprite.empty());
}

}  // namespace
