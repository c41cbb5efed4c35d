// Sprite files: faults named by file, line and field; decoded pixels and pivots; every
// sprite lands in the atlas intact.
#include "host/render/sprite_library.h"

#include <gtest/gtest.h>

#include <string>

#include "host/content.h"
#include "host/render/render_check.h"
#include "support/game_fixture.h"

namespace {

// Feeds sprite JSON to host::SpriteLibrary and checks what comes out: ids by name, sizes, pivots,
// pixels, places in the atlas pages, and faults. load() puts its text into the fixture's Content
// as sprites/t.json, so those sprites are named "t/" plus their key, and the library reads it
// without finish(). The last two tests instead fill the Content with templates or a scene as well,
// call finish() and then run checkRenderContent over it.
class SpriteFiles : public GameFixture {
 protected:
  // Loads one sprite file into a library; returns the faults.
  std::vector<std::string> load(const std::string& text, host::SpriteLibrary& lib) {
    // What addDataText reports goes to the fixture's errors; the returned list holds only what
    // SpriteLibrary::load finds.
    content->addDataText("sprites/t.json", text, errors);
    host::ContentErrors faults;
    lib.load(*content, faults);
    return faults.messages();
  }
};

TEST_F(SpriteFiles, DecodesPixelsPivotsAndNames) {
  host::SpriteLibrary lib;
  auto faults = load(R"({
  "palette": {"a": "#ff0000", "b": "#00ff0080"},
  "sprites": {
    "s": {"pivot": [1, 2], "rows": ["ab.", "..a"]},
    "c": {"rows": ["aaaa", "aaaa"]}
  }
})", lib);
  EXPECT_TRUE(faults.empty()) << faults.front();
  int s = lib.find("t/s");
  ASSERT_GE(s, 0);
  EXPECT_EQ(lib.info(s).w, 3);
  EXPECT_EQ(lib.info(s).h, 2);
  EXPECT_EQ(lib.info(s).pivotX, 1);
  EXPECT_EQ(lib.info(s).pivotY, 2);
  EXPECT_EQ(lib.pixel(s, 0, 0), (host::Rgba8{255, 0, 0, 255}));
  // The last two hex digits are the alpha, 0x80 = 128; a colour with six digits, as above, gets
  // 255.
  EXPECT_EQ(lib.pixel(s, 1, 0), (host::Rgba8{0, 255, 0, 128}));
  EXPECT_EQ(lib.pixel(s, 2, 0).a, 0);
  EXPECT_EQ(lib.pixel(s, 2, 1), (host::Rgba8{255, 0, 0, 255}));
  // Without a pivot, 4 x 2 pixels give 4 / 2 = 2 and 2 / 2 = 1.
  int c = lib.find("t/c");
  EXPECT_EQ(lib.info(c).pivotX, 2);  // the centre by default
  EXPECT_EQ(lib.info(c).pivotY, 1);
  // A sprite is known only by its full name with the file's part in front, so the bare key finds
  // nothing.
  EXPECT_EQ(lib.find("s"), -1);
  EXPECT_EQ(lib.findOrMissing("t/none"), host::SpriteLibrary::kMissing);
}

