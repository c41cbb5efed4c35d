// One run of the game's own content, played through its input in one World: start from the
// menu through the loading screen, look at the map, use a hidden-room door and come back,
// take the boss door and the arena's exit into the next level with the run record's values,
// then die and replay from the dead panel.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/shield_image.h"
#include "combat/weapon_attack.h"
#include "combat/weapon_image.h"
#include "host/collider.h"
#include "host/random.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_text.h"
#include "hud/bomb_ui.h"
#include "hud/coin_ui.h"
#include "hud/health_bar.h"
#include "hud/key_ui.h"
#include "hud/boss_health_bar.h"
#include "enemies/boss_health.h"
#include "enemies/boss_nameplate.h"
#include "enemies/enemy.h"
#include "enemies/slime_princess.h"
#include "host/ui/ui_image.h"
#include "run/run_stats.h"
#include "items/item_images.h"
#include "level/room.h"
#include "menus/main_menu.h"
#include "player/player_health.h"
#include "rooms/camera_follow.h"
#include "rooms/door_back.h"
#include "rooms/door_enter.h"
#include "rooms/door_enter_boss.h"
#include "rooms/overview_map.h"
#include "run/game_controller.h"
#include "run/global_control.h"
#include "run/player_enter.h"
#include "run/to_next_level.h"
#include "support/game_fixture.h"

namespace {

// Plays whole runs of the game's content headless, driving it with simulated key presses and by
// placing the player's body, then checks scene, HUD and run record after each step. The fixture
// owns one World, and its helpers advance frames, find components and walk the room grid. A test
// has to call startFromMenu first, because the World is null until then. Much of the state lives
// in statics such as GameController, the HUD counters and RunStats, so it is reset around each
// World. Later steps build on earlier ones, so their order matters.
constexpr const char* kUseKey = "<Keyboard>/i";
constexpr const char* kMapKey = "<Keyboard>/tab";
constexpr const char* kSubmit = "<Keyboard>/enter";
constexpr float kNear = 0.3f;  // world units a standing player may settle by in a few frames

class Playthrough : public ::testing::Test {
 protected:
  Playthrough() { resetClassWideState(); }
  // The World goes first, so whatever its objects write to the statics while being torn down is
  // wiped by the reset that follows.
  ~Playthrough() override {
    world.reset();
    resetClassWideState();
  }

  // The runner is a temporary made anew for each call; all progress is kept in the World, so
  // runFrames(1) ten times continues where the last call stopped.
  void runFrames(uint64_t n) { host::HeadlessRunner(*world, nullptr).runFrames(n); }
  // Runs frames until the condition holds, at most `limit`; true when it held.
  template <class F>
  bool runUntil(F done, int limit) {
    // The condition is tested before each frame, so one that already holds costs no frame. On
    // success it is evaluated twice, once here and once in the return, so it must have no side
    // effects.
    for (int i = 0; i < limit && !done(); ++i) runFrames(1);
    return done();
  }
  // One frame with the key down and one with it up, so a second press of the same key arrives as a
  // new one. Every press therefore moves the game on by two frames.
  void press(const char* control) {
    world->input().press(control);
    runFrames(1);
    world->input().release(control);
    runFrames(1);
  }

  // Takes one component per object, so an object carrying two of T is listed once. The pointers
  // belong to the World and must not be used after their object is destroyed or the scene is left.
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    for (host::SceneObject* o : world->allObjects())
      if (T* t = o->getComponent<T>()) out.push_back(t);
    return out;
  }
  // Null when no object has a T. The HUD text helpers below dereference the result unchecked, so
  // they need a scene that has those widgets.
  template <class T>
  T* findComponent() {
    auto found = all<T>();
    return found.empty() ? nullptr : found.front();
  }

  // Read from the static on each call because a level load brings a new player; a pointer kept
  // from before the load must not be reused.
  host::SceneObject* player() { return GameController::player.get(); }
  CameraFollow& cam() { return *GameController::camFollow.get(); }

