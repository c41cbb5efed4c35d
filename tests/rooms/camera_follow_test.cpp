// The camera follow: easing, limits, and the snapper.
#include <gtest/gtest.h>

#include "host/scene_object.h"
#include "rooms/cam_pos.h"
#include "rooms/camera_follow.h"
#include "support/game_fixture.h"
#include "support/held.h"

namespace {

// Checks how CameraFollow moves towards its target by the fraction `smoothing` each frame, inside
// the limits given as lowest x, lowest y, highest x, highest y. The fixture sets the target by
// hand and opens the limits wide; a test narrows them or moves the player, then runs frames and
// reads the position.
class Camera : public GameFixture {
 protected:
  Camera() {
    makeWorld();
    player = world->createObject("Player");
    player->setTag("Player");
    host::SceneObject* o = world->createObject("CameraFollow");
    o->setTag("CameraFollow");
    cam = o->addComponent<CameraFollow>();
    cam->target.handle = player->handle();
    cam->SetCamPosLimit(-100, -100, 100, 100);
  }
  Held<host::SceneObject> player;
  Held<CameraFollow> cam;
};

TEST_F(Camera, StartFindsPlayerAndItself) {
  runFrames(1);
  EXPECT_EQ(GameController::player.get(), player);
  EXPECT_EQ(GameController::camFollow.get(), cam);
}

TEST_F(Camera, SmoothingOneSitsOnTheClampedTargetAndZeroNeverMoves) {
  cam->smoothing = 1;
  cam->SetCamPosLimit(0, 0, 10, 5);
  cam->object().setPosition({0, 0, -3});
  player->setPosition({20, 2, 7});
  runFrames(1);
  EXPECT_EQ(cam->object().position(), (host::Vec3{10, 2, -3})) << "x clamped, own z kept";
  cam->smoothing = 0;
  player->setPosition({4, 4, 0});
  runFrames(5);
  EXPECT_EQ(cam->object().position(), (host::Vec3{10, 2, -3}));
}

TEST_F(Camera, EasesGeometricallyAndStopsOnTheTarget) {
  cam->smoothing = 0.5f;
  player->setPosition({8, 0, 0});
  runFrames(1);
  // Half of the remaining way each frame: 0 to 4, then 4 to 6.
  EXPECT_FLOAT_EQ(cam->object().position().x, 4);
  runFrames(1);
  EXPECT_FLOAT_EQ(cam->object().position().x, 6);
  runFrames(200);
  // Exact equality: the follow has to land on the target, not just come near it.
  EXPECT_EQ(cam->object().position(), player->position());
}

TEST_F(Camera, CrossedLimitsGiveTheLowerLimitBelowItAndTheUpperOtherwise) {
  cam->smoothing = 1;
  cam->SetCamPosLimit(10, 0, 5, 0);
  // Lower limit 10, upper limit 5. 2 and 7 lie below 10 and give 10, though 7 is also above 5; 11
  // is not below 10 but exceeds 5, so it gives 5. The repeated 2 shows that the previous position
  // plays no part.
  struct {
    float x, want;
  } cases[] = {{2, 10}, {7, 10}, {11, 5}, {2, 10}};
  for (auto c : cases) {
    player->setPosition({c.x, 0, 0});
    runFrames(1);
    EXPECT_EQ(cam->object().position().x, c.want) << c.x;
  }
}

TEST_F(Camera, SnapperMovesOntoTheFollowOrLogsWhenThereIsNone) {
  cam->object().setPosition({3, 4, 0});
  host::SceneObject* s = world->createObject("Snap");
  auto* snap = s->addComponent<CamPos>();
  EXPECT_TRUE(snap->callOperation("SetCamPos"));
  EXPECT_EQ(s->position(), (host::Vec3{3, 4, 0}));
  // An inactive follow counts as none.
  cam->object().setActive(false);
  snap->SetCamPos();
  EXPECT_EQ(host::Log::lines().back(), "CameraFollow没有找到！");
}

}  // namespace