// An outlined sprite grows a pixel on every side; its pivot follows, so the art stays put.
// The ring covers exactly the transparent pixels beside an opaque one (not the corners).
TEST_F(SpriteFiles, OutlineRingsOpaquePixelsOnTheirFourSides) {
  host::SpriteLibrary lib;
  auto faults = load(R"({
  "outline": "#101010",
  "palette": {"a": "#ff0000", "h": "#00ff0040"},
  "sprites": {
    "ring": {"pivot": [1, 2], "rows": ["a..", "..h"]},
    "own": {"outline": "#0000ff", "rows": ["a"]},
    "none": {"outline": false, "rows": ["a"]}
  }
})", lib);
  ASSERT_TRUE(faults.empty()) << faults.front();
  constexpr host::Rgba8 R{255, 0, 0, 255}, H{0, 255, 0, 64}, K{16, 16, 16, 255}, _{0, 0, 0, 0};
  // The 3 x 2 art grown to 5 x 4: 'a' moves from (0, 0) to (1, 1) and 'h' from (2, 1) to (3, 2).
  // Although 'h' has an alpha of only 64, it gets a ring like a solid pixel; (2, 1) and (2, 2)
  // border both the ring of one and the corner of the other.
  const host::Rgba8 want[4][5] = {
      {_, K, _, _, _},
      {K, R, K, K, _},
      {_, K, K, H, K},
      {_, _, _, K, _},
  };
  int ring = lib.find("t/ring");
  ASSERT_GE(ring, 0);
  ASSERT_EQ(lib.info(ring).w, 5);
  ASSERT_EQ(lib.info(ring).h, 4);
  EXPECT_EQ(lib.info(ring).pivotX, 2);
  EXPECT_EQ(lib.info(ring).pivotY, 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(lib.pixel(ring, x, y), want[y][x]) << "pixel " << x << ", " << y;

  // A sprite's own outline replaces the file's colour, and false turns it off. "own" grows from 1
  // x 1 to 3 x 3, which puts its art at (1, 1) and the ring's left pixel at (0, 1); "none" stays 1
  // x 1 with its art at (0, 0).
  int own = lib.find("t/own"), none = lib.find("t/none");
  EXPECT_EQ(lib.pixel(own, 0, 1), (host::Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(lib.pixel(own, 1, 1), R);
  EXPECT_EQ(lib.info(none).w, 1);
  EXPECT_EQ(lib.pixel(none, 0, 0), R);
  // The atlas holds the grown sprite too.
  const host::SpriteInfo& s = lib.info(ring);
  const host::AtlasPage& page = lib.pages()[size_t(s.page)];
  // Pixel (0, 1) of the grown sprite, the ring to the left of 'a'. Pages are stored row by row, so
  // a step down is page.width entries.
  EXPECT_EQ(page.pixels[size_t((s.y + 1) * page.width + s.x)], K);
}

TEST_F(SpriteFiles, FaultsNameFileLineAndField) {
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{\n\"palette\": {\"a\": \"#12345\"},\n\"sprites\": {}\n}", "sprites/t.json:2: palette.a: expected a colour"},
      {"{\n\"palette\": {\"a\": \"red\"},\n\"sprites\": {}\n}", "sprites/t.json:2: palette.a: expected a colour"},
      {"{\n\"palette\": {\"ab\": \"#ffffff\"},\n\"sprites\": {}\n}", "sprites/t.json:2: palette.ab: a palette key is one"},
      {"{\n\"palette\": {\".\": \"#ffffff\"},\n\"sprites\": {}\n}", "sprites/t.json:2: palette..: '.' is always transparent"},
      {"{\n\"palette\": {\"a\": \"#ffffff\"},\n\"sprites\": {\"s\": {\"rows\": [\n\"aaaa\",\n\"aaa\"\n]}}\n}",
       "sprites/t.json:5: sprites.s.rows[1]: row 1 has 3 pixels, row 0 has 4"},
      {"{\n\"palette\": {\"a\": \"#ffffff\"},\n\"sprites\": {\"s\": {\"rows\": [\n\"aa\",\n\"ax\"\n]}}\n}",
       "sprites/t.json:5: sprites.s.rows[1]: column 1: 'x' is not in the palette"},
      {"{\n\"sprites\": {\"s\": {\n\"pivot\": [1],\n\"rows\": [\"..\"]}}\n}", "sprites/t.json:3: sprites.s.pivot: expected [x, y]"},
      {"{\n\"sprites\": {\"s\": {\n\"rows\": []}}\n}", "sprites/t.json:3: sprites.s.rows: expected a non-empty array"},
      {"{\n\"sprites\": {\"s\": {\"rows\": [\"..\"],\n\"piv\": [0, 0]}}\n}", "sprites/t.json:3: sprites.s.piv: unknown key"},
      {"{\n\"palete\": {}, \"sprites\": {}\n}", "sprites/t.json:2: palete: unknown key"},
      {"{\n\"palette\": {}\n}", "sprites/t.json:1: sprites: missing"},
      {"{\n\"outline\": \"#00000000\",\n\"sprites\": {}\n}", "sprites/t.json:2: outline: expected an opaque colour"},
      {"{\n\"sprites\": {\"s\": {\"rows\": [\"..\"],\n\"outline\": true}}\n}",
       "sprites/t.json:3: sprites.s.outline: expected an opaque colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case adds the same path, so it needs a new Content to hold its text alone.
    content = std::make_unique<host::Content>(registry);
    host::SpriteLibrary lib;
    auto faults = load(c.text, lib);
    // This has to stop the test, as front() on an empty vector is undefined.
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front().rfind(c.fault, 0), 0u) << faults.front();
    EXPECT_EQ(lib.find("t/s"), -1);  // a faulty sprite is left out
  }
}

TEST_F(SpriteFiles, EverySpriteLandsIntactInTheAtlas) {
  // Sprites of many sizes, each with its own colour pattern, so an overlap would show.
  const char* keys = "abcdefghijklmnopqrstuvwxyz";
  std::string text = "{\"palette\": {";
  for (int i = 0; i < 26; ++i) {
    char hex[16];
    // For i up to 25 red reaches 225 and green falls to 80, so each part stays within two hex
    // digits. Red differs for each key, hence no two keys share a colour.
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", i * 9, 255 - i * 7, (i * 37) % 256);
    // The separator is wrapped in std::string because adding two plain literals would not compile.
    text += std::string(i ? "," : "") + "\"" + keys[i] + "\": \"" + hex + "\"";
  }
  text += "}, \"sprites\": {";
  for (int n = 0; n < 120; ++n) {
    // Widths run from 1 to 40 and heights from 1 to 33; sprite 5, for example, is 1 + 35 = 36 by 1
    // + 65 % 33 = 33. The pair repeats only after 40 * 33 = 1320 sprites, so the 120 sizes all
    // differ.
    int w = 1 + (n * 7) % 40, h = 1 + (n * 13) % 33;
    text += std::string(n ? "," : "") + "\"s" + std::to_string(n) + "\": {\"rows\": [";
    for (int y = 0; y < h; ++y) {
      std::string row;
      // Every fifth diagonal is transparent, and n shifts the pattern from sprite to sprite.
      // Sprite 0 is a single '.', so a wholly transparent sprite is packed too.
      for (int x = 0; x < w; ++x) row += (x + y + n) % 5 == 0 ? '.' : keys[(x * 3 + y + n) % 26];
      text += std::string(y ? "," : "") + "\"" + row + "\"";
    }
    text += "]}";
  }
  text += "}}";
  host::SpriteLibrary lib;
  auto faults = load(text, lib);
  ASSERT_TRUE(faults.empty()) << faults.front();
  for (int n = 0; n < 120; ++n) {
    int id = lib.find("t/s" + std::to_string(n));
    ASSERT_GE(id, 0);
    const host::SpriteInfo& s = lib.info(id);
    const host::AtlasPage& page = lib.pages()[size_t(s.page)];
    // The bounds come before the pixels: past the right edge the index below would run on into the
    // next row, and past the bottom it would leave the page.
    ASSERT_LE(s.x + s.w, page.width);
    ASSERT_LE(s.y + s.h, page.height);
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x)
        ASSERT_EQ(page.pixels[size_t((s.y + y) * page.width + s.x + x)], lib.pixel(id, x, y)) << n;
  }
}

