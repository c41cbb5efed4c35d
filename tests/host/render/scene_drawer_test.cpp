// Sprite mirroring by flipX, scale and half turn; where the drawer puts sprites and tiles
// in the 384 x 216 view; the checker for unknown sprites; the on-screen stick; the list a
// drawer keeps from frame to frame against one built afresh.
#include "host/render/scene_drawer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "host/display.h"
#include "host/input.h"
#include "host/render/camera.h"
#include "host/render/on_screen_stick.h"
#include "host/render/software_canvas.h"
#include "host/render/sprite_renderer.h"
#include "host/render/screen_text.h"
#include "host/render/text_mesh.h"
#include "host/render/tile_look.h"
#include "host/tile_map.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_text.h"
#include "support/game_fixture.h"

namespace {

constexpr host::Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kMagenta{255, 0, 255, 255};

class DrawerTest : public GameFixture {
 protected:
  DrawerTest() {
    // "t/lr": two pixels, red then blue, pivot on the left pixel's top-left corner.
    content->addDataText("sprites/t.json", R"({"palette": {"r": "#ff0000", "b": "#0000ff"},
      "sprites": {"lr": {"pivot": [0, 0], "rows": ["rb"]}}})", errors);
    content->addDataText("sprites/looks/moss.json", R"({"palette": {"s": "#ffffff"},
      "sprites": {"solid": {"rows": ["s"]}, "solid_top": {"rows": ["s"]}, "back": {"rows": ["s"]}}})", errors);
    content->addDataText("sprites/looks/ice.json", R"({"palette": {"i": "#aaddff"},
      "sprites": {"solid": {"rows": ["i"]}, "solid_top": {"rows": ["i"]}, "back": {"rows": ["i"]},
                  "back_2": {"rows": ["i"]}}})", errors);
    finish();
    lib.load(*content, errors);
    makeWorld();
  }
  host::SpriteRenderer* spriteAt(host::Vec3 p, const char* name = "t/lr") {
    host::SceneObject* o = world->createObject("S");
    o->setLocalPosition(p);
    auto* r = o->addComponent<host::SpriteRenderer>();
    r->sprite = name;
    return r;
  }
  host::SpriteLibrary lib;
};

