// One cell of the level's room grid. A plain record, owned by the grid; the room the
// player is in is the class-wide RoomCurrent.
#pragma once

#include <memory>

#include "host/math.h"

class Room {
 public:
  // The room the player is in now (empty before the first level is built).
  static const std::shared_ptr<Room>& RoomCurrent();
  static void RoomCurrent(std::shared_ptr<Room> room);

  // Neighbouring cells (one row up or down, one column left or right); empty when not linked.
  std::shared_ptr<Room> RoomUp() const { return roomUp_.lock(); }
  void RoomUp(const std::shared_ptr<Room>& r) { roomUp_ = r; }
  std::shared_ptr<Room> RoomDown() const { return roomDown_.lock(); }
  void RoomDown(const std::shared_ptr<Room>& r) { roomDown_ = r; }
  std::shared_ptr<Room> RoomLeft() const { return roomLeft_.lock(); }
  void RoomLeft(const std::shared_ptr<Room>& r) { roomLeft_ = r; }
  std::shared_ptr<Room> RoomRight() const { return roomRight_.lock(); }
  void RoomRight(const std::shared_ptr<Room>& r) { roomRight_ = r; }

  host::Vec3 ExitUp, ExitDown, ExitLeft, ExitRight;  // arrival points, world units

  // Exit type 0..15; 0 means the cell is no room.
  int Type() const { return type_; }
  void Type(int t) { type_ = t; }

  int id = 0;
  int Col = 0;
  int Row = 0;
  host::Vec2 PlayerBornPos;
  host::Vec2 CamPosMin, CamPosMax;
  host::Vec2 CamPosLeft, CamPosRight, CamPosUp, CamPosDown;
  host::Vec2 HideRoomBackCamPos;
  bool isBossRoom = false;
  bool isShopRoom = false;
  bool isHideRoom = false;
  int Wall = 0;  // layout state: 0 empty, 1 border, 2 room
  bool isPlayerPassingRoom = false;
  bool isPlayerInCurrentRoom = false;

 private:
  // Weak, so that a grid thrown away frees its records even though they link each other.
  std::weak_ptr<Room> roomUp_, roomDown_, roomLeft_, roomRight_;
  int type_ = 0;
};

// Exit sides of each type: index = type.
struct RoomExits {
  bool left, right, up, down;
};
RoomExits exitsOfType(int type);
// The type whose exits are exactly these sides (0 for none).
int typeOfExits(bool left, bool right, bool up, bool down);
