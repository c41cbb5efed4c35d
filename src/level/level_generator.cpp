/*
 * Builds a level at start. One of two layout algorithms plans a grid of cells, makeRooms turns
 * each cell into a Room record, and GenerateMap instantiates a template for the cells with a type
 * and copies marker positions into their records. Neighbour links, the start room, the player's
 * placement and the pickups follow in that order, working on what the earlier steps left in
 * rndRooms, rondomStartRoom and pickupSpots. Rooms built later are stocked through stockLaterRoom,
 * which finds the generator by the shared handle "built".
 */
#include "level/level_generator.h"
#include "host/class_state.h"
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

// These four are static, so they do not belong to a single generator. Resetting them together
// keeps a cleared grid from standing beside a flag that still calls the level done.
const host::ClassState LevelGenerator::classReset_([] {
  isLevelGeneratorDone = false;
  everyRoomLive = false;
  rndRooms.clear();
  built = {};
});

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
  // BossRooms and ShopRooms are indexed by room type minus one, so their order matters: entry 0
  // serves type 1. The RoomNTemplate lists above hold alternatives for one type and may be in any
  // order.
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

// Types count from 1 and the table from 0, so type 3 reads all[2], Room3Template. A type outside
// 1..15 yields the empty list, which is static so that the returned reference stays valid after
// the call.
const std::vector<host::TemplateRef>& LevelGenerator::roomTemplates(int type) const {
  const std::vector<host::TemplateRef>* all[15] = {
      &Room1Template,  &Room2Template,  &Room3Template,  &Room4Template,  &Room5Template,
      &Room6Template,  &Room7Template,  &Room8Template,  &Room9Template,  &Room10Template,
      &Room11Template, &Room12Template, &Room13Template, &Room14Template, &Room15Template};
  static const std::vector<host::TemplateRef> none;
  return type >= 1 && type <= 15 ? *all[type - 1] : none;
}

namespace {

// The marker must sit directly under the root, just as GenerateMap looks only at a room's direct
// children. Its own children are the spawn points, so a marker without any does not call for an
// enemy list.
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
  // Collects the room types whose template lists the chosen algorithm needs; the loop further down
  // checks each of them.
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
    // The smallest grid decides: a minimum of 3 x 4 has 12 interior cells, so a minRoomCount of 13
    // is refused even if larger sizes could hold it. The two size tests skip this when a size has
    // already been refused.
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
    // Any other value makes onStart build nothing, so there are no lists to check.
    return;
  }
  // Null entries may be pooled here too; hasSpawnPoints answers false for them.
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
  // One room with filled markers is enough to require the matching enemy list. Without that list
  // GenerateMap would pass over the spawn points silently.
  bool ground = false, air = false;
  for (const host::TemplateDef* t : used) {
    ground = ground || hasSpawnPoints(t, "EnemyInGround");
    air = air || hasSpawnPoints(t, "EnemyInAir");
  }
  if (ground && EnemyInGround.empty()) e.fail("EnemyInGround", "rooms have ground spawn points but no enemy is listed");
  if (air && EnemyInAir.empty()) e.fail("EnemyInAir", "rooms have air spawn points but no enemy is listed");
}

void LevelGenerator::onStart() {
  // stockLaterRoom reaches this generator through the handle, so it is stored before the build
  // begins.
  built = handleAs<LevelGenerator>();
  if (algorithm == 1) MyAlgorithmGenerateLevel();
  if (algorithm == 2) PathStyleGenerateLevel();
}

void LevelGenerator::onFrame() {
  // Every room runs for the level's first moments, so what was placed in the air lands
  // before it waits; from then on only the player's neighbourhood is live.
  host::SceneObject* p = GameController::player.get();
  // builtAt is taken at the start of GenerateMap, so the settling time counts from there.
  const double sinceBuilt = object().world().time().gameTime - builtAt;
  // everyRoomLive turns the narrowing off altogether.
  if (p && isLevelGeneratorDone && !everyRoomLive && sinceBuilt >= kSettleSeconds) neighbourhood.update(Room::RoomCurrent().get(), p->position());
}

