// The overview map on a real level: which cells show, their symbols and brightness as the
// player moves from room to room, and the map action.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/collider.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "level/room.h"
#include "rooms/overview_map.h"
#include "rooms/room_exit.h"
#include "support/held.h"
#include "support/real_level.h"

namespace {

// Checks the overview map against the room grid of a generated level. The tests move the player by
// touching exits, run a frame so the map can refresh, then compare cell images with the flags of
// the rooms. The expected picture is worked out afresh from the grid in expectMapMatchesGrid,
// which most tests end with or repeat after each move. The two numbers are the alpha of a shown
// cell: dim for rooms he is not in, bright for the one he is in.
constexpr float kDim = 0.4f, kBright = 0.8f;

class OverviewMapTest : public RealLevel {
 protected:
  // The level and seed are fixed, so the layout is the same on each run. The map stays null if the
  // level has none, which the first test asserts against.
  OverviewMapTest() {
    load(4, 4);
    for (OverviewMap* m : all<OverviewMap>()) map = m;
  }
  // Walks through the first exit of the current room found in this order; false when none.
  bool walk(std::initializer_list<const char*> order) {
    for (const char* name : order)
      if (host::SceneObject* exit = exitOfCurrentRoom(name)) {
        // Sends the player's body collider into the exit directly, without steering him there, so
        // a walk needs no frames of movement.
        touch<host::CapsuleCollider>(exit);
        return true;
      }
    return false;
  }

  // Grid coordinates count the border, the image table does not: room (1, 1) is image [0][0].
  host::UiImage* cell(int row, int col) { return map->_roomImages[row - 1][col - 1].get(); }
  // The order of the conditions is the rule: shop wins over boss, boss over hide, and a room with
  // no flag is normal.
  static std::string kindSprite(const Room& r) {
    return r.isShopRoom ? "map/shop" : r.isBossRoom ? "map/boss" : r.isHideRoom ? "map/hide" : "map/normal";
  }
  // A neighbour may be a null pointer or a cell of type 0; neither counts as a room.
  static bool isRoom(const std::shared_ptr<Room>& r) { return r && r->Type() != 0; }

  // Every cell against the grid: visited rooms with their kind, their unvisited room
  // neighbours with the next-room symbol, the current room bright, nothing else shown.
  void expectMapMatchesGrid() {
    const RoomGrid& grid = LevelGenerator::rndRooms;
    // The outermost ring of the grid has no images, so with 11 rows the loop covers 1 to 9.
    for (int row = 1; row + 1 < grid.rows(); ++row)
      for (int col = 1; col + 1 < grid.cols(); ++col) {
        const Room& r = *grid.at(row, col);
        const bool visited = r.Type() != 0 && r.isPlayerPassingRoom;
        bool nextToVisited = false;
        for (const auto& n : {r.RoomUp(), r.RoomDown(), r.RoomLeft(), r.RoomRight()})
          nextToVisited |= isRoom(n) && n->isPlayerPassingRoom;
        host::UiImage* img = cell(row, col);
        SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(col));
        ASSERT_NE(img, nullptr);
        // An unvisited room shows only while a room beside it has been visited. An empty cell
        // stays hidden whatever lies next to it.
        const bool shown = visited || (r.Type() != 0 && nextToVisited);
        EXPECT_EQ(img->enabled(), shown);
        // The sprite and colour of a hidden cell may hold anything, so they are not compared.
        if (!shown) continue;
        EXPECT_EQ(img->sprite, visited ? kindSprite(r) : "map/next");
        EXPECT_EQ(img->colorValue(), (host::Color{1, 1, 1, r.isPlayerInCurrentRoom ? kBright : kDim}));
        if (r.isPlayerInCurrentRoom) expectMarkerOn(*img);
      }
  }
  // The marker frames the cell: centred on it, a little larger.
  void expectMarkerOn(const host::UiImage& img) {
    host::SceneObject* marker = map->currentMarker.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeSelf());
    const host::UiRect* m = marker->getComponent<host::UiRect>();
    const host::UiRect* c = img.object().getComponent<host::UiRect>();
    EXPECT_GT(m->sizeDelta.x, c->sizeDelta.x);
    // Both rects are measured from their top left corner, so the centre is x plus half the width
    // and y minus half the height. For example, a cell 20 wide at x = 40 has its centre at 50, and
    // a marker 24 wide must then sit at x = 38.
    EXPECT_FLOAT_EQ(m->anchoredPosition.x + m->sizeDelta.x / 2, c->anchoredPosition.x + c->sizeDelta.x / 2);
    EXPECT_FLOAT_EQ(m->anchoredPosition.y - m->sizeDelta.y / 2, c->anchoredPosition.y - c->sizeDelta.y / 2);
  }

  Held<OverviewMap> map;
};

TEST_F(OverviewMapTest, AtStartOnlyTheStartRoomAndItsNeighboursShow) {
  ASSERT_NE(map, nullptr);
  const auto& start = Room::RoomCurrent();
  ASSERT_TRUE(start);
  EXPECT_EQ(cell(start->Row, start->Col)->colorValue(), (host::Color{1, 1, 1, kBright}));
  int shown = 0;
  // Adds up the enabled flags, each worth 0 or 1, over the whole table.
  for (const auto& row : map->_roomImages)
    for (const auto& img : row) shown += img->enabled();
  int neighbours = 0;
  for (const auto& n : {start->RoomUp(), start->RoomDown(), start->RoomLeft(), start->RoomRight()})
    neighbours += isRoom(n);
  EXPECT_EQ(shown, 1 + neighbours);
  expectMapMatchesGrid();
}

