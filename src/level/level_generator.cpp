#include "level/level_generator.h"
#include "run/run_stats.h"

#include <functional>
#include <string>

#include "host/content.h"
#include "host/log.h"
#include "host/random.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "items/gen_goods_list.h"
#include "items/random_item_gen.h"
#include "items/reward_drop.h"
#include "items/treasure_box.h"
#include "player/player_health.h"
#include "rooms/camera_follow.h"
#include "run/game_controller.h"

using host::Random;

void LevelGenerator::visitFields(host::FieldVisitor& v) {
  v.field("PlayerTransform", PlayerTransform);
  v.field("algorithm", algorithm).doc("1: a random walk over a grid, 2: a path of rooms");
  v.field("minRoomCount", minRoomCount);
  v.field("maxRoomCount", maxRoomCount);
  v.field("LevelSize", LevelSize);
  v.field("minLevelSizeX", minLevelSizeX);
  v.field("maxLevelSizeX", maxLevelSizeX);
  v.field("minLevelSizeY", minLevelSizeY);
  v.field("maxLevelSizeY", maxLevelSizeY);
  v.field("MoveOffsetX", MoveOffsetX);
  v.field("MoveOffsetY", MoveOffsetY);
  v.field("RoomGapX", RoomGapX);
  v.field("RoomGapY", RoomGapY);
  v.field("Room1Template", Room1Template);
  v.field("Room2Template", Room2Template);
  v.field("Room3Template", Room3Template);
  v.field("Room4Template", Room4Template);
  v.field("Room5Template", Room5Template);
  v.field("Room6Template", Room6Template);
  v.field("Room7Template", Room7Template);
  v.field("Room8Template", Room8Template);
  v.field("Room9Template", Room9Template);
  v.field("Room10Template", Room10Template);
  v.field("Room11Template", Room11Template);
  v.field("Room12Template", Room12Template);
  v.field("Room13Template", Room13Template);
  v.field("Room14Template", Room14Template);
  v.field("Room15Template", Room15Template);
  v.field("EnemyInGround", EnemyInGround);
  v.field("EnemyInAir", EnemyInAir);
  v.field("BossRooms", BossRooms);
  v.field("ShopRooms", ShopRooms);
  v.field("ChestRewards", ChestRewards);
  v.field("BarrelDrops", BarrelDrops);
  v.field("ShopGoods", ShopGoods);
  v.field("RoomPickups", RoomPickups);
  v.field("SpawnShare", SpawnShare).range(0, 1).doc("the share of spawn points filled");
  // LevelSizeX, LevelSizeY, roomsCount and roomCount are the build's own state, worked out
  // at start: they are not content, and a template that sets one is refused.
}

const std::vector<host::TemplateRef>& LevelGenerator::roomTemplates(int type) const {
  const std::vector<host::TemplateRef>* all[15] = {
      &Room1Template,  &Room2Template,  &Room3Template,  &Room4Template,  &Room5Template,
      &Room6Template,  &Room7Template,  &Room8Template,  &Room9Template,  &Room10Template,
      &Room11Template, &Room12Template, &Room13Template, &Room14Template, &Room15Template};
  static const std::vector<host::TemplateRef> none;
  return type >= 1 && type <= 15 ? *all[type - 1] : none;
}

namespace {

bool hasSpawnPoints(const host::TemplateDef* t, const char* marker) {
  if (!t) return false;
  for (const host::ObjectDef& c : t->root.children)
    if (c.name == marker && !c.children.empty()) return true;
  return false;
}

}  // namespace

