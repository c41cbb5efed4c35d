// The game's own content checks that name a component missing its partner, or a tips box
// whose number is not the weapon's.
#include <gtest/gtest.h>

#include <string>

#include "game/content_check.h"
#include "support/game_fixture.h"

namespace {

// Feeds small templates and scenes, written as JSON text, into the fixture's content and runs the
// game's content check over them. Each test adds everything first, then calls finish(), then runs
// checkGameContent once for the whole set. The messages gather in one ContentErrors, and each test
// picks out those that belong to its own files or fault. The cases of a table therefore share one
// content, so each needs a path of its own.
class ContentCheck : public GameFixture {};

// A body of n colliders: its own and n - 1 on children (one a template instance).
std::string bodyOf(int n) {
  // The root's CircleCollider is the first of the n, so the loop adds n - 1 children. For 16 that
  // is one instance of box.json and 14 inline boxes. n must be at least 2, because the "Own" child
  // is always written after a comma.
  std::string s = R"({"name": "Coin", "components": [{"type": "Rigidbody"}, {"type": "CircleCollider"}], "children": [)";
  for (int i = 1; i < n; ++i)
    s += std::string(i > 1 ? ", " : "") +
         (i == 1 ? R"({"template": "templates/t/box.json"})"
                 : R"({"name": "Body", "components": [{"type": "BoxCollider"}]})");
  // A child with a body of its own brings its colliders to that body.
  return s + R"(, {"name": "Own", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]})";
}

TEST_F(ContentCheck, APartnerMissingIsNamedWithFileAndComponent) {
  struct Case {
    // Also the template's file name, by which the case finds its message again, so it must be
    // unique in the table.
    const char* name;
    std::string text;
    const char* fault;  // "" for none
  } cases[] = {
      {"PlanksWithEffector", R"({"name": "Tiles", "components": [{"type": "PlatformEffector"}, {"type": "OneWayPlatform"}]})", ""},
      {"PlanksWithoutEffector", R"({"name": "Tiles", "components": [{"type": "OneWayPlatform"}]})", "OneWayPlatform: needs a PlatformEffector"},
      {"BarrelWithoutReward", R"({"name": "B", "components": [{"type": "BoxCollider"}, {"type": "WoodenBarrel"}]})", "WoodenBarrel: needs a RandomItemGen"},
      {"BarrelWithoutBox", R"({"name": "B", "components": [{"type": "RandomItemGen", "RandomItems": ["templates/t/coin.json"]}, {"type": "WoodenBarrel"}]})",
       "WoodenBarrel: needs a BoxCollider"},
      {"ThrowWithHolder", R"({"name": "Throw", "children": [{"name": "P", "components": [{"type": "BoomerangSlimeP"}]}]})", ""},
      {"ThrowWithoutHolder", R"({"name": "P", "components": [{"type": "BoomerangSlimeP"}]})", "BoomerangSlimeP: must sit on a child"},
      {"EnemyWithoutCore", R"({"name": "Slime", "tag": "Enemy", "components": [{"type": "BoxCollider"}]})",
       "tag: an object tagged \"Enemy\" needs an enemy component"},
      // A tips box must state what the weapon really deals.
      {"TipsTellTheTruth", R"({"name": "S", "components": [{"type": "SwordObj", "weaponAttack": "templates/t/blade.json", "weaponDamage": 2}]})", ""},
      {"TipsOverstate", R"({"name": "S", "components": [{"type": "SwordObj", "weaponAttack": "templates/t/blade.json", "weaponDamage": 4}]})",
       ":1: SwordObj.weaponDamage: the tips box says 4 but templates/t/blade.json deals 2"},
      // Every collider of a body is looked through for each new contact of it.
      {"BodyOfSixteen", bodyOf(16), ""},
      {"BodyOfSeventeen", bodyOf(17),
       ":1: Rigidbody: the body holds 17 colliders (the object's and its children's); a body holds at most 16"},
  };
  // These three are what the cases refer to: the box is the first child in bodyOf, the coin is the
  // barrel's reward, and the blade's damage of 2 is what the tips boxes claiming 2 and 4 are held
  // against.
  addTemplate("templates/t/box.json", R"({"name": "Box", "components": [{"type": "BoxCollider"}]})");
  addTemplate("templates/t/coin.json", R"({"name": "Coin"})");
  addTemplate("templates/t/blade.json", R"({"name": "Blade", "components": [{"type": "WeaponAttack", "damage": 2}]})");
  for (const Case& c : cases) addTemplate(std::string("templates/t/") + c.name + ".json", c.text);
  finish();
  host::ContentErrors found;
  checkGameContent(*content, found);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string("templates/t/") + c.name + ".json";
    // Keeps the last message that mentions the file, or stays empty when none does.
    std::string hit;
    for (const std::string& m : found.messages())
      if (m.find(file) != std::string::npos) hit = m;
    // A case with a fault needs its text somewhere in the message; a case without one must have no
    // message about its file at all, whatever the reason.
    if (*c.fault)
      EXPECT_NE(hit.find(c.fault), std::string::npos) << hit;
    else
      EXPECT_EQ(hit, "");
  }
}

