// A small room set for generator tests: one plain template per type with its exits and
// markers, boss and shop variants, and two enemies.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "level/level_generator.h"
#include "level/room.h"
#include "support/game_fixture.h"
#include "support/held.h"

class LevelFixture : public GameFixture {
 protected:
  // Adds the room set; call before finish().
  void addRoomSet() {
    for (int t = 1; t <= 15; ++t) {
      std::string n = (t < 10 ? "0" : "") + std::to_string(t);
      addTemplate("r/type" + n + "/a.json", room("Room" + n, t));
      addTemplate("r/boss/type" + n + ".json", room("Boss" + n, t));
      addTemplate("r/shop/type" + n + ".json", room("Shop" + n, t));
    }
    addTemplate("e/ground.json", R"({"name": "Walker", "tag": "Enemy"})");
    addTemplate("e/air.json", R"({"name": "Flyer", "tag": "Enemy"})");
  }

  // A generator template with the room set and the given extra fields ("\"algorithm\": 1, ...").
  static std::string generator(const std::string& fields) {
    std::vector<std::pair<std::string, std::string>> defaults = {
        {"MoveOffsetX", "32"}, {"RoomGapX", "8"}, {"MoveOffsetY", "18"}, {"RoomGapY", "6"},
        {"EnemyInGround", R"(["e/ground.json"])"}, {"EnemyInAir", R"(["e/air.json"])"},
        {"BossRooms", R"(["r/boss/"])"}, {"ShopRooms", R"(["r/shop/"])"}};
    for (int t = 1; t <= 15; ++t) {
      std::string n = (t < 10 ? "0" : "") + std::to_string(t);
      defaults.push_back({"Room" + std::to_string(t) + "Template", "[\"r/type" + n + "/\"]"});
    }
    std::string s = R"({"name": "Gen", "components": [{"type": "LevelGenerator", )" + fields;
    for (const auto& [k, v] : defaults)
      if (fields.find("\"" + k + "\"") == std::string::npos) s += ", \"" + k + "\": " + v;
    return s + "}]}";
  }

  static std::string room(const std::string& name, int type) {
    RoomExits e = exitsOfType(type);
    std::string s = R"({"name": ")" + name + R"(", "children": [
      {"name": "CamPosMin", "position": [12, -11]}, {"name": "CamPosMax", "position": [20, -7]},
      {"name": "PlayerBornPos", "position": [5, -16]},
      {"name": "EnemyInGround", "children": [{"name": "P1", "position": [8, -16]}, {"name": "P2", "position": [24, -16]}]},
      {"name": "EnemyInAir", "children": [{"name": "P1", "position": [16, -8]}]})";
    if (e.left) s += R"(, {"name": "ExitLeft", "position": [2.5, -16]}, {"name": "CamPosLeft", "position": [12, -11]})";
    if (e.right) s += R"(, {"name": "ExitRight", "position": [29.5, -16]}, {"name": "CamPosRight", "position": [20, -11]})";
    if (e.up) s += R"(, {"name": "ExitUp", "position": [16, -3]}, {"name": "CamPosUp", "position": [16, -7]})";
    if (e.down) s += R"(, {"name": "ExitDown", "position": [16, -14]}, {"name": "CamPosDown", "position": [16, -11]})";
    return s + "]}";
  }

  // Instantiates the generator template into a fresh World and runs the first frame.
  LevelGenerator& build(const std::string& path) {
    makeWorld();
    world->createObject("Player")->setTag("Player");
    Held<host::SceneObject> g = world->instantiate(tmpl(path), {});
    runFrames(1);
    return *g->getComponent<LevelGenerator>();
  }

  // A grid of fresh records with no rooms, for building rooms by hand.
  static void blankGrid(int rows, int cols) {
    LevelGenerator::rndRooms = RoomGrid(rows, cols);
    for (auto& r : LevelGenerator::rndRooms) r = std::make_shared<Room>();
  }

  static Room& at(int r, int c) { return *LevelGenerator::rndRooms.at(r, c); }
};
