/*
 * Holds the one current room shared by the whole program, and translates between a room type and
 * its open sides. Both directions read the same table, so they agree.
 */
#include "level/room.h"

#include "host/class_state.h"

GK_CLASS_RESET([] { Room::RoomCurrent(nullptr); });

namespace {
std::shared_ptr<Room>& current() {
  // A strong pointer: it keeps the current room alive even after its grid is gone, until another
  // is set.
  static std::shared_ptr<Room> r;
  return r;
}

// The 16 rows cover each combination of sides once, so a set of sides has exactly one type.
constexpr RoomExits kExits[16] = {
    {false, false, false, false},  // 0: no room
    {true, true, false, false},    // 1
    {true, true, false, true},     // 2
    {true, true, true, false},     // 3
    {true, false, false, false},   // 4
    {false, true, false, false},   // 5
    {true, true, true, true},      // 6
    {true, false, true, false},    // 7
    {true, false, false, true},    // 8
    {false, true, false, true},    // 9
    {false, true, true, false},    // 10
    {false, false, true, false},   // 11
    {false, false, false, true},   // 12
    {false, false, true, true},    // 13
    {true, false, true, true},     // 14
    {false, true, true, true},     // 15
};
}  // namespace

const std::shared_ptr<Room>& Room::RoomCurrent() { return current(); }
void Room::RoomCurrent(std::shared_ptr<Room> room) { current() = std::move(room); }

RoomExits exitsOfType(int type) { return type >= 0 && type < 16 ? kExits[type] : kExits[0]; }

int typeOfExits(bool left, bool right, bool up, bool down) {
  // No open side matches none of these rows and falls through to 0.
  for (int t = 1; t < 16; ++t)
    if (kExits[t].left == left && kExits[t].right == right && kExits[t].up == up && kExits[t].down == down) return t;
  return 0;
}
