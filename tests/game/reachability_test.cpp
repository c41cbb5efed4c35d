// The crossing check: rooms the player cannot cross with his own moves are refused, with
// the room's file, the target's line, the arrival and the target named.
#include "game/reachability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

// A room of 32 x 18 tiles with exits left and right on the floor. Between them stands a
// wall of `wallHeight` tiles (3 wide) or opens a spiked pit of `pitWidth` tiles; `ladders`
// puts a ladder up each face of the wall.
std::string roomText(int wallHeight, int pitWidth, bool ladders) {
  std::vector<std::string> rows(18, "#" + std::string(30, '.') + "#");
  rows[0] = rows[17] = std::string(32, '#');
  for (int r = 14; r <= 16; ++r) rows[size_t(r)][0] = rows[size_t(r)][31] = '.';
  for (int r = 17 - wallHeight; r <= 16; ++r)
    for (int c = 15; c < 18; ++c) rows[size_t(r)][size_t(c)] = '#';
  if (ladders)
    for (int r = 17 - wallHeight; r <= 16; ++r) rows[size_t(r)][14] = rows[size_t(r)][18] = 'H';
  for (int c = 16 - pitWidth / 2; c < 16 - pitWidth / 2 + pitWidth; ++c) {
    rows[16][size_t(c)] = '^';
    rows[17][size_t(c)] = '^';
  }
  std::string text = R"({"name": "Room", "children": [
  {"name": "Tiles", "components": [{"type": "TileMap", "rows": [)";
  for (size_t r = 0; r < rows.size(); ++r) text += (r ? ",\n    \"" : "\n    \"") + rows[r] + "\"";
  text += R"(]}]},
  {"name": "ExitLeft", "position": [2.5, -16], "components": [{"type": "RoomExit"}, {"type": "BoxCollider", "offset": [-2, 0.5], "size": [1, 3], "isTrigger": true}]},
  {"name": "ExitRight", "position": [29.5, -16], "components": [{"type": "RoomExit"}, {"type": "BoxCollider", "offset": [2, 0.5], "size": [1, 3], "isTrigger": true}]}
]})";
  return text;
}

class Reachability : public GameFixture {
 protected:
  std::vector<std::string> check(const std::string& text) {
    addTemplate("rooms/t/room.json", text);
    finish();
    host::ContentErrors found;
    checkRoomReach(tmpl("rooms/t/room.json"), MoveRules{}, found);
    return found.messages();
  }
};

TEST_F(Reachability, TheDefaultsAreThePlayersOwnTuning) {
  // The tuning of templates/player.json with the physics gravity: 18 units/s up against
  // 9.81 x 4.6, stepped every 0.02 s, rises 3.4 units; the air jump at the top doubles it.
  host::ContentErrors errors;
  MoveRules real = moveRulesOf(realContent(), errors);
  EXPECT_TRUE(errors.empty());
  MoveRules defaults;
  EXPECT_FLOAT_EQ(real.runSpeed, defaults.runSpeed);
  EXPECT_FLOAT_EQ(real.jumpSpeed, defaults.jumpSpeed);
  EXPECT_FLOAT_EQ(real.climbSpeed, defaults.climbSpeed);
  EXPECT_NEAR(real.gravity, defaults.gravity, 1e-3);
  EXPECT_FLOAT_EQ(real.dropTime, defaults.dropTime);
  EXPECT_FLOAT_EQ(real.height, defaults.height);
  EXPECT_NEAR(real.jumpHeight(), 3.41f, 0.01f);
}

TEST_F(Reachability, AWallOneTileTooHighIsRefusedAndLaddersMendIt) {
  struct Case {
    const char* name;
    int wall;
    bool ladders;
    bool crossable;
  } cases[] = {
      {"six tiles: the air jump at the top clears it", 6, false, true},
      {"seven tiles: no jump clears it", 7, false, false},
      {"seven tiles with a ladder up each face", 7, true, true},
      {"fourteen tiles with a ladder up each face", 14, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture::content = std::make_unique<host::Content>(registry);
    std::vector<std::string> faults = check(roomText(c.wall, 0, c.ladders));
    if (c.crossable) {
      EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
      ASSERT_EQ(faults.size(), 2u);
      // Named at the unreachable exit's line, with the arrival it was tried from.
      EXPECT_EQ(faults[0].rfind("rooms/t/room.json:22: from \"ExitLeft\": cannot reach exit \"ExitRight\"", 0), 0u)
          << faults[0];
      EXPECT_EQ(faults[1].rfind("rooms/t/room.json:21: from \"ExitRight\": cannot reach exit \"ExitLeft\"", 0), 0u)
          << faults[1];
    }
  }
}

TEST_F(Reachability, APitOneTileTooWideIsRefused) {
  // The ground jump and the air jump at its top keep the player up 1.36 s: 10.9 units at
  // 8 units/s from the last footing to the first beyond.
  for (int width : {10, 11}) {
    SCOPED_TRACE(width);
    GameFixture::content = std::make_unique<host::Content>(registry);
    std::vector<std::string> faults = check(roomText(0, width, false));
    if (width == 10)
      EXPECT_TRUE(faults.empty()) << faults.front();
    else
      EXPECT_EQ(faults.size(), 2u);
  }
}

// A ground enemy falls from its spawn point: it must come down on solid ground, not on the
// spikes of a pit (a plank over them does not hold it: planks turn over).
TEST_F(Reachability, AGroundSpawnPointNeedsSolidFootingBelowIt) {
  std::string text = roomText(0, 4, false);
  // A plank over the pit's spikes, in row 12 of the drawing.
  size_t line = text.find("\"rows\"");
  for (int r = 0; r <= 12; ++r) line = text.find("\n    \"", line + 1);
  text.replace(line + 6 + 13, 6, "------");
  text.replace(text.rfind("\n]}"), std::string::npos, R"(,
  {"name": "EnemyInGround", "children": [
    {"name": "OnFloor", "position": [5.5, -15.4]},
    {"name": "OnThePlank", "position": [15.5, -11.4]}]}
]})");
  std::vector<std::string> faults = check(text);
  ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults.front());
  EXPECT_NE(faults[0].find("EnemyInGround/OnThePlank: a ground enemy placed here comes to rest on a hazard"),
            std::string::npos)
      << faults[0];
}

// A level's pickup falls from its "PickupPos" onto the footing below: it must come to rest
// where the player can take it. On top of a wall of 8 tiles it cannot be reached, unless
// ladders go up the wall.
TEST_F(Reachability, APickupSpotMustDropItsPickupWithinReach) {
  for (bool ladders : {true, false}) {
    SCOPED_TRACE(ladders ? "ladders" : "bare wall");
    GameFixture::content = std::make_unique<host::Content>(registry);
    std::string text = roomText(8, 0, ladders);
    text.replace(text.rfind("\n]}"), std::string::npos, ",\n  {\"name\": \"PickupPos\", \"position\": [16.5, -2]}\n]}");
    std::vector<std::string> faults = check(text);
    bool named = false;
    for (const std::string& f : faults) named = named || f.find("cannot reach pickup \"PickupPos\"") != std::string::npos;
    EXPECT_EQ(named, !ladders) << (faults.empty() ? "no fault" : faults.front());
    if (ladders) {
      EXPECT_TRUE(faults.empty()) << faults.front();
    }
  }
}

TEST_F(Reachability, EveryRoomOfTheGameCanBeCrossed) {
  host::ContentErrors found;
  checkReachability(realContent(), found);
  for (const std::string& m : found.messages()) ADD_FAILURE() << m;
}

}  // namespace