TEST_F(OverviewMapTest, MovingDimsTheOldRoomAndBrightensTheNew) {
  for (int step = 0; step < 12; ++step) {
    std::shared_ptr<Room> from = Room::RoomCurrent();
    // Steps 2, 5, 8 and 11 try the exits in another order, so the route is not ruled by one fixed
    // preference.
    const bool odd = step % 3 == 2;
    ASSERT_TRUE(odd ? walk({"ExitUp", "ExitDown", "ExitLeft", "ExitRight"})
                    : walk({"ExitRight", "ExitDown", "ExitLeft", "ExitUp"}));
    // The room changes at the touch, but the cells are only checked after a frame in which the map
    // can redraw.
    runFrames(1);
    std::shared_ptr<Room> to = Room::RoomCurrent();
    ASSERT_NE(from, to);
    EXPECT_EQ(cell(from->Row, from->Col)->colorValue(), (host::Color{1, 1, 1, kDim}));
    EXPECT_EQ(cell(from->Row, from->Col)->sprite, kindSprite(*from));
    EXPECT_EQ(cell(to->Row, to->Col)->colorValue(), (host::Color{1, 1, 1, kBright}));
    expectMapMatchesGrid();
  }
}

TEST_F(OverviewMapTest, KindSymbolsGoShopThenBossThenHide) {
  struct Case {
    bool shop, boss, hide;
    const char* sprite;
  } cases[] = {
      {true, true, true, "map/shop"}, {false, true, true, "map/boss"}, {true, false, true, "map/shop"},
      {false, false, true, "map/hide"}, {false, false, false, "map/normal"},
  };
  // The flags are changed on the live room and no move follows, so the refresh must read them anew
  // each time.
  Room& start = *Room::RoomCurrent();
  for (const Case& c : cases) {
    start.isShopRoom = c.shop;
    start.isBossRoom = c.boss;
    start.isHideRoom = c.hide;
    runFrames(1);
    EXPECT_EQ(cell(start.Row, start.Col)->sprite, c.sprite) << c.shop << c.boss << c.hide;
  }
}

TEST_F(OverviewMapTest, NoRefreshUntilTheLevelIsDone) {
  // Room changes still happen while this is false; only the map holds back. The old cell therefore
  // stays bright and the new one keeps the symbol of an unvisited neighbour until the flag is set
  // again.
  LevelGenerator::isLevelGeneratorDone = false;
  std::shared_ptr<Room> from = Room::RoomCurrent();
  ASSERT_TRUE(walk({"ExitRight", "ExitLeft", "ExitUp", "ExitDown"}));
  std::shared_ptr<Room> to = Room::RoomCurrent();
  runFrames(2);
  EXPECT_EQ(cell(from->Row, from->Col)->colorValue(), (host::Color{1, 1, 1, kBright}));
  EXPECT_EQ(cell(to->Row, to->Col)->sprite, "map/next");
  LevelGenerator::isLevelGeneratorDone = true;
  runFrames(1);
  expectMapMatchesGrid();
}

TEST_F(OverviewMapTest, AFullNineByNineInteriorFillsEveryCell) {
  // 11 by 11 with the border gives a 9 by 9 interior, one room for each image. The border cells
  // are filled too, so every interior room has four neighbours.
  RoomGrid grid(11, 11);
  for (auto& r : grid) {
    r = std::make_shared<Room>();
    r->Type(6);
    r->isPlayerPassingRoom = true;
  }
  LevelGenerator::rndRooms = grid;
  // Called directly, so the replaced grid is drawn without waiting for a frame.
  map->CalcMap();
  for (const auto& row : map->_roomImages)
    for (const auto& img : row) {
      EXPECT_TRUE(img->enabled());
      EXPECT_EQ(img->sprite, "map/normal");
    }
}

TEST_F(OverviewMapTest, TheMapKeyTogglesThePanelUnlessInputIsOff) {
  host::SceneObject* panel = map->overviewMapUI.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(map->isMapOpen);
  EXPECT_FALSE(panel->activeSelf());
  // The release gets its own frame, so that the second tap is seen as a new press.
  auto tap = [&] {
    world->input().press("<Keyboard>/tab");
    runFrames(1);
    world->input().release("<Keyboard>/tab");
    runFrames(1);
  };
  host::Log::clear();
  tap();
  EXPECT_TRUE(map->isMapOpen);
  EXPECT_TRUE(panel->activeSelf());
  tap();
  EXPECT_FALSE(map->isMapOpen);
  EXPECT_FALSE(panel->activeSelf());
  const auto& lines = host::Log::lines();
  std::vector<std::string> mapLines;
  // Other code may write to the log as well, so only the two lines for opening and closing the map
  // are kept, in their order.
  for (const auto& l : lines)
    if (l == "打开地图" || l == "关闭地图") mapLines.push_back(l);
  EXPECT_EQ(mapLines, (std::vector<std::string>{"打开地图", "关闭地图"}));

  GameController::isInputEnabled = false;
  tap();
  EXPECT_FALSE(map->isMapOpen);
  // The switch must also hold when the action is called directly and not through the key.
  map->LookMap();
  EXPECT_FALSE(map->isMapOpen);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