  // Stands the player's body in the middle of that object's trigger and lets physics see it.
  void putBodyInto(host::SceneObject& trigger) {
    // An ASSERT in here leaves only this helper, not the test that called it; later steps then run
    // with the body unmoved unless the caller checks HasFatalFailure.
    const auto* shape = trigger.getComponent<host::Collider>();
    ASSERT_NE(shape, nullptr) << trigger.name() << " has no trigger";
    const host::Vec3 at = trigger.position();
    // The collider's offset is added because its middle need not be the object's origin: an object
    // at (10, 4) with offset (0, 1) puts the body at (10, 5). The player keeps his own z.
    player()->setPosition({at.x + shape->offset.x, at.y + shape->offset.y, player()->position().z});
    // Without this, leftover falling or running speed could carry him out of the trigger during
    // the two frames below.
    if (auto* body = player()->getComponent<host::Rigidbody>()) body->velocity = {0, 0};
    runFrames(2);
  }

  const std::string& hudText(const host::ObjectRef& widget) {
    // Static because the function returns a reference. A missing widget then shows up as a
    // readable mismatch in the test output instead of a null dereference.
    static const std::string none = "<no text>";
    host::SceneObject* o = widget.get();
    auto* t = o ? o->getComponent<host::UiText>() : nullptr;
    return t ? t->text : none;
  }
  std::string healthText() { return hudText(findComponent<HealthBar>()->healthNumber); }
  std::string coinText() { return hudText(findComponent<CoinUI>()->coinNumber); }
  std::string bombText() { return hudText(findComponent<BombUI>()->bombNumber); }
  std::string keyText() { return hudText(findComponent<KeyUI>()->keyNumber); }

  // A fresh World at the menu; the seed is set just before Start is pressed, so the run
  // record and the first level both follow from it.
  void startFromMenu(uint64_t seed) {
    // The order counts: the old World is destroyed, then the statics are cleared, and only then
    // does the new World load and fill them. Resetting after the load would erase what the menu
    // scene had set up.
    world.reset();
    resetClassWideState();
    world = std::make_unique<host::World>(&realContent());
    world->loadSceneNow(0);
    runFrames(1);
    ASSERT_EQ(world->sceneName(), "Menu");
    MainMenu* menu = findComponent<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->mainMenuFirstObj.get(), nullptr);
    ASSERT_EQ(menu->mainMenuFirstObj->name(), "Start");
    // Enter goes to whatever has the focus, so this has to hold before the press below can be
    // taken as pressing Start.
    ASSERT_EQ(host::UiFocus::current().selected(), menu->mainMenuFirstObj.get()) << "the menu opens with Start focused";
    host::Random::seed(seed);
    press(kSubmit);
    ASSERT_TRUE(menu->loadingScreen && menu->loadingScreen->activeSelf()) << "the loading screen shows";
    ASSERT_EQ(world->sceneIndex(), 0) << "the level loads over frames, not at once";
    ASSERT_TRUE(runUntil([&] { return world->sceneIndex() == 2; }, 600)) << "the first level never arrived";
    runFrames(2);
  }

  // The grid room record whose room instance holds that object.
  std::shared_ptr<Room> roomOf(const host::SceneObject& inRoom) {
    // Climbs from the object towards the scene root and stops at the first ancestor, or the object
    // itself, that has a CamPosMin child. Reaching the root without one gives null.
    const host::SceneObject* root = &inRoom;
    while (root->parentObject() && !root->findChild("CamPosMin")) root = root->parentObject();
    const host::SceneObject* marker = root->findChild("CamPosMin");
    if (!marker) return nullptr;
    // The room instance and its grid record are matched by the camera corner alone, with exact
    // equality, so the record must hold the marker's position unaltered. Empty slots and rooms
    // without a type are passed over.
    for (const auto& r : LevelGenerator::rndRooms)
      if (r && r->Type() && r->CamPosMin == marker->position().xy()) return r;
    return nullptr;
  }
  // The exit object of that name in the room instance the player stands in.
  host::SceneObject* exitOfCurrentRoom(const std::string& name) {
    // The grid must already have a current room, as it is dereferenced unchecked. Only root
    // objects are compared, by the same camera corner that roomOf uses; null means that either the
    // instance or the named exit was not found.
    const auto& cur = Room::RoomCurrent();
    for (host::SceneObject* o : world->allObjects())
      if (!o->parentObject())
        if (host::SceneObject* min = o->findChild("CamPosMin"))
          if (min->position().xy() == cur->CamPosMin) return o->findChild(name);
    return nullptr;
  }
  // Walks room by room along the shortest way through the grid, stepping into each exit.
  void walkTo(const std::shared_ptr<Room>& target) {
    ASSERT_TRUE(target);
    // Also serves as the set of visited rooms. The start room is entered with a null predecessor,
    // which is what ends the walk back from the target.
    std::map<Room*, std::pair<std::shared_ptr<Room>, std::string>> cameFrom;  // room -> (previous, exit taken)
    std::deque<std::shared_ptr<Room>> open{Room::RoomCurrent()};
    cameFrom[Room::RoomCurrent().get()] = {nullptr, ""};
    // A breadth-first search: rooms leave the queue in order of distance, so the first way found
    // to a room is a shortest one. If the target is the current room the loop never runs and no
    // exit is taken.
    while (!open.empty() && !cameFrom.count(target.get())) {
      std::shared_ptr<Room> r = open.front();
      open.pop_front();
      const std::pair<std::shared_ptr<Room>, const char*> steps[] = {
          {r->RoomUp(), "ExitUp"}, {r->RoomDown(), "ExitDown"}, {r->RoomLeft(), "ExitLeft"}, {r->RoomRight(), "ExitRight"}};
      for (const auto& [next, exit] : steps)
        if (next && next->Type() && !cameFrom.count(next.get())) {
          // Recorded once per room, guarded by the count check above; overwriting it could
          // lengthen the path or close a cycle that the walk back would never leave.
          cameFrom[next.get()] = {r, exit};
          open.push_back(next);
        }
    }
    ASSERT_TRUE(cameFrom.count(target.get())) << "no way through the grid to room " << target->Row << "," << target->Col;
    std::vector<std::string> exits;
    // Follows the predecessors from the target to the start, putting each exit in front. For A,
    // right to B, up to C, it meets ExitUp first and then ExitRight, which gives ExitRight,
    // ExitUp.
    for (Room* r = target.get(); cameFrom[r].first; r = cameFrom[r].first.get()) exits.insert(exits.begin(), cameFrom[r].second);
    for (const std::string& name : exits) {
      // Copied before the step, so the wait below can tell that the current room has changed. The
      // exit is looked up afresh each time because it depends on the room he is in by then.
      std::shared_ptr<Room> from = Room::RoomCurrent();
      host::SceneObject* exit = exitOfCurrentRoom(name);
      ASSERT_NE(exit, nullptr) << name << " of room " << from->Row << "," << from->Col;
      putBodyInto(*exit);
      ASSERT_TRUE(runUntil([&] { return Room::RoomCurrent() != from; }, 10))
          << "stepping into " << name << " of room " << from->Row << "," << from->Col << " went nowhere";
    }
    // The loop only proves that each step led somewhere else; this proves that the exits agree
    // with the grid's own links.
    ASSERT_EQ(Room::RoomCurrent(), target);
  }

  std::unique_ptr<host::World> world;
};

