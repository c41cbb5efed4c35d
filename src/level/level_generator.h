// Builds the level when its scene starts: has its plan made (LevelLayout: the room grid of
// a four-walker walk or a winding path, typed, with its boss and shop rooms), then makes a
// room record for every cell, builds every room from a template, spawns the enemies and
// puts the player and the camera into the start room.
#pragma once

#include <map>

#include <memory>
#include <vector>

#include "host/class_state.h"
#include "host/component.h"
#include "host/fields.h"
#include "level/grid.h"
#include "level/level_layout.h"
#include "level/live_neighbourhood.h"
#include "level/room.h"

using RoomGrid = Grid<std::shared_ptr<Room>>;

class LevelGenerator : public host::Component {
 public:
  GK_COMPONENT(LevelGenerator)

  host::ObjectRef PlayerTransform;  // tuning; not read
  int algorithm = 0;                // 1 the walk, 2 the path; anything else builds nothing
  int minRoomCount = 0, maxRoomCount = 0;  // inclusive bounds on the walk's room count
  int LevelSize = 0;                       // path: interior side length
  int minLevelSizeX = 0, maxLevelSizeX = 0;  // interior rows, upper bound excluded
  int minLevelSizeY = 0, maxLevelSizeY = 0;  // interior columns, upper bound excluded
  int LevelSizeX = 0, LevelSizeY = 0;        // drawn sizes; full grid lengths once the grid is made
  float MoveOffsetX = 0, MoveOffsetY = 0, RoomGapX = 0, RoomGapY = 0;  // world units
  std::vector<host::TemplateRef> Room1Template, Room2Template, Room3Template, Room4Template, Room5Template,
      Room6Template, Room7Template, Room8Template, Room9Template, Room10Template, Room11Template, Room12Template,
      Room13Template, Room14Template, Room15Template;
  std::vector<host::TemplateRef> EnemyInGround, EnemyInAir;
  std::vector<host::TemplateRef> BossRooms, ShopRooms;  // index = type - 1
  // This level's things to find. Where a list is set it replaces, in every room this level
  // builds, the rewards of the chests (TreasureBox), the barrels' drops (RandomItemGen on a
  // "WoodenBarrel"), the shop's goods (GenGoodsList); RoomPickups fills each "PickupPos"
  // marker of a room with one pickup drawn from it. Empty lists leave the rooms' own.
  std::vector<host::TemplateRef> ChestRewards, BarrelDrops, ShopGoods, RoomPickups;
  // Share of the spawn points that get an enemy, 0 to 1: each point is filled with this
  // chance (1 fills every one and draws nothing for it).
  float SpawnShare = 1;
  inline static bool isLevelGeneratorDone = false;
  // Every room stays live, however far from the player (a check that the rest of the game
  // runs as it did before rooms began to wait).
  inline static bool everyRoomLive = false;
  inline static RoomGrid rndRooms;
  int roomsCount = 0;
  std::shared_ptr<Room> startRoom, endRoom;
  std::shared_ptr<Room> rondomStartRoom;
  std::vector<std::shared_ptr<Room>> roomList;
  int roomCount = 0;

  // No enemy is left within this many units of where the player starts a level.
  static constexpr float kSafeStartRadius = 7;

  // The walk: its plan (LevelLayout::walk), then the building.
  void MyAlgorithmGenerateLevel();
  void MyGenRoomNeighbor();
  void MyPrintDebugRooms();
  // The path: its plan (LevelLayout::path), then the building.
  void PathStyleGenerateLevel();
  void GenRoomNeighbor();
  void PrintDebugRooms();
  // Building, for either plan: the rooms of rndRooms from their templates, the start room
  // drawn, the player placed.
  void GenerateMap();
  void GenRondomStartRoom();
  void PlacePlayer();

  const std::shared_ptr<Room>& GetStartRoom() const { return startRoom; }
  const std::shared_ptr<Room>& GetEndRoom() const { return endRoom; }

  // The template array for rooms of the given type (1..15).
  const std::vector<host::TemplateRef>& roomTemplates(int type) const;

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onFrame() override;

  // The largest interior the overview map can show.
  static constexpr int kMaxInterior = 9;

  // A room built after the level (a hidden room behind its door, a boss arena) holds this
  // level's chest, barrel and shop lists too.
  static void stockLaterRoom(host::SceneObject& room);

 private:
  inline static host::Handle<LevelGenerator> built;  // the generator of the current level
  static const host::ClassState classReset_;          // puts the class-wide state back
  // The enemies placed at each room's spawn points.
  std::map<const Room*, std::vector<host::ObjectHandle>> spawnedEnemies;
  LiveNeighbourhood neighbourhood;  // only the rooms around the player are live
  static constexpr double kSettleSeconds = 1.0;  // game time every room runs after the build
  double builtAt = 0;
  void clearAroundStart(host::Vec3 born);
  void stockRoom(host::SceneObject& room);
  void FillPickupSpots();
  std::vector<host::ObjectHandle> pickupSpots;  // the rooms' "PickupPos" markers, filled last
  void findPlayerAndCamera();
  LevelLayout layout;  // this level's plan
  // A room record for every cell of the plan, in rndRooms.
  void makeRooms();
};