// The walk's retry loop must be able to end and the cross must stay inside the border;
// tuning that breaks either is refused when the scene is loaded.
void LevelGenerator::validate(host::FieldErrors& e) const {
  std::vector<int> types;
  if (algorithm == 1) {
    if (minLevelSizeX < 3) e.fail("minLevelSizeX", "must be at least 3 (an interior of at least 3 x 3)");
    if (minLevelSizeY < 3) e.fail("minLevelSizeY", "must be at least 3 (an interior of at least 3 x 3)");
    if (maxLevelSizeX <= minLevelSizeX) e.fail("maxLevelSizeX", "must be above minLevelSizeX (the bound is excluded)");
    if (maxLevelSizeY <= minLevelSizeY) e.fail("maxLevelSizeY", "must be above minLevelSizeY (the bound is excluded)");
    if (maxLevelSizeX - 1 > kMaxInterior)
      e.fail("maxLevelSizeX", "interiors may have at most 9 rows (maxLevelSizeX at most 10)");
    if (maxLevelSizeY - 1 > kMaxInterior)
      e.fail("maxLevelSizeY", "interiors may have at most 9 columns (maxLevelSizeY at most 10)");
    if (minRoomCount < 1) e.fail("minRoomCount", "must be at least 1");
    if (maxRoomCount < 5) e.fail("maxRoomCount", "must be at least 5 (the walk always makes 5 rooms)");
    if (maxRoomCount < minRoomCount) e.fail("maxRoomCount", "must be at least minRoomCount");
    if (minLevelSizeX >= 3 && minLevelSizeY >= 3 && minRoomCount > minLevelSizeX * minLevelSizeY)
      e.fail("minRoomCount", "is more than the " + std::to_string(minLevelSizeX * minLevelSizeY) +
                                 " interior cells of the smallest grid; the layout could never be accepted");
    for (int t = 1; t <= 15; ++t) types.push_back(t);
    if (BossRooms.size() < 15) e.fail("BossRooms", "needs one template for each of the 15 room types");
    if (ShopRooms.size() < 15) e.fail("ShopRooms", "needs one template for each of the 15 room types");
  } else if (algorithm == 2) {
    if (LevelSize < 1) e.fail("LevelSize", "must be at least 1");
    if (LevelSize > kMaxInterior) e.fail("LevelSize", "must be at most 9");
    types = {1, 2, 3, 4, 5, 6};
  } else {
    return;
  }
  std::vector<const host::TemplateDef*> used;
  for (int t : types) {
    const auto& list = roomTemplates(t);
    if (list.empty()) e.fail("Room" + std::to_string(t) + "Template", "needs at least one template");
    for (const auto& r : list) used.push_back(r.def);
  }
  if (algorithm == 1) {
    for (const auto& r : BossRooms) used.push_back(r.def);
    for (const auto& r : ShopRooms) used.push_back(r.def);
  }
  bool ground = false, air = false;
  for (const host::TemplateDef* t : used) {
    ground = ground || hasSpawnPoints(t, "EnemyInGround");
    air = air || hasSpawnPoints(t, "EnemyInAir");
  }
  if (ground && EnemyInGround.empty()) e.fail("EnemyInGround", "rooms have ground spawn points but no enemy is listed");
  if (air && EnemyInAir.empty()) e.fail("EnemyInAir", "rooms have air spawn points but no enemy is listed");
}

void LevelGenerator::onStart() {
  built = handleAs<LevelGenerator>();
  if (algorithm == 1) MyAlgorithmGenerateLevel();
  if (algorithm == 2) PathStyleGenerateLevel();
}

void LevelGenerator::onFrame() {
  // Every room runs for the level's first moments, so what was placed in the air lands
  // before it waits; from then on only the player's neighbourhood is live.
  host::SceneObject* p = GameController::player.get();
  const double sinceBuilt = object().world().time().gameTime - builtAt;
  if (p && isLevelGeneratorDone && !everyRoomLive && sinceBuilt >= kSettleSeconds) neighbourhood.update(Room::RoomCurrent().get(), p->position());
}

void LevelGenerator::findPlayerAndCamera() {
  host::World& w = object().world();
  host::SceneObject* p = w.findWithTag("Player");
  GameController::player = p ? p->handle() : host::ObjectHandle();
  host::SceneObject* cam = w.findWithTag("CameraFollow");
  GameController::camFollow = cam ? cam->getHandle<CameraFollow>() : host::Handle<CameraFollow>();
}

void LevelGenerator::makeGrid(int rows, int cols) {
  rndRooms.assign(size_t(rows), std::vector<std::shared_ptr<Room>>(size_t(cols)));
}

// ---- the walk ------------------------------------------------------------------------

void LevelGenerator::MyAlgorithmGenerateLevel() {
  LevelSizeX = Random::Range(minLevelSizeX, maxLevelSizeX);
  LevelSizeY = Random::Range(minLevelSizeY, maxLevelSizeY);
  host::Log::write(std::to_string(LevelSizeX));
  host::Log::write(std::to_string(LevelSizeY));
  findPlayerAndCamera();
  LevelSizeX += 2;
  LevelSizeY += 2;
  makeGrid(LevelSizeX, LevelSizeY);
  while (roomCount < minRoomCount || roomCount > maxRoomCount) {
    MyInitializeRooms();
    MyGenerateRooms();
  }
  MyGenerateRoomType();
  GenRondomBossRoom();
  GenRondomShopRoom();
  GenerateMap();
  MyGenRoomNeighbor();
  GenRondomStartRoom();
  PlacePlayer();
  FillPickupSpots();
  MyPrintDebugRooms();
  isLevelGeneratorDone = true;
}

