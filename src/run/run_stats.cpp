/*
 * Counts and sums up one run in class-wide values. Other code reports events through the note
 * functions and tick, or raises a counter directly; once finished is set, the clock and
 * levelReached stand still. summary turns the values into text.
 */
#include "run/run_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/class_state.h"
#include "host/random.h"
#include "host/strings.h"
#include "level/room.h"

GK_CLASS_RESET(RunStats::reset);

void RunStats::reset() {
  seed = host::Random::seedValue();
  timePlayed = 0;
  levelsCleared = 0;
  levelReached = 0;
  roomsSeen = 0;
  enemiesDefeated = 0;
  coinsCollected = 0;
  finished = false;
}

void RunStats::noteRoomEntered(const Room& room) {
  // Reads the flag without setting it; the caller marks the room afterwards, or re-entry would
  // count again.
  if (!room.isPlayerPassingRoom) ++roomsSeen;
}

void RunStats::noteScene(int sceneIndex) {
  constexpr int kFirstLevelScene = 2;  // 0 is the menu, 1 the test scene
  // Scene 2 gives 1 and scene 9 gives 8; max keeps an earlier scene from lowering the result.
  if (!finished && sceneIndex >= kFirstLevelScene) levelReached = std::max(levelReached, sceneIndex - kFirstLevelScene + 1);
}

void RunStats::tick(float seconds) {
  if (!finished && seconds > 0) timePlayed += seconds;
}

std::string RunStats::timeText(float seconds) {
  // Fractions are dropped and negative times become 0. 3729.8 seconds give 3729: h = 1, m = 62 %
  // 60 = 2, s = 9, so "1:02:09".
  long total = seconds > 0 ? long(std::floor(seconds)) : 0;
  long h = total / 3600, m = total / 60 % 60, s = total % 60;
  char buf[32];
  if (h > 0) std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", h, m, s);
  else std::snprintf(buf, sizeof buf, "%ld:%02ld", m, s);
  return buf;
}

std::string RunStats::summary() {
  std::string s;
  using host::Strings;
  s += Strings::format("summary.seed", {std::to_string(seed)}) + "\n";
  s += Strings::format("summary.level", {std::to_string(levelReached)}) + "\n";
  s += Strings::format("summary.time", {timeText(timePlayed)}) + "\n";
  s += Strings::format("summary.levels", {std::to_string(levelsCleared)}) + "\n";
  s += Strings::format("summary.rooms", {std::to_string(roomsSeen)}) + "\n";
  s += Strings::format("summary.enemies", {std::to_string(enemiesDefeated)}) + "\n";
  s += Strings::format("summary.coins", {std::to_string(coinsCollected)});
  return s;
}
