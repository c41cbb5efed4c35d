// Only the player's neighbourhood of a level is live. The rooms of the grid more than one
// room away from the current room (in rows or columns, so the eight around it stay live),
// and every hidden room and boss arena the player is not in, wait: their behaviours,
// animators, timers and bodies stand still until the player comes near again (see
// SceneObject::setWaiting). Enemies wait or not by the room they are in now, so one that
// followed the player along keeps up.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/handle.h"
#include "host/math.h"

class Room;
namespace host {
class SceneObject;
}

class LiveNeighbourhood {
 public:
  // Where the grid's rooms lie: cell (row, column) has its top-left corner at
  // (pitch.x * column, -pitch.y * row) and is size units wide and high.
  struct Layout {
    host::Vec2 pitch{40, 24};
    host::Vec2 size{32, 18};
    int rows = 0, columns = 0;
  };

  void reset(const Layout& layout);
  void addRoom(const Room& room, host::ObjectHandle object);
  // A room built away from the grid (a hidden room, an arena): its tile maps give its extent.
  // What it holds waits, but for its screens (a Canvas child), which show whatever happens.
  void addSideRoom(host::SceneObject& room);
  void addEnemy(host::ObjectHandle enemy);

  // Once a frame: wakes what is near the player and lets the rest wait. The player's room is
  // the grid cell it stands in; off the grid (in a hidden room or an arena) it is `current`,
  // the room of the door it came through.
  void update(const Room* current, host::Vec3 player);

  // The grid cell a point lies in (the gaps between rooms count to the nearer room), or none
  // outside the grid.
  std::optional<std::pair<int, int>> cellAt(host::Vec3 p) const;
  // The side room the player is in (within a tile of its tile maps' extent), or null.
  host::SceneObject* sideRoomAt(host::Vec3 p) const;

 private:
  struct GridRoom {
    int row, column;
    host::ObjectHandle object;
  };
  struct SideRoom {
    host::ObjectHandle object;
    host::Vec2 min, max;                     // world units
    std::vector<host::ObjectHandle> parts;   // the children that wait: all but its screens
  };
  Layout layout_;
  std::vector<GridRoom> rooms_;
  std::vector<SideRoom> sideRooms_;
  struct Enemy {
    host::ObjectHandle root, body;  // the body is the part that moves (a holder's child)
  };
  std::vector<Enemy> enemies_;
};