void LevelGenerator::MyInitializeRooms() {
  int rows = int(rndRooms.size());
  for (int i = 0; i < rows; ++i) {
    int cols = int(rndRooms[size_t(i)].size());
    for (int j = 0; j < cols; ++j) {
      auto r = std::make_shared<Room>();
      r->Row = i;
      r->Col = j;
      r->Type(0);
      r->Wall = 0;
      if (i == 0 || i == rows - 1 || j == 0 || j == cols - 1) r->Wall = 1;
      rndRooms[size_t(i)][size_t(j)] = std::move(r);
    }
  }
}

void LevelGenerator::MyGenerateRooms() {
  roomCount = 0;
  int rows = int(rndRooms.size());
  int cols = rows ? int(rndRooms[0].size()) : 0;
  int R = rows / 2, C = cols / 2;
  auto cell = [&](int r, int c) -> Room& { return *rndRooms[size_t(r)][size_t(c)]; };
  const int cross[5][2] = {{R, C}, {R, C - 1}, {R, C + 1}, {R - 1, C}, {R + 1, C}};
  for (const auto& rc : cross) {
    cell(rc[0], rc[1]).Wall = 2;
    ++roomCount;
  }
  struct Walker {
    int r, c;
    bool active;
  };
  Walker walkers[4] = {{R, C - 1, true}, {R, C + 1, true}, {R - 1, C, true}, {R + 1, C, true}};
  bool any = true;
  while (any) {
    any = false;
    for (Walker& w : walkers) {
      if (!w.active) continue;
      int dir = Random::Range(1, 5);
      int r = w.r, c = w.c;
      if (dir == 1) --c;
      else if (dir == 2) ++c;
      else if (dir == 3) --r;
      else ++r;
      Room& target = cell(r, c);
      if (target.Wall == 1 || target.Wall == 2) {
        w.active = false;
        continue;
      }
      target.Wall = 2;
      ++roomCount;
      w.r = r;
      w.c = c;
      any = true;
    }
  }
}

void LevelGenerator::MyPrintDebugRooms() {
  std::string wall, type, boss, shop;
  for (const auto& row : rndRooms) {
    for (size_t j = 0; j < row.size(); ++j) {
      const Room& r = *row[j];
      wall += std::to_string(r.Wall);
      wall += ' ';
      if (r.Type() <= 9) type += '0';
      type += std::to_string(r.Type());
      type += ' ';
      boss += r.isBossRoom ? "True " : "False ";
      shop += r.isShopRoom ? "True " : "False ";
      if (LevelSizeY != 0 && int(j + 1) % LevelSizeY == 0) {
        wall += "\n";
        type += "\n";
        boss += "\n";
        shop += "\n";
      }
    }
  }
  host::Log::write(wall + "可用房间数量：" + std::to_string(roomCount));
  host::Log::write(type);
  host::Log::write("---BossRoom---");
  host::Log::write(boss);
  host::Log::write("---ShopRoom---");
  host::Log::write(shop);
}

// ---- typing and special rooms --------------------------------------------------------

void LevelGenerator::MyGenerateRoomType() {
  int rows = int(rndRooms.size());
  for (int i = 1; i < rows - 1; ++i) {
    int cols = int(rndRooms[size_t(i)].size());
    for (int j = 1; j < cols - 1; ++j) {
      Room& r = *rndRooms[size_t(i)][size_t(j)];
      if (r.Wall != 2) continue;
      bool left = rndRooms[size_t(i)][size_t(j - 1)]->Wall == 2;
      bool right = rndRooms[size_t(i)][size_t(j + 1)]->Wall == 2;
      bool up = rndRooms[size_t(i - 1)][size_t(j)]->Wall == 2;
      bool down = rndRooms[size_t(i + 1)][size_t(j)]->Wall == 2;
      r.Type(typeOfExits(left, right, up, down));
    }
  }
}

