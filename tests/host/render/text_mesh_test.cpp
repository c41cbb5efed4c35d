// World and screen texts in the draw list: where they land in the window for a camera and
// a window size, which ones are listed and in what order; the faults of their fields.
#include "host/json.h"
#include "host/render/text_mesh.h"

#include <gtest/gtest.h>

#include "host/render/camera.h"
#include "host/render/scene_drawer.h"
#include "host/render/screen_text.h"
#include "host/render/view_frame.h"
#include "support/game_fixture.h"

namespace {

class TextDrawTest : public GameFixture {
 protected:
  TextDrawTest() {
    finish();
    lib.load(*content, errors);
    makeWorld();
    host::SceneObject* cam = world->createObject("Main Camera");
    cam->addComponent<host::Camera>();
    cam->setLocalPosition({10, -5, -10});
  }
  template <class T = host::TextMesh>
  T* textAt(host::Vec3 p, const char* text) {
    host::SceneObject* o = world->createObject(text);
    o->setLocalPosition(p);
    T* t = o->addComponent<T>();
    t->text = text;
    return t;
  }
  host::DrawList build() {
    host::DrawList list;
    host::SceneDrawer(lib).build(*world, list);
    return list;
  }
  host::SpriteLibrary lib;
};

TEST_F(TextDrawTest, LandsInTheWindowWhereItsObjectIsInTheView) {
  // One unit right and half a unit up of the view's centre (192, 108): view (208, 100).
  host::TextMesh* t = textAt({11, -4.5f, 0}, "金币 +3");
  t->fontSize = 0.5f;
  t->anchor = "left";
  host::ScreenText* s = textAt<host::ScreenText>({16, 20, 0}, "HP");
  s->fontSize = 28;
  host::DrawList list = build();
  ASSERT_EQ(list.text.size(), 2u);
  const host::TextItem& world = list.text[0];
  EXPECT_EQ(world.text, "金币 +3");
  EXPECT_FALSE(world.screenSpace);
  EXPECT_FLOAT_EQ(world.x, 208);
  EXPECT_FLOAT_EQ(world.y, 100);
  EXPECT_FLOAT_EQ(world.lineHeight, 8);
  EXPECT_EQ(world.anchor, host::TextAnchor::Left);
  const host::TextItem& screen = list.text[1];
  EXPECT_TRUE(screen.screenSpace);

  struct Case {
    const char* name;
    int outW, outH, winW, winH;
    float worldX, worldY;
    int worldHeight;
    float screenX, screenY;
    int screenHeight;
  } cases[] = {
      // 3 x 384 = 1152 wide: bars of 64 and 36 pixels.
      {"letterboxed at scale 3", 1280, 720, 1280, 720, 64 + 208 * 3, 36 + 100 * 3, 24, 16, 700, 28},
      {"exact fit at scale 2", 768, 432, 768, 432, 416, 200, 16, 16, 412, 28},
      // No whole factor of 2 fits: the picture fills the window at 16:9 (300 x 169, 15 below
      // the top; 700 x 394, 103 below the top), its pixels 300 / 384 and 700 / 384 wide.
      {"below one whole scale", 300, 200, 300, 200, 208 * 300.0f / 384, 15 + 100 * 300.0f / 384, 6, 16, 180, 28},
      {"between one and two", 700, 600, 700, 600, 208 * 700.0f / 384, 103 + 100 * 700.0f / 384, 15, 16, 580, 28},
      // Twice the pixels of the window: the view at scale 6, screen texts twice as large.
      {"high-density screen", 2560, 1440, 1280, 720, 128 + 208 * 6, 72 + 100 * 6, 48, 32, 1400, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const host::ViewFrame frame = host::ViewFrame::fit(c.outW, c.outH, c.winW, c.winH);
    host::PlacedText w = host::placeText(world, frame);
    EXPECT_FLOAT_EQ(w.x, c.worldX);
    EXPECT_FLOAT_EQ(w.y, c.worldY);
    EXPECT_EQ(w.lineHeight, c.worldHeight);
    host::PlacedText p = host::placeText(screen, frame);
    EXPECT_FLOAT_EQ(p.x, c.screenX);
    EXPECT_FLOAT_EQ(p.y, c.screenY);
    EXPECT_EQ(p.lineHeight, c.screenHeight);
  }

  // The rendered block around the placed point, by anchor.
  const host::PlacedText at{100, 50, 20};
  EXPECT_EQ(host::textBox(at, host::TextAnchor::Left, 60, 20).left, 100);
  EXPECT_EQ(host::textBox(at, host::TextAnchor::Center, 60, 20).left, 70);
  EXPECT_EQ(host::textBox(at, host::TextAnchor::Right, 60, 20).left, 40);
  EXPECT_EQ(host::textBox(at, host::TextAnchor::Right, 60, 20).top, 40);
}

TEST_F(TextDrawTest, ListsShownTextsWorldFirstThenScreenBySortOrder) {
  textAt<host::ScreenText>({10, 10, 0}, "screen")->sortOrder = -5;
  textAt({10, -5, 0}, "front")->sortOrder = 3;
  textAt({10, -5, 0}, "back")->sortOrder = -1;
  textAt({10, -5, 0}, "middle");
  textAt({10, -5, 0}, "hidden")->visible = false;
  textAt({10, -5, 0}, "");
  textAt({10, -5, 0}, "clear")->color = {1, 1, 1, 0};
  textAt({60, -5, 0}, "far right");
  host::TextMesh* off = textAt({10, -5, 0}, "disabled");
  off->setEnabled(false);
  host::TextMesh* big = textAt({10, -5, 0}, "scaled");
  big->object().setLocalScale({2, 2, 1});
  host::DrawList list = build();
  std::vector<std::string> names;
  for (const host::TextItem& t : list.text) names.push_back(t.text);
  EXPECT_EQ(names, (std::vector<std::string>{"back", "middle", "scaled", "front", "screen"}));
  EXPECT_FLOAT_EQ(list.text[2].lineHeight, 2 * 0.5f * 16) << "the object's scale scales the line";
}

TEST_F(TextDrawTest, FieldFaultsNameTheirLine) {
  struct Case {
    const char* fields;
    const char* field;
  } cases[] = {
      {R"("anchor": "middle")", "TextMesh.anchor"},
      {R"("fontSize": 0)", "TextMesh.fontSize"},
      {R"("fontSize": 40)", "TextMesh.fontSize"},
      {R"("color": [1, 1])", "TextMesh.color"},
      // Broken UTF-8 never gets past the JSON reader, which names the same line.
      {"\"text\": \"\xff\xfe\"", "invalid UTF-8 inside a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    host::Content fresh(registry);
    host::ContentErrors faults;
    fresh.addTemplateText("templates/sign.json",
                          std::string("{\"name\": \"Sign\",\n \"components\": [{\"type\": \"TextMesh\",\n  ") +
                              c.fields + "}]}",
                          faults);
    fresh.finish(faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults.messages()[0].rfind(std::string("templates/sign.json:3: ") + c.field, 0), 0u)
        << faults.messages()[0];
  }
}

TEST(Utf8, AcceptsWellFormedTextOnly) {
  EXPECT_TRUE(host::isValidUtf8("Gridkeep 地下城 ✓ 😀"));
  for (const char* bad : {"\x80", "\xc3", "\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"})
    EXPECT_FALSE(host::isValidUtf8(bad)) << bad;
}

}  // namespace