// Both handles become empty when the tag is not found, and PlacePlayer tests each one before using
// it.
void LevelGenerator::findPlayerAndCamera() {
  host::World& w = object().world();
  host::SceneObject* p = w.findWithTag("Player");
  GameController::player = p ? p->handle() : host::ObjectHandle();
  host::SceneObject* cam = w.findWithTag("CameraFollow");
  GameController::camFollow = cam ? cam->getHandle<CameraFollow>() : host::Handle<CameraFollow>();
}

// Every cell of the plan gets its record; the rooms built later hold their markers.
void LevelGenerator::makeRooms() {
  const Grid<LayoutCell>& plan = layout.cells;
  // Cells without a room get a record as well, so later loops can dereference any entry, and a
  // neighbour outside the layout's rooms is a Room of type 0.
  rndRooms = RoomGrid(plan.rows(), plan.cols());
  for (int i = 0; i < plan.rows(); ++i)
    for (int j = 0; j < plan.cols(); ++j) {
      const LayoutCell& cell = plan.at(i, j);
      auto r = std::make_shared<Room>();
      // Numbered row by row: with 5 columns, row 2 and column 3 give 2 * 5 + 3 = 13, which no
      // other cell of the grid shares.
      r->id = i * plan.cols() + j;
      r->Row = i;
      r->Col = j;
      r->Type(cell.type);
      r->Wall = cell.Wall;
      r->isBossRoom = cell.isBossRoom;
      r->isShopRoom = cell.isShopRoom;
      rndRooms.at(i, j) = std::move(r);
    }
  // An invalid start or end gives null, so its coordinates are never used as an index.
  startRoom = layout.start.valid() ? rndRooms.at(layout.start.row, layout.start.col) : nullptr;
  endRoom = layout.end.valid() ? rndRooms.at(layout.end.row, layout.end.col) : nullptr;
}

// ---- the walk ------------------------------------------------------------------------

void LevelGenerator::MyAlgorithmGenerateLevel() {
  // X counts rows and Y counts columns. The upper bound is excluded, so 4 and 6 draw an interior
  // of 4 or 5.
  LevelSizeX = Random::Range(minLevelSizeX, maxLevelSizeX);
  LevelSizeY = Random::Range(minLevelSizeY, maxLevelSizeY);
  host::Log::write(std::to_string(LevelSizeX));
  host::Log::write(std::to_string(LevelSizeY));
  findPlayerAndCamera();
  // Adds one border cell on each side: 4 interior rows become 6, and the interior is rows 1 to 4.
  // MyGenRoomNeighbor depends on the border when it reads the cells around a room without range
  // checks.
  LevelSizeX += 2;
  LevelSizeY += 2;
  layout = LevelLayout::walk(LevelSizeX, LevelSizeY, minRoomCount, maxRoomCount);
  roomCount = layout.roomCount;
  makeRooms();
  // Has to run before PlacePlayer, which reads the born and camera positions that the room markers
  // supply.
  GenerateMap();
  MyGenRoomNeighbor();
  GenRondomStartRoom();
  PlacePlayer();
  FillPickupSpots();
  MyPrintDebugRooms();
  // Set after everything is placed; until then onFrame leaves the neighbourhood alone.
  isLevelGeneratorDone = true;
}

void LevelGenerator::MyPrintDebugRooms() {
  host::Log::write(layout.wallText() + "可用房间数量：" + std::to_string(roomCount));
  host::Log::write(layout.walkTypeText());
  host::Log::write("---BossRoom---");
  host::Log::write(layout.bossText());
  host::Log::write("---ShopRoom---");
  host::Log::write(layout.shopText());
}

// Links only cells with a type, but the cell on the other side may have type 0. A neighbour that
// is not null is therefore no proof of a room there; its Type() has to be looked at.
void LevelGenerator::MyGenRoomNeighbor() {
  for (int i = 1; i < rndRooms.rows() - 1; ++i)
    for (int j = 1; j < rndRooms.cols() - 1; ++j) {
      Room& r = *rndRooms.at(i, j);
      if (r.Type() == 0) continue;
      r.RoomUp(rndRooms.at(i - 1, j));
      r.RoomDown(rndRooms.at(i + 1, j));
      r.RoomLeft(rndRooms.at(i, j - 1));
      r.RoomRight(rndRooms.at(i, j + 1));
    }
}