void LevelGenerator::GenRondomBossRoom() {
  int rows = int(rndRooms.size()), cols = rows ? int(rndRooms[0].size()) : 0;
  while (true) {
    int r = Random::Range(0, rows);
    int c = Random::Range(0, cols);
    Room& room = *rndRooms[size_t(r)][size_t(c)];
    if (room.Type() != 0) {
      room.isBossRoom = true;
      return;
    }
  }
}

void LevelGenerator::GenRondomShopRoom() {
  int rows = int(rndRooms.size()), cols = rows ? int(rndRooms[0].size()) : 0;
  while (true) {
    int r = Random::Range(0, rows);
    int c = Random::Range(0, cols);
    Room& room = *rndRooms[size_t(r)][size_t(c)];
    if (room.Type() != 0 && !room.isBossRoom) {
      room.isShopRoom = true;
      return;
    }
  }
}

void LevelGenerator::MyGenRoomNeighbor() {
  int rows = int(rndRooms.size());
  for (int i = 1; i < rows - 1; ++i) {
    int cols = int(rndRooms[size_t(i)].size());
    for (int j = 1; j < cols - 1; ++j) {
      Room& r = *rndRooms[size_t(i)][size_t(j)];
      if (r.Type() == 0) continue;
      r.RoomUp(rndRooms[size_t(i - 1)][size_t(j)]);
      r.RoomDown(rndRooms[size_t(i + 1)][size_t(j)]);
      r.RoomLeft(rndRooms[size_t(i)][size_t(j - 1)]);
      r.RoomRight(rndRooms[size_t(i)][size_t(j + 1)]);
    }
  }
}

void LevelGenerator::GenRondomStartRoom() {
  roomList.clear();
  for (const auto& row : rndRooms)
    for (const auto& r : row)
      if (r->Type() != 0) roomList.push_back(r);
  rondomStartRoom = roomList.empty() ? nullptr : roomList[size_t(Random::Range(0, int(roomList.size())))];
  host::Log::write("总房间数量: " + std::to_string(roomList.size()));
  Room::RoomCurrent(rondomStartRoom);
}

// ---- building ------------------------------------------------------------------------

void LevelGenerator::GenerateMap() {
  host::World& w = object().world();
  float pitchX = MoveOffsetX + RoomGapX;
  float pitchY = MoveOffsetY + RoomGapY;
  builtAt = w.time().gameTime;
  neighbourhood.reset({{pitchX, pitchY}, {MoveOffsetX, MoveOffsetY}, int(rndRooms.size()),
                       rndRooms.empty() ? 0 : int(rndRooms[0].size())});
  for (size_t i = 0; i < rndRooms.size(); ++i) {
    for (size_t j = 0; j < rndRooms[i].size(); ++j) {
      Room& room = *rndRooms[i][j];
      if (room.Type() == 0) continue;
      host::Vec3 pos{pitchX * float(j), -pitchY * float(i), 0};
      const host::TemplateDef* t = nullptr;
      size_t index = size_t(room.Type() - 1);
      if (room.isBossRoom) {
        t = index < BossRooms.size() ? BossRooms[index].def : nullptr;
      } else if (room.isShopRoom) {
        t = index < ShopRooms.size() ? ShopRooms[index].def : nullptr;
      } else {
        const auto& list = roomTemplates(room.Type());
        if (!list.empty()) t = list[size_t(Random::Range(0, int(list.size())))].def;
      }
      if (!t) continue;  // refused when the content is loaded; never reached with checked content
      host::SceneObject* inst = w.instantiate(*t, pos);
      if (!inst) continue;
      neighbourhood.addRoom(room, inst->handle());
      stockRoom(*inst);
      for (const host::ObjectHandle& ch : std::vector<host::ObjectHandle>(inst->children())) {
        host::SceneObject* c = ch.get();
        if (!c) continue;
        const std::string& n = c->name();
        host::Vec3 p = c->position();
        if (n == "ExitUp") room.ExitUp = p;
        else if (n == "ExitDown") room.ExitDown = p;
        else if (n == "ExitLeft") room.ExitLeft = p;
        else if (n == "ExitRight") room.ExitRight = p;
        else if (n == "CamPosMin") room.CamPosMin = p.xy();
        else if (n == "CamPosMax") room.CamPosMax = p.xy();
        else if (n == "CamPosLeft") room.CamPosLeft = p.xy();
        else if (n == "CamPosRight") room.CamPosRight = p.xy();
        else if (n == "CamPosUp") room.CamPosUp = p.xy();
        else if (n == "CamPosDown") room.CamPosDown = p.xy();
        else if (n == "HideRoomBackCamPos") room.HideRoomBackCamPos = p.xy();
        else if (n == "DoorEnter") room.isHideRoom = true;
        else if (n == "PlayerBornPos") room.PlayerBornPos = p.xy();
        else if (n == "EnemyInGround" || n == "EnemyInAir") {
          const auto& enemies = n == "EnemyInGround" ? EnemyInGround : EnemyInAir;
          for (const host::ObjectHandle& sp : std::vector<host::ObjectHandle>(c->children())) {
            host::SceneObject* spawn = sp.get();
            if (!spawn || enemies.empty()) continue;
            if (SpawnShare < 1 && Random::Range(0.0f, 1.0f) >= SpawnShare) continue;
            const host::TemplateDef* e = enemies[size_t(Random::Range(0, int(enemies.size())))].def;
            if (!e) continue;
            if (host::SceneObject* enemy = w.instantiate(*e, spawn->position())) {
              spawnedEnemies[&room].push_back(enemy->handle());
              neighbourhood.addEnemy(enemy->handle());
            }
          }
        }
      }
    }
  }
}