TEST_F(SpriteFiles, ContentCheckNamesUnknownSpritesAndControllers) {
  content->addDataText("sprites/t.json", R"({"palette": {}, "sprites": {"s": {"rows": [".."]}}})", errors);
  addTemplate("templates/thing.json", R"({
  "name": "Thing",
  "components": [
    {"type": "SpriteRenderer", "sprite": "t/s"},
    {"type": "SpriteRenderer", "sprite": "t/gone"},
    {"type": "Animator", "controller": "animations/gone.json"}
  ]
})");
  finish();
  host::ContentErrors faults;
  host::checkRenderContent(*content, faults);
  // Exactly two: "t/s" exists and must pass. ASSERT, because the messages are indexed next.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults.messages()[0], "templates/thing.json:5: SpriteRenderer.sprite: unknown sprite \"t/gone\"");
  EXPECT_EQ(faults.messages()[1].rfind("templates/thing.json:6: Animator.controller: no animation controller", 0), 0u);
}

// A look names a sprite file under sprites/looks/ with every tile frame; a scene's override
// is checked where it is written.
TEST_F(SpriteFiles, ContentCheckNamesLooksWithoutTheirTiles) {
  // Six of the seven tile frames; only "spikes" is left out, so the fault for this look must list
  // that one alone.
  content->addDataText("sprites/looks/bare.json", R"({"palette": {"a": "#ffffff"}, "sprites": {
    "solid": {"rows": ["a"]}, "solid_top": {"rows": ["a"]}, "platform": {"rows": ["a"]}, "oneway": {"rows": ["a"]},
    "ladder": {"rows": ["a"]}, "back": {"rows": ["a"]}}})", errors);
  addTemplate("templates/look.json", R"({
  "name": "Look",
  "components": [{"type": "TileLook", "look": "bare"}]
})");
  addScene("scenes/02_level1.json", R"({"buildIndex": 2, "name": "Level1", "objects": [
  {"template": "templates/look.json",
   "fields": {"TileLook": {"look": "gone"}}}
]})");
  finish();
  host::ContentErrors faults;
  host::checkRenderContent(*content, faults);
  // One fault for the template's "bare" and one for the scene's "gone"; the scene does not report
  // "bare" again, since its override replaces that value.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults.messages()[0],
            "templates/look.json:3: TileLook.look: the look \"bare\" needs sprites/looks/bare.json with the frames spikes");
  // There is no file for "gone", so all seven frames are listed as needed.
  EXPECT_EQ(faults.messages()[1].rfind("scenes/02_level1.json:3: TileLook.look: the look \"gone\" needs sprites/looks/gone.json "
                                       "with the frames solid, solid_top, platform, oneway, ladder, spikes, back", 0), 0u)
      << faults.messages()[1];
}

}  // namespace