// roomList is rebuilt from the cells with a type, so the draw can never land on an empty cell.
// With no such cell the start room is null and PlacePlayer returns at once.
void LevelGenerator::GenRondomStartRoom() {
  roomList.clear();
  for (const auto& r : rndRooms)
    if (r->Type() != 0) roomList.push_back(r);
  rondomStartRoom = roomList.empty() ? nullptr : roomList[size_t(Random::Range(0, int(roomList.size())))];
  host::Log::write("总房间数量: " + std::to_string(roomList.size()));
  // PlacePlayer reads this back to mark the room as entered.
  Room::RoomCurrent(rondomStartRoom);
}

// ---- building ------------------------------------------------------------------------

void LevelGenerator::GenerateMap() {
  host::World& w = object().world();
  // The pitch is the distance between the origins of neighbouring rooms. An offset of 20 and a gap
  // of 4 give 24, so column 2 stands at x = 48.
  float pitchX = MoveOffsetX + RoomGapX;
  float pitchY = MoveOffsetY + RoomGapY;
  builtAt = w.time().gameTime;
  // Must precede the loop, which registers each room and enemy with the neighbourhood.
  neighbourhood.reset({{pitchX, pitchY}, {MoveOffsetX, MoveOffsetY}, rndRooms.rows(), rndRooms.cols()});
  for (int i = 0; i < rndRooms.rows(); ++i) {
    for (int j = 0; j < rndRooms.cols(); ++j) {
      Room& room = *rndRooms.at(i, j);
      if (room.Type() == 0) continue;
      // y is negated because row 0 is the top: with a pitch of 12, row 2 lies at y = -24.
      host::Vec3 pos{pitchX * float(j), -pitchY * float(i), 0};
      const host::TemplateDef* t = nullptr;
      // Type 0 was skipped above; here it would wrap round to a huge index.
      size_t index = size_t(room.Type() - 1);
      // The boss flag wins if both flags are set. Boss and shop rooms are fixed by their type and
      // take no random draw, while an ordinary room draws one of its type's templates.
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
      // Also gathers the room's "PickupPos" markers, which FillPickupSpots uses once all rooms
      // stand.
      stockRoom(*inst);
      // Markers are matched by name among the direct children only. A missing one leaves its field
      // in the record untouched, and of two with the same name the later one wins. The handles are
      // copied first because enemies are instantiated inside the loop, so the iteration does not
      // depend on the live list.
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
            // A share of 1 stops at the first test and takes no random draw. Below 1, a draw of
            // 0.3 fills the point at a share of 0.5 and skips it at 0.25; at 0 every draw skips.
            if (SpawnShare < 1 && Random::Range(0.0f, 1.0f) >= SpawnShare) continue;
            const host::TemplateDef* e = enemies[size_t(Random::Range(0, int(enemies.size())))].def;
            if (!e) continue;
            if (host::SceneObject* enemy = w.instantiate(*e, spawn->position())) {
              // Keyed by the record's address, which clearAroundStart looks up again through
              // rondomStartRoom.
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
  // A generator that belongs to another world must not put its lists into this room.
  if (g && &g->object().world() == &room.world()) {
    g->stockRoom(room);
    g->neighbourhood.addSideRoom(room);
  }
}

// Visits the room object and everything below it. An empty list in the generator leaves the
// object's own content in place, so each list is an optional override.
void LevelGenerator::stockRoom(host::SceneObject& room) {
  std::function<void(host::SceneObject&, bool)> walk = [&](host::SceneObject& o, bool top) {
    if (auto* chest = o.getComponent<TreasureBox>(); chest && !ChestRewards.empty()) chest->weaponTemplates = ChestRewards;
    // Only holders tagged "WoodenBarrel" get BarrelDrops; a RandomItemGen on anything else keeps
    // its own items.
    if (auto* drop = o.getComponent<RandomItemGen>(); drop && !BarrelDrops.empty() && o.tag() == "WoodenBarrel")
      drop->RandomItems = BarrelDrops;
    if (auto* shop = o.getComponent<GenGoodsList>(); shop && !ShopGoods.empty()) shop->shopItems = ShopGoods;
    for (const host::ObjectHandle& h : std::vector<host::ObjectHandle>(o.children()))
      if (host::SceneObject* c = h.get()) {
        // Counts only directly under the room, since the recursive calls pass false for top.
        if (top && c->name() == "PickupPos") pickupSpots.push_back(h);
        walk(*c, false);
      }
  };
  walk(room, true);
}

// Drawn once the level stands, so the spots take no draw from the rooms or the spawns.
void LevelGenerator::FillPickupSpots() {
  // Speed 0 makes dropReward leave the velocity alone, so the pickup is not thrown upwards. Each
  // spot gets its own draw from RoomPickups.
  for (const host::ObjectHandle& h : pickupSpots)
    if (host::SceneObject* spot = h.get(); spot && !RoomPickups.empty())
      dropReward(object().world(), RoomPickups, spot->position(), 0);
  // Emptied so that another call cannot fill the same spots twice.
  pickupSpots.clear();
}

void LevelGenerator::clearAroundStart(host::Vec3 born) {
  // The draws stay as they were, so a seed builds the same level; only the start room's
  // enemies near the player are taken away again.
  auto it = spawnedEnemies.find(rondomStartRoom.get());
  // No entry means that no enemy was spawned in the start room.
  if (it == spawnedEnemies.end()) return;
  // Squared lengths are compared, which spares a square root. The edge counts as near: with a
  // radius of 3, an enemy exactly 3 away gives 9 <= 9 and is removed.
  for (const host::ObjectHandle& h : it->second)
    if (host::SceneObject* e = h.get(); e && host::sqrMagnitude(e->position() - born) <= kSafeStartRadius * kSafeStartRadius)
      object().world().destroyImmediate(h);
}

// Needs the start room from GenRondomStartRoom and the marker positions from GenerateMap. Enemies
// near the spot are removed before the player is moved there, and a missing player or camera only
// skips its own part.
void LevelGenerator::PlacePlayer() {
  if (!rondomStartRoom) return;
  host::Vec3 born{rondomStartRoom->PlayerBornPos.x, rondomStartRoom->PlayerBornPos.y, 0};
  clearAroundStart(born);
  if (host::SceneObject* p = GameController::player.get()) {
    p->setPosition(born);
    if (auto* health = p->getComponent<PlayerHealth>()) health->GraceAtLevelStart();
  }
  if (CameraFollow* cf = GameController::camFollow.get()) {
    // Limits and position are set together, so the camera does not start with the bounds of
    // another place.
    cf->minPostion = rondomStartRoom->CamPosMin;
    cf->maxPostion = rondomStartRoom->CamPosMax;
    cf->object().setPosition(born);
  }
  RunStats::noteScene(object().world().sceneIndex());
  // The player is put into this room instead of walking in, so its entry is recorded and its flags
  // are set by hand.
  if (const auto& cur = Room::RoomCurrent()) {
    RunStats::noteRoomEntered(*cur);
    cur->isPlayerPassingRoom = true;
    cur->isPlayerInCurrentRoom = true;
  }
}

// ---- the path ------------------------------------------------------------------------

void LevelGenerator::PathStyleGenerateLevel() {
  findPlayerAndCamera();
  // The configured size grows by two before planning: 4 is passed to LevelLayout::path as 6.
  LevelSize += 2;
  layout = LevelLayout::path(LevelSize);
  roomsCount = layout.roomCount;
  makeRooms();
  PrintDebugRooms();
  // The rooms must stand before PlacePlayer reads their markers, and pickups are drawn last so
  // that they do not shift the draws for rooms, enemies and start.
  GenerateMap();
  GenRoomNeighbor();
  GenRondomStartRoom();
  PlacePlayer();
  FillPickupSpots();
}

void LevelGenerator::PrintDebugRooms() {
  host::Log::write(layout.pathTypeText() + "可用房间数量：" + std::to_string(roomsCount));
}

// Unlike MyGenRoomNeighbor, this also covers the first and last columns, where the side without a
// cell is linked as null. The first and last rows are still left out, which keeps i - 1 and i + 1
// inside the grid.
void LevelGenerator::GenRoomNeighbor() {
  const int n = rndRooms.cols();
  for (int i = 1; i <= rndRooms.rows() - 2; ++i)
    for (int j = 0; j < n; ++j) {
      Room& r = *rndRooms.at(i, j);
      if (r.Type() == 0) continue;
      r.RoomUp(rndRooms.at(i - 1, j));
      r.RoomDown(rndRooms.at(i + 1, j));
      r.RoomLeft(j > 0 ? rndRooms.at(i, j - 1) : nullptr);
      r.RoomRight(j < n - 1 ? rndRooms.at(i, j + 1) : nullptr);
    }
}