TEST_F(DrawerTest, MirroringFollowsFlipScaleAndHalfTurns) {
  struct Case {
    const char* name;
    host::Vec3 parentEuler, euler, scale;
    bool flipX, mirrored;
    float angle;
  } cases[] = {
      {"plain", {}, {}, {1, 1, 1}, false, false, 0},
      {"flipX", {}, {}, {1, 1, 1}, true, true, 0},
      {"negative scale x", {}, {}, {-1, 1, 1}, false, true, 0},
      {"half turn about y", {}, {0, 180, 0}, {1, 1, 1}, false, true, 0},
      {"half turn and negative scale cancel", {}, {0, 180, 0}, {-1, 1, 1}, false, false, 0},
      {"half turn and flipX cancel", {}, {0, 180, 0}, {1, 1, 1}, true, false, 0},
      {"parent's half turn", {0, 180, 0}, {}, {1, 1, 1}, false, true, 0},
      {"quarter turn about z is no mirror", {}, {0, 0, 90}, {1, 1, 1}, false, false, 90},
      {"negative scale y is a mirror and a half turn", {}, {}, {1, -1, 1}, false, true, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::SceneObject* parent = world->createObject("P");
    parent->setLocalEulerAngles(c.parentEuler);
    host::SceneObject* o = world->createObject("O", parent->handle());
    o->setLocalEulerAngles(c.euler);
    o->setLocalScale(c.scale);
    host::SpritePose pose = host::spritePose(*o, c.flipX);
    EXPECT_EQ(pose.mirrored, c.mirrored);
    EXPECT_NEAR(std::fabs(pose.angle), c.angle, 0.01f);
    EXPECT_NEAR(pose.scaleX, 1, 1e-5f);
  }
}

TEST_F(DrawerTest, PlacesSpritesInTheViewAroundTheCamera) {
  host::SceneObject* cam = world->createObject("Main Camera");
  cam->addComponent<host::Camera>();
  cam->setLocalPosition({10, -5, -10});
  // One unit right and half a unit up of the view's centre (192, 108).
  spriteAt({11, -4.5f, 0});
  host::SpriteRenderer* mirrored = spriteAt({11, -6, 0});
  mirrored->object().setLocalEulerAngles({0, 180, 0});
  mirrored->sortOrder = 1;
  host::DrawList list;
  host::SceneDrawer(lib).build(*world, list);
  host::SoftwareCanvas canvas(host::Camera::kViewWidthPx, host::Camera::kViewHeightPx);
  canvas.draw(list, lib);
  EXPECT_EQ(canvas.at(208, 100), kRed);
  EXPECT_EQ(canvas.at(209, 100), kBlue);
  // Facing left, the sprite turns about its pivot (the red pixel's left edge at x 208).
  EXPECT_EQ(canvas.at(206, 124), kBlue);
  EXPECT_EQ(canvas.at(207, 124), kRed);
  EXPECT_EQ(canvas.at(208, 124), list.background);
}

TEST_F(DrawerTest, UnknownSpritesShowTheCheckerAndTilesLayerAroundSprites) {
  host::SceneObject* map = world->createObject("Tiles");
  auto* tiles = map->addComponent<host::TileMap>();
  tiles->rows = {"#.", "##"};
  map->setLocalPosition({-1, 1, 0});  // covers x -1..1, y -1..1: the view's centre
  host::SpriteRenderer* behind = spriteAt({0, 0, 0}, "t/none");
  behind->sortOrder = -1;
  spriteAt({0, 0, 0});
  host::SceneDrawer drawer(lib);
  EXPECT_EQ(drawer.tileSprite(*tiles, 0, 0), lib.find("looks/moss/solid_top"));
  EXPECT_EQ(drawer.tileSprite(*tiles, 0, 1), lib.find("looks/moss/solid"));
  EXPECT_EQ(drawer.tileSprite(*tiles, 1, 1), lib.find("looks/moss/solid_top"));  // open above
  EXPECT_EQ(drawer.tileSprite(*tiles, 1, 0), -1);

  host::DrawList list;
  drawer.build(*world, list);
  // Backdrop behind the one open tile, the sprite behind the tiles, three tiles, the rest.
  ASSERT_EQ(list.world.size(), 6u);
  EXPECT_EQ(list.world[0].sprite, drawer.backSprite());
  EXPECT_EQ(list.world[1].sprite, host::SpriteLibrary::kMissing);
  EXPECT_EQ(list.world[5].sprite, lib.find("t/lr"));
  // The missing sprite is the 16 x 16 checker on its object.
  EXPECT_EQ(list.world[1].x, 192 - 8);
  EXPECT_EQ(list.world[1].w, 16);
  host::SoftwareCanvas canvas(host::Camera::kViewWidthPx, host::Camera::kViewHeightPx);
  list.world.erase(list.world.begin() + 2, list.world.end());
  canvas.draw(list, lib);
  EXPECT_EQ(canvas.at(192 - 8, 108 - 8), kMagenta);
}

// The scene's TileLook picks the tile art; without one (or with it switched off) the
// moss look draws. A look's backdrop variants are scattered over the world grid, the same
// tiles every frame, and a look without variants draws its plain backdrop everywhere.
TEST_F(DrawerTest, TheScenesLookPicksTheTileArt) {
  host::SceneObject* map = world->createObject("Tiles");
  auto* tiles = map->addComponent<host::TileMap>();
  tiles->rows.assign(13, std::string(24, '.'));
  tiles->rows.back() = std::string(24, '#');
  map->setLocalPosition({-12, 6.5f, 0});  // fills the view
  auto sprites = [&](host::SceneDrawer& drawer) {
    host::DrawList list;
    drawer.build(*world, list);
    std::map<std::string, int> count;
    for (const host::DrawItem& d : list.world) ++count[lib.info(d.sprite).name];
    return count;
  };
  host::SceneDrawer drawer(lib);
  auto moss = sprites(drawer);
  EXPECT_EQ(drawer.look(), "moss");
  EXPECT_EQ(moss["looks/moss/back"], 24 * 12);
  EXPECT_EQ(moss["looks/moss/solid_top"], 24);

  host::SceneObject* lookObject = world->createObject("LevelLook");
  lookObject->addComponent<host::TileLook>()->look = "ice";
  auto ice = sprites(drawer);
  EXPECT_EQ(drawer.look(), "ice");
  EXPECT_EQ(ice["looks/ice/solid_top"], 24);
  const int variants = ice["looks/ice/back_2"];
  EXPECT_EQ(ice["looks/ice/back"] + variants, 24 * 12);
  EXPECT_GT(variants, 0);
  EXPECT_LT(variants, 24 * 12 / 10);  // now and then, not a pattern
  EXPECT_EQ(ice.count("looks/moss/back"), 0u);
  EXPECT_EQ(sprites(drawer), ice);  // the same scatter every frame
  host::SceneDrawer another(lib);
  another.useLook("ice");
  for (int c = 0; c < 40; ++c) EXPECT_EQ(another.backSpriteAt(c, 7), drawer.backSpriteAt(c, 7));

  lookObject->setActive(false);
  EXPECT_EQ(sprites(drawer), moss);
  EXPECT_EQ(drawer.look(), "moss");
}

// A drawer keeps its lists between frames and looks at the World again only when its
// structure changes; every other change (activity, sort orders, looks, places) must still
// show. After each step of the table, the kept drawer's list is the one a new drawer builds.
TEST_F(DrawerTest, TheKeptListIsTheOneBuiltAfresh) {
  host::SceneObject* cam = world->createObject("Main Camera");
  auto* camera = cam->addComponent<host::Camera>();
  host::SceneObject* mapObject = world->createObject("Tiles");
  auto* tiles = mapObject->addComponent<host::TileMap>();
  tiles->rows = {"#..#", "....", "####"};
  mapObject->setLocalPosition({-2, 1, 0});
  host::SpriteRenderer* a = spriteAt({0, 0, 0});
  host::SpriteRenderer* b = spriteAt({1, 0, 0});
  b->sortOrder = -2;
  host::SpriteRenderer* c = spriteAt({-1, 0.5f, 0});
  c->sortOrder = 3;
  host::SceneObject* parent = world->createObject("Parent");
  host::SpriteRenderer* child = spriteAt({0, -1, 0});
  child->object().setParent(parent->handle());
  host::SceneObject* textObject = world->createObject("Sign");
  auto* sign = textObject->addComponent<host::TextMesh>();
  sign->text = "sign";
  auto* label = world->createObject("Label")->addComponent<host::ScreenText>();
  label->text = "label";
  label->object().setLocalPosition({40, 40, 0});
  host::SceneObject* canvasObject = world->createObject("Canvas");
  auto* canvas = canvasObject->addComponent<host::Canvas>();
  host::SceneObject* panel = world->createObject("Panel", canvasObject->handle());
  panel->addComponent<host::UiRect>()->sizeDelta = {200, 100};
  auto* panelImage = panel->addComponent<host::UiImage>();
  host::SceneObject* caption = world->createObject("Caption", panel->handle());
  auto* captionText = caption->addComponent<host::UiText>();
  captionText->text = "caption";
  host::SceneObject* inner = world->createObject("Inner", panel->handle());
  auto* innerCanvas = inner->addComponent<host::Canvas>();
  innerCanvas->setEnabled(false);  // drawn inside its parent's canvas while off
  auto* innerImage = inner->addComponent<host::UiImage>();
  innerImage->sprite = "t/lr";

  host::SceneDrawer kept(lib);
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  host::SceneObject* made = nullptr;
  const Step steps[] = {
      {"as built", [] {}},
      {"a sprite moves", [&] { a->object().setLocalPosition({0.5f, 0.25f, 0}); }},
      {"the camera moves", [&] { cam->setLocalPosition({0.25f, -0.5f, -10}); }},
      {"a sort order changes", [&] { c->sortOrder = -5; }},
      {"two sprites swap places in the order", [&] {
         a->sortOrder = 4;
         c->sortOrder = 0;
       }},
      {"a sprite is hidden", [&] { b->visible = false; }},
      {"a sprite's name changes", [&] { b->visible = true, b->sprite = "t/none"; }},
      {"a sprite is switched off", [&] { a->setEnabled(false); }},
      {"and on", [&] { a->setEnabled(true); }},
      {"a parent goes inactive", [&] { parent->setActive(false); }},
      {"and active", [&] { parent->setActive(true); }},
      {"a child is re-parented", [&] { child->object().setParent(mapObject->handle()); }},
      {"an object is made", [&] {
         made = world->createObject("Made");
         made->addComponent<host::SpriteRenderer>()->sprite = "t/lr";
         made->addComponent<host::TextMesh>()->text = "made";
       }},
      {"an object is destroyed at once", [&] { world->destroyImmediate(b->object().handle()); }},
      {"an object is destroyed at the end of a frame", [&] {
         world->destroy(made->handle());
         runFrames(1);
       }},
      {"a text changes and sorts", [&] {
         sign->text = "other";
         sign->sortOrder = -1;
       }},
      {"a screen text sorts", [&] { label->sortOrder = -9; }},
      {"the tile map changes", [&] { tiles->rows[1] = "=-H^"; }},
      {"a look comes", [&] { world->createObject("Look")->addComponent<host::TileLook>()->look = "ice"; }},
      {"the camera's colour changes", [&] { camera->backgroundColor = {1, 0, 0, 1}; }},
      {"the camera is switched off", [&] { camera->setEnabled(false); }},
      {"a UI image turns", [&] { panelImage->setColor({0, 1, 0, 0.5f}); }},
      {"a UI text changes", [&] { captionText->text = "new caption"; }},
      {"a UI object goes inactive", [&] { caption->setActive(false); }},
      {"the inner canvas is switched on", [&] { innerCanvas->setEnabled(true); }},
      {"the canvases sort", [&] { innerCanvas->sortOrder = -1; }},
      {"a UI object is re-parented", [&] { caption->setParent(inner->handle()), caption->setActive(true); }},
      {"a UI object grows", [&] { panel->setLocalScale({2, 2, 1}); }},
      {"the canvas is switched off", [&] { canvas->setEnabled(false); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    host::DrawList fromKept, fresh;
    kept.build(*world, fromKept);
    host::SceneDrawer(lib).build(*world, fresh);
    EXPECT_EQ(fromKept.world, fresh.world);
    EXPECT_EQ(fromKept.text, fresh.text);
    EXPECT_EQ(fromKept.ui, fresh.ui);
    EXPECT_EQ(fromKept.uiText, fresh.uiText);
    EXPECT_TRUE(fromKept == fresh);
  }
}

TEST_F(DrawerTest, OnScreenStickDragsTheLeftStick) {
  // A 1000 x 700 window shows the picture twice over (768 x 432 at (116, 134)): 0.6 window
  // pixels a reference pixel of the stick.
  const host::DisplayMode saved = host::Display::current();
  host::Display::setCurrent({1000, 700, false});
  struct Restore {
    host::DisplayMode m;
    ~Restore() { host::Display::setCurrent(m); }
  } restore{saved};
  host::SceneObject* o = world->createObject("Stick");
  o->setLocalPosition({100, 300, 0});  // reference pixels from the picture's lower-left corner
  auto* stick = o->addComponent<host::OnScreenStick>();
  stick->radius = 50;
  EXPECT_EQ(stick->centreOnScreen(), (host::Vec2{116 + 60, 134 + 180}));
  host::Input& in = world->input();
  // Touches in reference pixels, written in window pixels.
  auto touch = [&](float x, float y) {
    in.setValue("<Touchscreen>/position/x", 116 + x * 0.6f);
    in.setValue("<Touchscreen>/position/y", 134 + y * 0.6f);
  };
  touch(125, 300);
  in.press("<Touchscreen>/press");
  runFrames(1);
  EXPECT_NEAR(in.value("<Gamepad>/leftStick/x"), 0.5f, 1e-5f);
  EXPECT_NEAR(in.value("<Gamepad>/leftStick/y"), 0, 1e-5f);
  touch(100, 400);  // far above: full up
  runFrames(1);
  EXPECT_NEAR(in.value("<Gamepad>/leftStick/y"), 1, 1e-5f);
  EXPECT_NEAR(in.value("<Gamepad>/leftStick/up"), 1, 1e-5f);
  in.release("<Touchscreen>/press");
  runFrames(1);
  EXPECT_EQ(in.value("<Gamepad>/leftStick/y"), 0);
  EXPECT_FALSE(stick->dragging());

  touch(400, 300);  // a touch that lands outside leaves the stick alone
  in.press("<Touchscreen>/press");
  in.setValue("<Gamepad>/leftStick/x", 0.3f);
  runFrames(2);
  EXPECT_FALSE(stick->dragging());
  EXPECT_NEAR(in.value("<Gamepad>/leftStick/x"), 0.3f, 1e-5f);
}

}  // namespace
