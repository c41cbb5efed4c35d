// The run's statistics, kept beside the run record and reset with it: what the victory and
// the death screens sum up. Plain class-wide values, like the HUD's counters.
#pragma once

#include <cstdint>
#include <string>

class Room;

struct RunStats {
  inline static uint64_t seed = 0;      // the program's random seed the run was played from
  inline static float timePlayed = 0;   // game seconds spent in levels (pauses do not count)
  inline static int levelsCleared = 0;  // level exits taken, plus the last level's princess
  inline static int levelReached = 0;   // the deepest level played, 1 for the first (scene 2)
  inline static int roomsSeen = 0;      // rooms of the grid the player has entered
  inline static int enemiesDefeated = 0;
  inline static int coinsCollected = 0;
  inline static bool finished = false;  // won or lost: the clock stops

  // A new run: everything back to zero, the run counted.
  static void reset();
  // Called where the player arrives in a grid room; counts a room the first time only.
  static void noteRoomEntered(const Room& room);
  // Called where the player is placed in a level: scene 2 on counts as reached while the run lasts.
  static void noteScene(int sceneIndex);
  // Advances the clock while a run is being played.
  static void tick(float seconds);
  // "12:05" / "1:02:09".
  static std::string timeText(float seconds);
  // The lines of the end-of-run summary.
  static std::string summary();
};