// Every room the generator lays in its grid is 18 rows of 32 tiles; the check names the
// size it found at the tile map's line.
TEST_F(ContentCheck, ARoomOfTheWrongSizeIsRefused) {
  struct Case {
    int rows, columns;
    const char* fault;  // "" for none
  } cases[] = {
      {18, 32, ""},
      {1, 32, "the tile map is 1 rows of 32 tiles; a room is 18 rows of 32 tiles"},
      {17, 32, "the tile map is 17 rows of 32 tiles"},
      {19, 32, "the tile map is 19 rows of 32 tiles"},
      {36, 32, "the tile map is 36 rows of 32 tiles"},
      {18, 31, "the tile map is 18 rows of 31 tiles"},
      {18, 64, "the tile map is 18 rows of 64 tiles"},
  };
  std::string rooms;
  for (const Case& c : cases) {
    std::string rows;
    // The first and last rows are solid wall and the rows between have a wall tile at each end. A
    // room of one row is just the solid row. The width must be at least 2 for the count of dots to
    // hold.
    for (int r = 0; r < c.rows; ++r)
      rows += std::string(r ? ", " : "") + "\"" + (r == 0 || r == c.rows - 1 ? std::string(size_t(c.columns), '#')
                                                                  : "#" + std::string(size_t(c.columns - 2), '.') + "#") + "\"";
    const std::string path = "rooms/t/r" + std::to_string(c.rows) + "x" + std::to_string(c.columns) + ".json";
    addTemplate(path, "{\"name\": \"Room\", \"children\": [{\"name\": \"Tiles\", \"components\": [\n"
                      "{\"type\": \"TileMap\", \"rows\": [" + rows + "]}]}]}");
    rooms += std::string(rooms.empty() ? "" : ", ") + "\"" + path + "\"";
  }
  // All seven sizes are listed under Room1Template, so one generator brings every case to the
  // check.
  std::string generator = "{\"type\": \"LevelGenerator\", \"algorithm\": 2, \"LevelSize\": 1, \"Room1Template\": [" + rooms + "]";
  // Lists 2 to 6 repeat the room of the right size, which adds no size fault.
  for (int t = 2; t <= 6; ++t) generator += ", \"Room" + std::to_string(t) + "Template\": [\"rooms/t/r18x32.json\"]";
  addScene("scenes/level.json", R"({"buildIndex": 0, "name": "Menu", "objects": [{"name": "Generator", "components": [)" +
                                    generator + "}]}]}");
  finish();
  host::ContentErrors found;
  checkGameContent(*content, found);
  for (const Case& c : cases) {
    const std::string file = "rooms/t/r" + std::to_string(c.rows) + "x" + std::to_string(c.columns) + ".json";
    SCOPED_TRACE(file);
    std::string hit;
    for (const std::string& m : found.messages())
      if (m.rfind(file + ":2: TileMap.rows: ", 0) == 0) hit = m;
    if (*c.fault)
      EXPECT_NE(hit.find(c.fault), std::string::npos) << hit;
    else
      EXPECT_EQ(hit, "");
  }
}

// One generator builds a level; a second, on the same object, another object or inside a
// template, is refused where the scene holds it.
TEST_F(ContentCheck, ASceneHoldsOneLevelGenerator) {
  // The generator sits on a child, so the check has to look below the template's root to find it.
  addTemplate("templates/gen.json", R"({"name": "Gen", "children": [{"name": "Inner", "components": [{"type": "LevelGenerator"}]}]})");
  // A single generator that comes in through a template is allowed; the same template is one too
  // many in the second scene.
  addScene("scenes/one.json", R"({"buildIndex": 0, "name": "Menu", "objects": [
    {"template": "templates/gen.json"}]})");
  addScene("scenes/two.json", R"({"buildIndex": 1, "name": "Two", "objects": [
    {"name": "A", "components": [{"type": "LevelGenerator"},
      {"type": "LevelGenerator"}]},
    {"template": "templates/gen.json"}]})");
  finish();
  host::ContentErrors found;
  checkGameContent(*content, found);
  std::vector<std::string> hits;
  for (const std::string& m : found.messages())
    if (m.find("LevelGenerator: a scene holds one") != std::string::npos) hits.push_back(m);
  const std::vector<std::string> want = {
      "scenes/two.json:3: LevelGenerator: a scene holds one LevelGenerator; this is another (the first is at line 2)",
      "scenes/two.json:4: LevelGenerator: a scene holds one LevelGenerator; this is another (the first is at line 2)",
  };
  EXPECT_EQ(hits, want);
}

}  // namespace
