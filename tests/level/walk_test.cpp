// The walk generator: layout, typing, special rooms, building and placement.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "level/level_fixture.h"

namespace {

// Exercises the generator with algorithm 1 from layout to placed objects, and GenerateMap() on its
// own with grids filled by hand. The full builds seed the random stream or narrow the ranges until
// the layout is fixed, call build(), then read the static room grid, the log and the world. Grid,
// log and random stream are shared static state, so a test that compares two runs must reseed
// before each. In the grid, Wall is 1 on the border, 2 for a room and 0 for an unused inner cell.
class Walk : public LevelFixture {};

TEST_F(Walk, TheBareCrossDumpsAndTypesExactly) {
  addRoomSet();
  // The ranges leave no choice: sizes are drawn from 3 up to but not including 4, and the count is
  // 5 either way. The interior is therefore 3 by 3, and the border adds 2 to give the size of 5
  // expected below.
  addTemplate("gen.json", generator(R"("algorithm": 1, "minLevelSizeX": 3, "maxLevelSizeX": 4,
      "minLevelSizeY": 3, "maxLevelSizeY": 4, "minRoomCount": 5, "maxRoomCount": 5)"));
  finish();
  LevelGenerator& g = build("gen.json");
  EXPECT_EQ(g.LevelSizeX, 5);
  EXPECT_EQ(g.LevelSizeY, 5);
  EXPECT_EQ(g.roomCount, 5);
  std::vector<std::string> log(host::Log::lines().begin(), host::Log::lines().end());
  // Fatal on a mismatch, because the checks below index into the log.
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[0], "3");
  EXPECT_EQ(log[1], "3");
  EXPECT_EQ(log[2], "总房间数量: 5");
  EXPECT_EQ(log[3], "1 1 1 1 1 \n1 0 2 0 1 \n1 2 2 2 1 \n1 0 2 0 1 \n1 1 1 1 1 \n可用房间数量：5");
  EXPECT_EQ(log[4], "00 00 00 00 00 \n00 00 12 00 00 \n00 05 06 04 00 \n00 00 11 00 00 \n00 00 00 00 00 \n");
  EXPECT_EQ(log[5], "---BossRoom---");
  EXPECT_EQ(log[7], "---ShopRoom---");
  // Only the shape of this dump is checked, one line for each of the 5 grid rows.
  EXPECT_EQ(std::count(log[6].begin(), log[6].end(), '\n'), 5);
  EXPECT_EQ(at(2, 2).Type(), 6);
  EXPECT_EQ(at(2, 1).Type(), 5);
  EXPECT_EQ(at(2, 3).Type(), 4);
  EXPECT_EQ(at(1, 2).Type(), 12);
  EXPECT_EQ(at(3, 2).Type(), 11);
  // A top-row room links up to a border record of type 0.
  ASSERT_TRUE(at(1, 2).RoomUp());
  EXPECT_EQ(at(1, 2).RoomUp()->Type(), 0);
  EXPECT_EQ(at(1, 2).RoomUp()->Wall, 1);
}

// Checks every invariant of a built walk level.
void expectSoundLevel(const LevelGenerator& g, host::World& world, int seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  const RoomGrid& grid = LevelGenerator::rndRooms;
  int rows = grid.rows(), cols = grid.cols();
  // A fatal check leaves only this helper, not the calling test; the caller looks at HasFailure()
  // to stop its seed loop.
  ASSERT_EQ(rows, g.LevelSizeX);
  ASSERT_EQ(cols, g.LevelSizeY);
  EXPECT_GE(g.roomCount, g.minRoomCount);
  EXPECT_LE(g.roomCount, g.maxRoomCount);
  int rooms = 0, bosses = 0, shops = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const Room& room = *grid.at(r, c);
      ASSERT_EQ(room.Row, r);
      ASSERT_EQ(room.Col, c);
      bool border = r == 0 || c == 0 || r == rows - 1 || c == cols - 1;
      if (border) {
        EXPECT_EQ(room.Wall, 1);
        EXPECT_EQ(room.Type(), 0);
        continue;
      }
      if (room.Wall != 2) {
        EXPECT_EQ(room.Type(), 0);
        continue;
      }
      ++rooms;
      auto isRoom = [&](int rr, int cc) { return grid.at(rr, cc)->Wall == 2; };
      // A room's type must follow from which of its four neighbours are rooms. In the bare cross
      // the centre has all four and is a 6, while the left arm has only its right neighbour and is
      // a 5.
      EXPECT_EQ(room.Type(), typeOfExits(isRoom(r, c - 1), isRoom(r, c + 1), isRoom(r - 1, c), isRoom(r + 1, c)));
      EXPECT_EQ(room.RoomLeft().get(), grid.at(r, c - 1).get());
      EXPECT_EQ(room.RoomDown().get(), grid.at(r + 1, c).get());
      bosses += room.isBossRoom;
      shops += room.isShopRoom;
      EXPECT_FALSE(room.isBossRoom && room.isShopRoom);
    }
  EXPECT_EQ(rooms, g.roomCount);
  EXPECT_EQ(bosses, 1);
  EXPECT_EQ(shops, 1);
  EXPECT_EQ(int(g.roomList.size()), g.roomCount);
  // Connected: a flood from the centre reaches every room.
  std::set<std::pair<int, int>> seen{{rows / 2, cols / 2}};
  std::deque<std::pair<int, int>> todo{{rows / 2, cols / 2}};
  while (!todo.empty()) {
    auto [r, c] = todo.front();
    todo.pop_front();
    // A room is never on the border, so one step from it stays inside the grid. The insert reports
    // whether the cell is new, so each room is queued once and the loop ends.
    for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}})
      if (grid.at(r + dr, c + dc)->Wall == 2 && seen.insert({r + dr, c + dc}).second)
        todo.push_back({r + dr, c + dc});
  }
  EXPECT_EQ(int(seen.size()), g.roomCount);
  // Built: one instance per room, two ground and one air enemy per room, the player placed.
  int built = 0, enemies = 0;
  for (host::SceneObject* o : world.allObjects()) {
    if (!o->parentObject() && o->findChild("CamPosMin")) ++built;
    if (o->compareTag("Enemy")) ++enemies;
  }
  EXPECT_EQ(built, g.roomCount);
  // The start room's spawn points near the player are emptied again.
  EXPECT_LE(enemies, 3 * g.roomCount);
  // A room has three spawn points, so clearing the start room removes at most three enemies: 5
  // rooms give 12 to 15.
  EXPECT_GE(enemies, 3 * g.roomCount - 3);
  ASSERT_EQ(Room::RoomCurrent(), g.rondomStartRoom);
  EXPECT_TRUE(Room::RoomCurrent()->isPlayerInCurrentRoom);
  EXPECT_TRUE(Room::RoomCurrent()->isPlayerPassingRoom);
  host::Vec2 born = Room::RoomCurrent()->PlayerBornPos;
  EXPECT_EQ(GameController::player->position(), (host::Vec3{born.x, born.y, 0}));
  EXPECT_TRUE(LevelGenerator::isLevelGeneratorDone);
}

