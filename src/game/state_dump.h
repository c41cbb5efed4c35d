#pragma once

#include <string>

namespace host {
class World;
}

// A JSON snapshot of the run: scene, frame, time, the room grid, the current room, the
// player and the camera, the run record, every scene object and the log.
std::string dumpState(const host::World& world);