// The rooms are shared by every level; what they hold to find is this level's. Chests,
// barrels and the shop are only stocked when they start (the next frame), so their lists
// can still be swapped here.
void LevelGenerator::stockLaterRoom(host::SceneObject& room) {
  LevelGenerator* g = built.get();
  if (g && &g->object().world() == &room.world()) {
    g->stockRoom(room);
    g->neighbourhood.addSideRoom(room);
  }
}

void LevelGenerator::stockRoom(host::SceneObject& room) {
  std::function<void(host::SceneObject&, bool)> walk = [&](host::SceneObject& o, bool top) {
    if (auto* chest = o.getComponent<TreasureBox>(); chest && !ChestRewards.empty()) chest->weaponTemplates = ChestRewards;
    if (auto* drop = o.getComponent<RandomItemGen>(); drop && !BarrelDrops.empty() && o.tag() == "WoodenBarrel")
      drop->RandomItems = BarrelDrops;
    if (auto* shop = o.getComponent<GenGoodsList>(); shop && !ShopGoods.empty()) shop->shopItems = ShopGoods;
    for (const host::ObjectHandle& h : std::vector<host::ObjectHandle>(o.children()))
      if (host::SceneObject* c = h.get()) {
        if (top && c->name() == "PickupPos") pickupSpots.push_back(h);
        walk(*c, false);
      }
  };
  walk(room, true);
}

// Drawn once the level stands, so the spots take no draw from the rooms or the spawns.
void LevelGenerator::FillPickupSpots() {
  for (const host::ObjectHandle& h : pickupSpots)
    if (host::SceneObject* spot = h.get(); spot && !RoomPickups.empty())
      dropReward(object().world(), RoomPickups, spot->position(), 0);
  pickupSpots.clear();
}

void LevelGenerator::clearAroundStart(host::Vec3 born) {
  // The draws stay as they were, so a seed builds the same level; only the start room's
  // enemies near the player are taken away again.
  auto it = spawnedEnemies.find(rondomStartRoom.get());
  if (it == spawnedEnemies.end()) return;
  for (const host::ObjectHandle& h : it->second)
    if (host::SceneObject* e = h.get(); e && host::sqrMagnitude(e->position() - born) <= kSafeStartRadius * kSafeStartRadius)
      object().world().destroyImmediate(h);
}

void LevelGenerator::PlacePlayer() {
  if (!rondomStartRoom) return;
  host::Vec3 born{rondomStartRoom->PlayerBornPos.x, rondomStartRoom->PlayerBornPos.y, 0};
  clearAroundStart(born);
  if (host::SceneObject* p = GameController::player.get()) {
    p->setPosition(born);
    if (auto* health = p->getComponent<PlayerHealth>()) health->GraceAtLevelStart();
  }
  if (CameraFollow* cf = GameController::camFollow.get()) {
    cf->minPostion = rondomStartRoom->CamPosMin;
    cf->maxPostion = rondomStartRoom->CamPosMax;
    cf->object().setPosition(born);
  }
  RunStats::noteScene(object().world().sceneIndex());
  if (const auto& cur = Room::RoomCurrent()) {
    RunStats::noteRoomEntered(*cur);
    cur->isPlayerPassingRoom = true;
    cur->isPlayerInCurrentRoom = true;
  }
}