// Ignores z, which the moves in these tests treat as depth and not as part of where he stands.
float distance(host::Vec3 a, host::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(Playthrough, FromTheMenuThroughTwoLevelsToDeathAndReplay) {
  // 1. Start from the menu; search a seed whose first level has a hidden-room door.
  uint64_t seed = 0;
  // Zero stands for "not found yet", so the search starts at seed 1. The loop ends on the first
  // match without loading again, so the World left over is the one for that seed and play goes on
  // in it.
  for (uint64_t s = 1; s <= 30 && !seed; ++s) {
    startFromMenu(s);
    // A failed ASSERT inside startFromMenu returns only from that helper, so the test has to stop
    // itself.
    if (HasFatalFailure()) return;
    if (!all<DoorEnter>().empty()) seed = s;
  }
  ASSERT_NE(seed, 0u) << "no first level with a hidden-room door in 30 seeds";
  SCOPED_TRACE("seed " + std::to_string(seed));
  // Kept for the whole test: the checks after the next level and after Replay compare the static
  // instance with this pointer, to show that the record is refilled and not replaced.
  GlobalControl* record = GlobalControl::Instance.get();
  ASSERT_NE(record, nullptr);
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(world->sceneName(), "Level1");
  EXPECT_TRUE(LevelGenerator::isLevelGeneratorDone);
  EXPECT_EQ(record->MaxHP, 20);
  EXPECT_EQ(HealthBar::HealthCurrent, record->CurHP);
  EXPECT_EQ(healthText(), std::to_string(record->CurHP) + "/" + std::to_string(record->MaxHP));
  EXPECT_EQ(coinText(), std::to_string(record->CoinQuantity));
  EXPECT_EQ(keyText(), std::to_string(record->KeyQuantity));

  // 2. The overview map opens and closes with its key.
  OverviewMap* map = findComponent<OverviewMap>();
  ASSERT_NE(map, nullptr);
  host::SceneObject* mapPanel = map->overviewMapUI.get();
  ASSERT_NE(mapPanel, nullptr);
  EXPECT_FALSE(mapPanel->activeSelf());
  press(kMapKey);
  EXPECT_TRUE(map->isMapOpen);
  EXPECT_TRUE(mapPanel->activeSelf()) << "the map shows";
  press(kMapKey);
  EXPECT_FALSE(map->isMapOpen);
  EXPECT_FALSE(mapPanel->activeSelf());

  // 3. Through the grid to the hidden-room door: a key opens it, the next use goes in.
  DoorEnter& door = *all<DoorEnter>().front();
  std::shared_ptr<Room> doorRoom = roomOf(door.object());
  ASSERT_TRUE(doorRoom);
  walkTo(doorRoom);
  if (HasFatalFailure()) return;
  // Exactly one key, so that spending it must bring the counter and the HUD to 0.
  KeyUI::CurrentKeyNumber = 1;
  player()->setPosition(door.object().position() + door.offset);  // where the way back puts him: on the floor
  runFrames(10);
  ASSERT_TRUE(door.isDoor) << "standing at the door, the body is in its trigger";
  // Taken after the ten frames of settling, so that a small drop to the floor is not mistaken for
  // the door moving him.
  const host::Vec3 standing = player()->position();
  press(kUseKey);
  EXPECT_EQ(KeyUI::CurrentKeyNumber, 0) << "the key is spent";
  EXPECT_FALSE(door.isLocked);
  ASSERT_TRUE(door.anim);
  EXPECT_TRUE(door.anim->getBool("Opened"));
  EXPECT_LT(distance(player()->position(), standing), kNear) << "opening the door does not move him";
  EXPECT_EQ(keyText(), "0");

  press(kUseKey);
  host::SceneObject* backDoor = door.doorTo.get();
  ASSERT_NE(backDoor, nullptr);
  DoorBack& back = *backDoor->getComponent<DoorBack>();
  // The arrival point is the far door's position plus the offset of the door he used. The way back
  // mirrors this with back.offset.
  EXPECT_LT(distance(player()->position(), backDoor->position() + door.offset), kNear) << "he is in the hidden room";
  EXPECT_EQ(cam().minPostion, door.camPosMin);
  EXPECT_EQ(cam().maxPostion, door.camPosMax);
  EXPECT_EQ(Room::RoomCurrent(), doorRoom) << "a door leaves the grid's current room alone";
  // The arrival point may lie outside the back door's trigger, and the use key does nothing for
  // this check until isDoor is set.
  if (!back.isDoor) putBodyInto(*backDoor);
  runFrames(5);
  ASSERT_TRUE(back.isDoor);
  press(kUseKey);
  runFrames(5);
  EXPECT_LT(distance(player()->position(), door.object().position() + back.offset), kNear) << "back at the door";
  EXPECT_TRUE(door.isDoor);
  EXPECT_EQ(cam().minPostion, doorRoom->CamPosMin);
  EXPECT_EQ(cam().maxPostion, doorRoom->CamPosMax);

  // 4. The boss door, the arena's entry and its exit.
  auto bossDoors = all<DoorEnterBoss>();
  ASSERT_EQ(bossDoors.size(), 1u);
  DoorEnterBoss& bossDoor = *bossDoors.front();
  std::shared_ptr<Room> bossRoom = roomOf(bossDoor.object());
  ASSERT_TRUE(bossRoom);
  EXPECT_TRUE(bossRoom->isBossRoom);
  walkTo(bossRoom);
  if (HasFatalFailure()) return;
  putBodyInto(bossDoor.object());
  ASSERT_TRUE(runUntil([&] { return bossDoor.isBossDoor; }, 10));
  press(kUseKey);
  host::SceneObject* arena = bossDoor.gb.get();
  ASSERT_NE(arena, nullptr);
  host::SceneObject* born = arena->findChild("PlayerBornPos");
  ASSERT_NE(born, nullptr);
  EXPECT_LT(distance(player()->position(), born->position()), kNear) << "he is at the arena's start point";
  EXPECT_EQ(cam().minPostion, arena->findChild("CamPosMin")->position().xy());
  EXPECT_EQ(cam().maxPostion, arena->findChild("CamPosMax")->position().xy());

  PlayerEnter* entry = arena->getComponentInChildren<PlayerEnter>();
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(GameController::isBossOn);
  // Using the boss door only moves him into the arena; the fight starts when his body meets this
  // entry trigger, hence the check for false just before.
  putBodyInto(entry->object());
  EXPECT_TRUE(GameController::isBossOn) << "passing the arena's entry starts the boss fight";

  // The fight: the bar names the boss; the way out waits until it is beaten.
  BossHealthBar* bar = findComponent<BossHealthBar>();
  ASSERT_NE(bar, nullptr);
  runFrames(12);
  BossNameplate* boss = bar->boss();
  ASSERT_NE(boss, nullptr) << "the HUD's boss bar follows the arena's boss";
  EXPECT_TRUE(bar->frame->activeSelf());
  EXPECT_EQ(hudText(bar->nameText), boss->bossName);
  host::SceneObject* success = arena->findChild("SuccessPlatform");
  ASSERT_NE(success, nullptr);
  ToNextLevel* exit = success->getComponentInChildren<ToNextLevel>();
  ASSERT_NE(exit, nullptr);
  EXPECT_FALSE(exit->object().activeInHierarchy()) << "no way out while the boss lives";
  // He is put where the exit is while it is still inactive; staying in scene 2 shows that the shut
  // exit does not react to him.
  putBodyInto(exit->object());
  runFrames(5);
  EXPECT_EQ(world->sceneIndex(), 2);

  // Beaten with the player's own weapon: he stands by the boss, turns to it and swings.
  ASSERT_TRUE(WeaponImage::weaponAttack) << "a first run starts with a melee weapon";
  // A handle and not a pointer, because it turns false once the boss is destroyed. That ends the
  // loop below and keeps it from reading a dead object.
  const host::ObjectHandle bossObject = boss->object().handle();
  const float fullBar = bar->fill->getComponent<host::UiImage>()->fillAmount;
  EXPECT_FLOAT_EQ(fullBar, 1.0f);
  // Each round takes 24 frames: 2 to turn, 2 for the attack key and 20 for the swing to play out.
  // The limit of 80 swings is therefore 1920 frames.
  for (int swing = 0; swing < 80 && bossObject; ++swing) {
    HealthBar::HealthCurrent = HealthBar::HealthMax;  // his health is not what this part is about
    const host::Vec3 b = bossObject->position();
    // Placed 1.2 units to the left of the boss at its height, so holding D turns him towards it.
    // This is redone for each swing because both may have moved.
    player()->setPosition({b.x - 1.2f, b.y, player()->position().z});
    if (auto* body = player()->getComponent<host::Rigidbody>()) body->velocity = {0, 0};
    world->input().press("<Keyboard>/d");
    runFrames(2);
    world->input().release("<Keyboard>/d");
    press("<Keyboard>/j");
    runFrames(20);
    if (swing == 0 && bossObject) {
      EXPECT_LT(bar->fill->getComponent<host::UiImage>()->fillAmount, fullBar) << "the bar falls with the boss's health";
    }
  }
  ASSERT_FALSE(bossObject) << "the boss falls to the player's weapon";
  runFrames(2);
  EXPECT_FALSE(bar->frame->activeSelf()) << "the bar is gone with the boss";
  EXPECT_TRUE(success->activeSelf()) << "the success platform appears";
  EXPECT_TRUE(exit->object().activeInHierarchy()) << "and the exit on it opens";
  EXPECT_GE(RunStats::enemiesDefeated, 1);

  // Values no fresh run record would hold, carried to the next level by the exit.
  HealthBar::HealthCurrent = 3;
  CoinUI::CurrentCoinNumber = 7;
  BombUI::CurrentBombNumber = 9;
  KeyUI::CurrentKeyNumber = 5;
  ItemImages::itemID = 4;
  ItemImages::curItemQuantity = 8;
  WeaponImage::weaponID = 2;
  ShieldImage::shieldID = 1;
  // Saved before the exit is taken, to compare with the record and the HUD once the next level has
  // loaded.
  const int maxHealth = HealthBar::HealthMax;
  putBodyInto(exit->object());
  ASSERT_TRUE(runUntil([&] { return world->sceneIndex() == 3; }, 10)) << "the arena's exit leads to the next level";
  runFrames(2);
  EXPECT_EQ(world->sceneName(), "Level2");
  ASSERT_EQ(GlobalControl::Instance.get(), record) << "one run record for the whole run";
  EXPECT_EQ(record->CurHP, 3);
  EXPECT_EQ(record->MaxHP, maxHealth);
  EXPECT_EQ(record->ItemID, 4);
  EXPECT_EQ(record->ItemQuantity, 8);
  EXPECT_EQ(record->WeaponID, 2);
  EXPECT_EQ(record->ShieldID, 1);
  EXPECT_EQ(healthText(), "3/" + std::to_string(maxHealth));
  EXPECT_EQ(coinText(), "7");
  EXPECT_EQ(bombText(), "9");
  EXPECT_EQ(keyText(), "5");
  EXPECT_EQ(ItemImages::itemID, 4);
  EXPECT_EQ(WeaponImage::weaponID, 2);
  EXPECT_EQ(ShieldImage::shieldID, 1);
  EXPECT_FALSE(GameController::isBossOn) << "the next level's boss waits until the player enters its arena";

  // 5. Death: one tombstone, the dead panel, the player gone; then Replay from the panel.
  ASSERT_NE(player(), nullptr);
  auto* health = dynamic_cast<PlayerHealth*>(GameController::playerHealth.get());
  ASSERT_NE(health, nullptr);
  host::SceneObject* deadPanel = health->deadPanel.get();
  ASSERT_NE(deadPanel, nullptr);
  EXPECT_FALSE(deadPanel->activeInHierarchy());
  runFrames(60);  // past the level's first second, in which nothing hurts him
  host::ObjectHandle dying = player()->handle();
  // He arrived with 3 health, so this leaves 1 and he lives. The second hit of 2 takes more than
  // is left, and the HUD must then read 0 and not -1.
  health->DamagePlayer(2);
  runFrames(1);
  EXPECT_EQ(HealthBar::HealthCurrent, 1);
  EXPECT_FALSE(deadPanel->activeInHierarchy());
  ASSERT_TRUE(health->tombstone);
  // Tombstones are counted by object name, so the name comes from the template itself and not from
  // a literal that could drift from it.
  const std::string stoneName = health->tombstone.def->root.name;
  auto tombstones = [&] {
    int n = 0;
    for (host::SceneObject* o : world->allObjects()) n += o->name() == stoneName;
    return n;
  };
  health->DamagePlayer(2);
  runFrames(30);
  EXPECT_EQ(tombstones(), 1);
  EXPECT_TRUE(dying) << "the body stays a moment";
  EXPECT_TRUE(deadPanel->activeInHierarchy()) << "the dead panel shows";
  EXPECT_FALSE(GameController::isInputEnabled);
  EXPECT_EQ(healthText(), "0/" + std::to_string(maxHealth));
  // With the 30 frames before, this makes 90 since the fatal hit: the body must still be there at
  // 30 and be gone by now.
  runFrames(60);
  EXPECT_FALSE(dying) << "the player is removed a second after death";
  EXPECT_EQ(tombstones(), 1) << "exactly one tombstone";

  host::SceneObject* replay = deadPanel->findChild("Replay");
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(host::UiFocus::current().selected(), replay) << "the dead panel opens with Replay focused";
  press(kSubmit);
  ASSERT_TRUE(runUntil([&] { return world->sceneIndex() == 2; }, 10)) << "Replay starts at the first level";
  runFrames(2);
  EXPECT_EQ(GlobalControl::Instance.get(), record);
  EXPECT_TRUE(GameController::isInputEnabled);
  EXPECT_FALSE(GameController::isBossOn);
  ASSERT_NE(player(), nullptr) << "a new player for the new run";
  EXPECT_EQ(record->CurHP, 20);
  EXPECT_EQ(record->MaxHP, 20);
  EXPECT_EQ(HealthBar::HealthCurrent, 20);
  EXPECT_EQ(healthText(), "20/20");
  EXPECT_EQ(coinText(), std::to_string(record->CoinQuantity));
  // Matching the record is not enough, since both could still hold the old run's coins. 7, 9 and 5
  // are the amounts set before the exit, so a fresh record must differ from them.
  EXPECT_NE(record->CoinQuantity, 7);
  EXPECT_EQ(bombText(), std::to_string(record->BombQuantity));
  EXPECT_NE(record->BombQuantity, 9);
  EXPECT_EQ(keyText(), std::to_string(record->KeyQuantity));
  EXPECT_NE(record->KeyQuantity, 5);
  EXPECT_EQ(ItemImages::itemID, record->ItemID);
  EXPECT_EQ(WeaponImage::weaponID, record->WeaponID);
  EXPECT_EQ(ShieldImage::shieldID, record->ShieldID);
  // Looked up again because the earlier health and deadPanel pointers belong to the level that was
  // left.
  EXPECT_FALSE(findComponent<PlayerHealth>()->deadPanel->activeInHierarchy());
  EXPECT_EQ(tombstones(), 0);
  // Longer than the 90 frames in which the old body was removed, so a removal left over from the
  // first death would show here.
  runFrames(120);
  EXPECT_NE(player(), nullptr) << "the new player lives on";
}

// The rest of a run: every level's arena keeps its exit shut until its boss falls; in the
// last level the guard's fall raises the stairs to the princess, her touch shows the victory
// panel with the run's summary, and a new run starts from it.
TEST_F(Playthrough, ThroughEveryArenaToThePrincessAndANewRun) {
  startFromMenu(1);
  if (HasFatalFailure()) return;
  // Returns null on failure, because ASSERT macros need a function returning void. It goes
  // straight to the boss door without walking the grid, then steps into the entry trigger to start
  // the fight.
  auto enterArena = [&]() -> host::SceneObject* {
    auto doors = all<DoorEnterBoss>();
    if (doors.size() != 1) return nullptr;
    putBodyInto(doors[0]->object());
    if (!runUntil([&] { return doors[0]->isBossDoor; }, 10)) return nullptr;
    press(kUseKey);
    host::SceneObject* arena = doors[0]->gb.get();
    if (arena) putBodyInto(arena->getComponentInChildren<PlayerEnter>()->object());
    return arena;
  };
  auto beatBoss = [&](host::SceneObject* arena) {
    BossNameplate* plate = arena->getComponentInChildren<BossNameplate>();
    if (!plate) return false;
    host::ObjectHandle boss = plate->object().handle();
    // At 5 points a hit and one frame between hits, this deals at most 500 damage. A boss carries
    // either Enemy or BossHealth, so both are tried.
    for (int hit = 0; hit < 100 && boss; ++hit) {  // the damage path every weapon takes
      if (auto* e = boss->getComponent<Enemy>()) e->TakeDamage(5);
      else if (auto* b = boss->getComponent<BossHealth>()) b->TakeDamage(5);
      runFrames(1);
    }
    runFrames(1);
    return !boss;
  };

  // Scenes 2 to 8 are the seven levels with an exit; each leads to the next index, so the loop
  // ends in scene 9, the last level.
  for (int scene = 2; scene <= 8; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    ASSERT_EQ(world->sceneIndex(), scene);
    HealthBar::HealthCurrent = HealthBar::HealthMax;
    host::SceneObject* arena = enterArena();
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(GameController::isBossOn);
    host::SceneObject* success = arena->findChild("SuccessPlatform");
    ASSERT_NE(success, nullptr);
    ToNextLevel* exit = success->getComponentInChildren<ToNextLevel>();
    ASSERT_NE(exit, nullptr);
    putBodyInto(exit->object());
    runFrames(3);
    ASSERT_EQ(world->sceneIndex(), scene) << "the exit is shut while the boss lives";
    // If he stayed in the trigger, the exit could take him the moment the boss falls, before the
    // checks on it have run.
    player()->setPosition(arena->findChild("PlayerBornPos")->position());  // away from the exit again
    runFrames(2);
    const host::ObjectHandle exitObject = exit->object().handle();
    ASSERT_TRUE(beatBoss(arena));
    ASSERT_TRUE(exitObject) << "the exit outlives the fight";
    ASSERT_TRUE(exit->object().activeInHierarchy());
    putBodyInto(exit->object());
    ASSERT_TRUE(runUntil([&] { return world->sceneIndex() == scene + 1; }, 10));
    runFrames(2);
    EXPECT_FALSE(GameController::isBossOn) << "the next boss waits for the player";
  }

  // The last level: the guard, the stairs, the princess.
  host::SceneObject* arena = enterArena();
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->getComponentInChildren<ToNextLevel>(), nullptr) << "no exit out of the last level";
  host::SceneObject* stairs = arena->findChild("SuccessPlatform");
  host::SceneObject* princess = arena->findChild("Princess");
  host::SceneObject* prison = arena->findChild("Prison");
  ASSERT_TRUE(stairs && princess && prison);
  host::SceneObject* victory = princess->getComponent<SlimePrincess>()->gameSucessPanel.get();
  ASSERT_NE(victory, nullptr);
  EXPECT_FALSE(victory->activeInHierarchy());
  EXPECT_FALSE(stairs->activeSelf());
  HealthBar::HealthCurrent = HealthBar::HealthMax;
  ASSERT_TRUE(beatBoss(arena)) << "the guard falls";
  EXPECT_TRUE(stairs->activeSelf()) << "the guard's fall raises the stairs";

  // Up the top stair and a jump to the right into her cell, with real physics.
  host::SceneObject* top = stairs->findChild("Step3");
  ASSERT_NE(top, nullptr);
  player()->setPosition(top->position() + host::Vec3{0, 1.0f, 0});
  if (auto* body = player()->getComponent<host::Rigidbody>()) body->velocity = {0, 0};
  runFrames(20);
  // D stays down through both jumps. Space is let go between them so that the second press counts
  // as a new one and gives the air jump.
  world->input().press("<Keyboard>/d");
  world->input().press("<Keyboard>/space");
  runFrames(8);
  world->input().release("<Keyboard>/space");
  runFrames(6);
  world->input().press("<Keyboard>/space");  // the air jump
  runFrames(4);
  world->input().release("<Keyboard>/space");
  const bool freed = runUntil([&] { return victory->activeInHierarchy(); }, 240);
  // Released before the ASSERT, which would otherwise leave the test with the key still held.
  world->input().release("<Keyboard>/d");
  ASSERT_TRUE(freed) << "the stairs lead to her; he stopped at " << player()->position().x << ","
                     << player()->position().y;
  EXPECT_FALSE(prison->activeSelf()) << "the prison opens";
  EXPECT_TRUE(RunStats::finished);
  runFrames(2);
  const std::string summary = victory->findChild("Summary")->getComponent<host::UiText>()->text;
  EXPECT_NE(summary.find("Seed 1"), std::string::npos) << summary;
  // Seven exits taken plus the last level make 8. Only bosses were hit on the way, one in each
  // level, so the defeated count is 8 as well.
  EXPECT_NE(summary.find("Levels cleared  8"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Rooms seen"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Enemies defeated  8"), std::string::npos) << summary << " (eight bosses, nothing else)";
  host::SceneObject* newRun = victory->findChild("NewRun");
  ASSERT_NE(newRun, nullptr);
  // The level is the scene index less one, as levels start at scene 2: scene 9 gives 8.
  EXPECT_NE(summary.find("Level reached  8"), std::string::npos) << summary;
  EXPECT_EQ(host::UiFocus::current().selected(), newRun) << "the victory panel opens with New run focused";

  press(kSubmit);  // Enter still going from the last jump: too early to count
  runFrames(2);
  EXPECT_EQ(world->sceneIndex(), 9) << "the panel is seen before a new run starts";
  runFrames(30);
  press(kSubmit);
  ASSERT_TRUE(runUntil([&] { return world->sceneIndex() == 2; }, 10)) << "New run starts at the first level";
  runFrames(2);
  EXPECT_FALSE(GameController::isBossOn);
  EXPECT_TRUE(GameController::isInputEnabled);
  EXPECT_FALSE(RunStats::finished);
  EXPECT_EQ(RunStats::levelsCleared, 0);
  EXPECT_EQ(HealthBar::HealthCurrent, 20);
  ASSERT_NE(player(), nullptr);
}

}  // namespace
