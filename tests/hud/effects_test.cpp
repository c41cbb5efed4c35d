// Hit feedback: the screen flash, the camera shakes and the self-removing damage numbers and
// blood, played on the game's own templates and controllers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "host/render/animator.h"
#include "host/render/text_mesh.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "hud/blood_effect.h"
#include "hud/camera_shake.h"
#include "hud/floating_points.h"
#include "hud/screen_flash.h"
#include "menus/player_preferences.h"
#include "menus/temp_settings.h"
#include "support/game_fixture.h"
#include "support/held.h"

namespace {

class Effects : public GameFixture {
 protected:
  // Uses the game's real content and loads no scene, so a test's world holds just the objects it
  // creates or spawns.
  Effects() { world = std::make_unique<host::World>(&realContent()); }
  // A missing template is reported with EXPECT because gtest's ASSERT macros work only in
  // functions that return void. The caller then gets null and has to check it before use.
  host::SceneObject* spawn(const char* path, host::Vec3 at = {}) {
    const host::TemplateDef* t = realContent().templateAt(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? world->instantiate(*t, at) : nullptr;
  }
  // Runs frames until `seconds` of game time have passed.
  void runSeconds(double seconds) { runFrames(uint64_t(std::ceil(seconds * 60 - 1e-6))); }
};

// --- ScreenFlash -------------------------------------------------------------------------

class Flash : public Effects {
 protected:
  // The image sits on its own object, apart from the ScreenFlash, so it can outlive the player.
  // Its colour is set before the first frame, since that is the colour the flash must take as its
  // default.
  Flash() {
    image = world->createObject("Flash")->addComponent<host::UiImage>();
    image->setColor(start);
    flash = world->createObject("Player")->addComponent<ScreenFlash>();
    flash->img.handle = image->object().handle();
    flash->timeBetweenFlash = 0.5f;
    flash->flashColor = {1, 0, 0, 0.5f};
    runFrames(1);
  }
  // Both colours are initialised before the constructor body runs, which already uses start. The
  // value of red must match the flashColor set there.
  const host::Color start{1, 1, 1, 0};
  const host::Color red{1, 0, 0, 0.5f};
  Held<host::UiImage> image;
  Held<ScreenFlash> flash;
};

TEST_F(Flash, HoldsTheFlashColourForItsTimeThenRestoresTheStartColour) {
  EXPECT_EQ(flash->defaultColorValue(), start);
  EXPECT_TRUE(flash->callOperation("FlashScreen"));
  EXPECT_EQ(image->colorValue(), red);
  // At 60 frames a second this is 27 frames, or 0.45 s. The later 0.1 s adds 6 more, making 0.55
  // s, just past the 0.5 s flash.
  runSeconds(0.45);
  EXPECT_EQ(image->colorValue(), red) << "still inside timeBetweenFlash";
  runSeconds(0.1);
  EXPECT_EQ(image->colorValue(), start);
}

TEST_F(Flash, StopsWhileTheGameIsPaused) {
  flash->FlashScreen();
  // With a time scale of 0 the 120 frames below pass no game time, so the flash is still on
  // although four times its length has been run.
  world->time().timeScale = 0;
  runSeconds(2);
  EXPECT_EQ(image->colorValue(), red);
  world->time().timeScale = 1;
  runSeconds(0.55);
  EXPECT_EQ(image->colorValue(), start);
}

TEST_F(Flash, AnEarlierFlashEndsALaterOneAndDeathTintsForGood) {
  flash->FlashScreen();
  // The first flash ends at 0.5 s, and the second, begun at 0.3 s, would by itself last until 0.8
  // s. The check comes at 0.3 + 0.25 = 0.55 s, between the two, so it shows which restore took
  // effect.
  runSeconds(0.3);
  flash->FlashScreen();
  runSeconds(0.25);
  EXPECT_EQ(image->colorValue(), start) << "the first flash's restore ends both";

  flash->SetDeadScreen();
  // Destroying the object that carries the ScreenFlash shows that the tint needs nothing from it
  // afterwards. Two seconds is far longer than a hurt flash lasts.
  world->destroy(flash->object().handle());
  runSeconds(2);
  EXPECT_EQ(image->colorValue(), red) << "the image keeps the tint after the player is gone";
}

// With the flash turned off a hit leaves the screen alone; the lasting death tint stays.
TEST_F(Flash, TheStoredChoiceSkipsTheHurtFlash) {
  TempSettings settings;
  PlayerPreferences::setFlash(false);
  flash->FlashScreen();
  EXPECT_EQ(image->colorValue(), start);
  // Looks again after more than the 0.5 s flash time, so a colour change that came late would show
  // too.
  runSeconds(0.6);
  EXPECT_EQ(image->colorValue(), start);
  flash->SetDeadScreen();
  EXPECT_EQ(image->colorValue(), red);
}

// --- CameraShake -------------------------------------------------------------------------

class Shake : public Effects {
 protected:
  Shake() {
    // The rig is placed away from the origin, so the camera's local position and its world
    // position are different things. The tests measure shakes in local coordinates for that
    // reason.
    rig = spawn("templates/camera_follow.json", {14, -8, 0});
    camera = world->findWithTag("CameraShakeManager");
    runFrames(1);
  }
  CameraShake* shake() const { return camera->getComponent<CameraShake>(); }
  Held<host::SceneObject> rig;
  Held<host::SceneObject> camera;
};

TEST_F(Shake, TheManagerIsTheCameraUnderTheFollowObject) {
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->name(), "Main Camera");
  EXPECT_EQ(camera->parentObject(), rig);
  EXPECT_NE(shake(), nullptr);
}

TEST_F(Shake, EachShakeMovesTheCameraOffTheRigAndReturnsItToRest) {
  const host::Vec3 rest = camera->localPosition();
  std::map<std::string, float> reach;
  for (const char* op : {"Shake0", "Shake1", "Shake2", "Shake3"}) {
    SCOPED_TRACE(op);
    const host::Vec3 rigAt = rig->position();
    ASSERT_TRUE(shake()->callOperation(op));
    float far = 0;
    bool sawState = false;
    // Sixty frames are one second, which must be enough for a shake to end: the camera is expected
    // back at rest after the loop, and the next shake starts from there.
    for (int i = 0; i < 60; ++i) {
      runFrames(1);
      // The state is sampled on every frame, because it need not still be playing when the loop
      // ends.
      sawState = sawState || camera->getComponent<host::Animator>()->stateName() == op;
      const host::Vec3 d = camera->localPosition() - rest;
      // Keeps the largest distance from rest seen on any frame, in x and y only. Depth is checked
      // separately and must not change.
      far = std::max(far, std::hypot(d.x, d.y));
      EXPECT_FLOAT_EQ(d.z, 0);
    }
    EXPECT_TRUE(sawState);
    EXPECT_GT(far, 0.05f);
    EXPECT_LT(far, 0.6f) << "a shake, not a jump";
    EXPECT_EQ(camera->localPosition(), rest);
    EXPECT_EQ(rig->position(), rigAt) << "the follow object itself is not shaken";
    reach[op] = far;
  }
  // The four curves differ: the sway is sideways only and the bounce vertical only.
  EXPECT_EQ(CameraShake::curve(2, 0.1).y, 0);
  // A non-zero value at the same instant shows that the other axis is zero by design of the curve
  // and not because the shake is over.
  EXPECT_NE(CameraShake::curve(2, 0.1).x, 0);
  EXPECT_EQ(CameraShake::curve(3, 0.1).x, 0);
  EXPECT_NE(CameraShake::curve(3, 0.1).y, 0);
  EXPECT_GT(reach["Shake1"], reach["Shake0"]) << "the explosion shakes harder than the shield";
}

// The comfort choice: a reduced shake follows the same curve at a fraction of its reach,
// and with shaking off the camera stays at rest and no shake state plays.
TEST_F(Shake, TheStoredChoiceScalesOrSkipsEveryShake) {
  TempSettings settings;
  const host::Vec3 rest = camera->localPosition();
  // Plays Shake1 under the given choice and returns its peak distance from rest. The choice is
  // stored before the shake starts, and the second of frames brings the camera back to rest, so
  // the calls can follow one another.
  auto reach = [&](ShakeMode mode) {
    PlayerPreferences::setShake(mode);
    shake()->Shake1();
    float far = 0;
    bool played = false;
    for (int i = 0; i < 60; ++i) {
      runFrames(1);
      played = played || camera->getComponent<host::Animator>()->stateName() == "Shake1";
      const host::Vec3 d = camera->localPosition() - rest;
      far = std::max(far, std::hypot(d.x, d.y));
    }
    EXPECT_EQ(played, mode != ShakeMode::Off);
    EXPECT_EQ(camera->localPosition(), rest);
    return far;
  };
  const float full = reach(ShakeMode::Full);
  EXPECT_GT(full, 0.05f);
  // Scaling both axes by one factor scales the distance by the same factor, so the peaks can be
  // compared directly.
  EXPECT_NEAR(reach(ShakeMode::Reduced), full * PlayerPreferences::kReducedShake, 1e-4f);
  EXPECT_EQ(reach(ShakeMode::Off), 0);
}

TEST_F(Shake, RandomShakeFiresEachOfTheFourAboutAQuarterOfTheTime) {
  // Stand-in animator without a controller: it only keeps the triggers, so each pick can be read.
  host::SceneObject* probe = world->createObject("Probe");
  host::Animator* anim = probe->addComponent<host::Animator>();
  CameraShake* s = probe->addComponent<CameraShake>();
  s->camAnim.handle = probe->handle();
  const char* names[] = {"Shake0", "Shake1", "Shake2", "Shake3"};
  std::map<std::string, int> count;
  const int n = 4000;
  // No frame runs inside this loop, so a trigger set by RandomShake stays set until it is read
  // here.
  for (int i = 0; i < n; ++i) {
    s->RandomShake();
    int fired = 0;
    for (const char* t : names)
      if (anim->triggerSet(t)) {
        ++count[t];
        ++fired;
        // Without the reset a trigger would still be set on the next pass, be counted again and
        // break the check that exactly one fired.
        anim->resetTrigger(t);
      }
    ASSERT_EQ(fired, 1);
  }
  // Each count must lie within 200 of 1000. For an even draw of 4000 the standard deviation is
  // about 27, so chance alone will hardly ever fail this.
  for (const char* t : names) EXPECT_NEAR(count[t], n / 4, n / 20) << t;
}

// --- FloatingPoints and BloodEffect ------------------------------------------------------

TEST_F(Effects, DamageNumberRisesFadesAndIsGoneAfterItsLife) {
  host::SceneObject* points = spawn("templates/effects/floating_points.json", {3, -4, 0});
  ASSERT_NE(points, nullptr);
  const float life = points->getComponent<FloatingPoints>()->timeToDestroy;
  ASSERT_FALSE(points->children().empty());
  host::TextMesh* text = points->children().front()->getComponent<host::TextMesh>();
  ASSERT_NE(text, nullptr) << "callers write the damage into the first child's text";
  text->text = "7";
  // The handle turns false once the object is gone, so it can still be tested then, whereas the
  // plain pointers must not be used any more.
  const host::ObjectHandle h = points->handle();
  runFrames(1);
  // The starting height and alpha are read after the first frame, so the halfway values are
  // compared with an effect that is already running.
  const float y0 = text->object().position().y, a0 = text->colorValue().a;
  runSeconds(life / 2);
  ASSERT_TRUE(h);
  EXPECT_GT(text->object().position().y, y0);
  EXPECT_LT(text->colorValue().a, a0);
  EXPECT_GT(text->colorValue().a, 0);
  runSeconds(life / 2 + 0.05);
  EXPECT_FALSE(h);
}

TEST_F(Effects, BloodPlaysItsSplatterAndRemovesItself) {
  host::SceneObject* blood = spawn("templates/effects/blood.json", {1, 1, 0});
  ASSERT_NE(blood, nullptr);
  const float life = blood->getComponent<BloodEffect>()->timeToDestroy;
  const host::ObjectHandle h = blood->handle();
  runFrames(1);
  EXPECT_EQ(blood->getComponent<host::Animator>()->stateName(), "Splash");
  // The margin of 0.05 s is three frames. The frame already run and the rounding up to a whole
  // frame use at most two of them, so the blood must still exist here, and the next 0.1 s takes it
  // past its life.
  runSeconds(life - 0.05);
  ASSERT_TRUE(h);
  runSeconds(0.1);
  EXPECT_FALSE(h);
}

TEST_F(Effects, DestroyTimersRunInGameTime) {
  host::SceneObject* blood = spawn("templates/effects/blood.json");
  const host::ObjectHandle h = blood->handle();
  runFrames(1);
  // Time stops only after the first frame, when the effect has started. The 300 frames that follow
  // must not use up its life, and one second of running time must then be enough to end it.
  world->time().timeScale = 0;
  runSeconds(5);
  EXPECT_TRUE(h);
  world->time().timeScale = 1;
  runSeconds(1);
  EXPECT_FALSE(h);
}

}  // namespace