// ---- the path ------------------------------------------------------------------------

void LevelGenerator::PathStyleGenerateLevel() {
  findPlayerAndCamera();
  LevelSize += 2;
  makeGrid(LevelSize, LevelSize);
  InitializeRooms();
  GenerateRoomsType();
  AdjustRooms();
  CloseRooms();
  CalcRoomsCount();
  PrintDebugRooms();
  GenerateMap();
  GenRoomNeighbor();
  GenRondomStartRoom();
  PlacePlayer();
  FillPickupSpots();
}

void LevelGenerator::InitializeRooms() {
  int n = LevelSize;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      auto r = std::make_shared<Room>();
      r->id = i * n + j;
      r->Row = i;
      r->Col = j;
      rndRooms[size_t(i)][size_t(j)] = std::move(r);
    }
}

void LevelGenerator::GenerateRoomsType() {
  int n = LevelSize;
  auto cell = [&](int r, int c) -> Room& { return *rndRooms[size_t(r)][size_t(c)]; };
  int col = Random::Range(1, n - 1);
  int row = 1;
  cell(row, col).Type(1);
  startRoom = rndRooms[size_t(row)][size_t(col)];
  if (n - 1 < 2) return;
  do {
    int r = Random::Range(0, 5);
    int move = 0;  // -1 left, +1 right, 0 drop
    if (r == 0 || r == 1) {
      if (col >= 2) move = -1;
      else if (col < n - 2) move = 1;
    } else if (r == 3 || r == 4) {
      if (col < n - 2) move = 1;
      else if (col >= 2) move = -1;
    }
    if (move != 0) {
      if (cell(row, col + move).Type() == 0) col += move;
      cell(row, col).Type(1);
    } else {
      if (row + 1 < n - 1) {
        cell(row, col).Type(2);
        cell(row + 1, col).Type(3);
        ++row;
      } else {
        endRoom = rndRooms[size_t(row)][size_t(col)];
        break;
      }
    }
  } while (row < n - 1);
}

void LevelGenerator::AdjustRooms() {
  int n = LevelSize;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      Room& r = *rndRooms[size_t(i)][size_t(j)];
      if (i == 0) continue;  // no cell above the top row
      const Room& above = *rndRooms[size_t(i - 1)][size_t(j)];
      if (r.Type() == 2 && above.Type() == 2) r.Type(6);
      if (r.Type() == 2 && above.Type() == 6) r.Type(6);
    }
}

void LevelGenerator::CloseRooms() {
  int n = LevelSize;
  auto onPath = [](int t) { return t == 1 || t == 2 || t == 3 || t == 6; };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      Room& r = *rndRooms[size_t(i)][size_t(j)];
      if (j < n - 1 && r.Type() == 0 && onPath(rndRooms[size_t(i)][size_t(j + 1)]->Type())) r.Type(5);
      if (j >= 2 && r.Type() == 0 && onPath(rndRooms[size_t(i)][size_t(j - 1)]->Type())) r.Type(4);
    }
}

void LevelGenerator::CalcRoomsCount() {
  for (const auto& row : rndRooms)
    for (const auto& r : row)
      if (r->Type() > 0) ++roomsCount;
}

void LevelGenerator::PrintDebugRooms() {
  std::string text;
  for (const auto& row : rndRooms)
    for (size_t j = 0; j < row.size(); ++j) {
      text += std::to_string(row[j]->Type());
      text += ' ';
      if (LevelSize != 0 && int(j + 1) % LevelSize == 0) text += "\n";
    }
  host::Log::write(text + "可用房间数量：" + std::to_string(roomsCount));
}

void LevelGenerator::GenRoomNeighbor() {
  int n = LevelSize;
  for (int i = 1; i <= n - 2; ++i)
    for (int j = 0; j < n; ++j) {
      Room& r = *rndRooms[size_t(i)][size_t(j)];
      if (r.Type() == 0) continue;
      r.RoomUp(rndRooms[size_t(i - 1)][size_t(j)]);
      r.RoomDown(rndRooms[size_t(i + 1)][size_t(j)]);
      r.RoomLeft(j > 0 ? rndRooms[size_t(i)][size_t(j - 1)] : nullptr);
      r.RoomRight(j < n - 1 ? rndRooms[size_t(i)][size_t(j + 1)] : nullptr);
    }
}