TEST_F(Walk, LevelsAreSoundOverManySeeds) {
  addRoomSet();
  addTemplate("small.json", generator(R"("algorithm": 1, "minLevelSizeX": 3, "maxLevelSizeX": 4,
      "minLevelSizeY": 3, "maxLevelSizeY": 4, "minRoomCount": 5, "maxRoomCount": 9)"));
  addTemplate("big.json", generator(R"("algorithm": 1, "minLevelSizeX": 3, "maxLevelSizeX": 10,
      "minLevelSizeY": 3, "maxLevelSizeY": 10, "minRoomCount": 7, "maxRoomCount": 20)"));
  finish();
  for (int seed = 0; seed < 150; ++seed) {
    host::Random::seed(uint64_t(seed));
    LevelGenerator& g = build(seed % 2 ? "big.json" : "small.json");
    expectSoundLevel(g, *world, seed);
    if (HasFailure()) break;
  }
}

TEST_F(Walk, SameSeedSameLevel) {
  addRoomSet();
  addTemplate("gen.json", generator(R"("algorithm": 1, "minLevelSizeX": 4, "maxLevelSizeX": 8,
      "minLevelSizeY": 4, "maxLevelSizeY": 8, "minRoomCount": 8, "maxRoomCount": 16)"));
  finish();
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    // Without clearing, the second log would still hold the first run's lines and the comparison
    // would fail.
    host::Log::clear();
    host::Random::seed(99);
    build("gen.json");
    std::vector<std::string> log(host::Log::lines().begin(), host::Log::lines().end());
    if (run == 0) {
      first = log;
    } else {
      EXPECT_EQ(log, first);
    }
  }
}

// The grid the generator builds is the plan the layout makes from the same draws: the
// sizes first, then the walk.
TEST_F(Walk, TheBuiltGridIsThePlanOfTheSameDraws) {
  addRoomSet();
  addTemplate("gen.json", generator(R"("algorithm": 1, "minLevelSizeX": 4, "maxLevelSizeX": 8,
      "minLevelSizeY": 4, "maxLevelSizeY": 8, "minRoomCount": 8, "maxRoomCount": 16)"));
  finish();
  for (uint64_t seed : {3u, 11u, 42u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    host::Random::seed(seed);
    LevelGenerator& g = build("gen.json");
    host::Random::seed(seed);
    // These two draws must come in the generator's order, rows before columns, or the walk would
    // start from a different point in the stream. Range(4, 8) gives 4 to 7, so with the border
    // each side is 6 to 9.
    const int rows = host::Random::Range(4, 8) + 2, cols = host::Random::Range(4, 8) + 2;
    // The bounds 8 and 16 repeat minRoomCount and maxRoomCount from gen.json and must change with
    // them.
    const LevelLayout plan = LevelLayout::walk(rows, cols, 8, 16);
    const RoomGrid& grid = LevelGenerator::rndRooms;
    ASSERT_EQ(grid.rows(), plan.cells.rows());
    ASSERT_EQ(grid.cols(), plan.cells.cols());
    EXPECT_EQ(g.roomCount, plan.roomCount);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const Room& room = *grid.at(r, c);
        const LayoutCell& cell = plan.cells.at(r, c);
        EXPECT_EQ(room.Type(), cell.type);
        EXPECT_EQ(room.Wall, cell.Wall);
        EXPECT_EQ(room.isBossRoom, cell.isBossRoom);
        EXPECT_EQ(room.isShopRoom, cell.isShopRoom);
      }
  }
}

TEST_F(Walk, BuildingPlacesRoomsByPitchAndPicksBossAndShopTemplatesWithoutDrawing) {
  addRoomSet();
  addTemplate("gen.json", generator(R"("algorithm": 0, "MoveOffsetX": 15, "RoomGapX": 5,
      "MoveOffsetY": 10, "RoomGapY": 2)"));
  finish();
  LevelGenerator& g = build("gen.json");
  // The grid is replaced after build(), so the GenerateMap() call below sees just the two rooms
  // typed here.
  blankGrid(4, 5);
  at(2, 3).Type(11);
  at(2, 3).isBossRoom = true;
  at(1, 1).Type(6);
  at(1, 1).isShopRoom = true;
  g.EnemyInGround.clear();  // no spawn draws either
  g.EnemyInAir.clear();
  host::Random::seed(5);
  g.GenerateMap();
  // Compares the next number after GenerateMap() with the first one after the same seed. Any draw
  // during the build would have moved the stream on, and the two would differ.
  int next = host::Random::Range(0, 1 << 30);
  host::Random::seed(5);
  EXPECT_EQ(host::Random::Range(0, 1 << 30), next) << "boss and shop rooms draw no random number";
  host::SceneObject* boss = world->findByName("Boss11");
  host::SceneObject* shop = world->findByName("Shop06");
  ASSERT_TRUE(boss && shop);
  // The pitch is offset plus gap: 15 + 5 = 20 across and 10 + 2 = 12 down. Column 3, row 2 lands
  // at (60, -24), and the template's ExitUp at (16, -3) becomes (76, -27).
  EXPECT_EQ(boss->position(), (host::Vec3{60, -24, 0}));
  EXPECT_EQ(shop->position(), (host::Vec3{20, -12, 0}));
  EXPECT_EQ(at(2, 3).ExitUp, (host::Vec3{76, -27, 0}));
  EXPECT_EQ(at(2, 3).PlayerBornPos, (host::Vec2{65, -40}));
}

TEST_F(Walk, OnlyDirectChildrenAreMarkersAndMissingOnesStayZero) {
  addTemplate("m/odd.json", R"({"name": "Odd", "children": [
      {"name": "Deco", "children": [{"name": "PlayerBornPos", "position": [9, 9]},
                                    {"name": "DoorEnter"},
                                    {"name": "EnemyInGround", "children": [{"name": "P", "position": [1, 1]}]}]},
      {"name": "EnemyInGround", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D", "position": [3, 0]}]},
      {"name": "ExitLeft", "position": [1, 2, 3]}]})");
  addTemplate("e/ground.json", R"({"name": "Walker", "tag": "Enemy"})");
  // Written out rather than made with generator(), which would add the room set's paths, offsets
  // and gaps. With none of those set, the room in cell (1, 1) stays at the origin and its markers
  // keep their local positions.
  addTemplate("gen.json", R"({"name": "Gen", "components": [{"type": "LevelGenerator",
      "Room4Template": ["m/odd.json"], "EnemyInGround": ["e/ground.json"]}]})");
  finish();
  LevelGenerator& g = build("gen.json");
  blankGrid(3, 3);
  at(1, 1).Type(4);
  g.GenerateMap();
  // The only PlayerBornPos sits under Deco, at (9, 9), so it must not be picked up; the nested
  // DoorEnter likewise must not make this a hidden room.
  EXPECT_EQ(at(1, 1).PlayerBornPos, (host::Vec2{0, 0}));
  EXPECT_FALSE(at(1, 1).isHideRoom);
  EXPECT_EQ(at(1, 1).CamPosMin, (host::Vec2{0, 0}));
  EXPECT_EQ(at(1, 1).ExitLeft, (host::Vec3{1, 2, 3}));
  auto enemies = world->findAllWithTag("Enemy");
  ASSERT_EQ(enemies.size(), 4u) << "four spawn points, four enemies; the nested one is ignored";
  // D is the last spawn point and the only one with a position, so this also checks that enemies
  // come in the order of the markers.
  EXPECT_EQ(enemies[3]->position(), (host::Vec3{3, 0, 0}));
}

}  // namespace
