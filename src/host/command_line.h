// The game's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
  int scene = 0;                  // --scene N: build index to start in
  std::optional<uint64_t> seed;   // --seed S: random seed (default: from the clock)
  bool headless = false;          // --headless: no window, no audio, fixed 1/60 s frames
  std::optional<uint64_t> frames; // --frames F: stop after F frames
  std::string inputFile;          // --input FILE: scripted presses and releases
  std::string dumpState;          // --dump-state FILE: JSON snapshot at the end
  std::string screenshot;         // --screenshot FILE: PNG of the last frame (not with --headless)
  std::string contentDir;         // --content DIR: content folder
  bool checkContent = false;      // --check-content: check every content file and exit
  bool arena = false;             // --arena: start a level inside its boss arena (to try fights)
  bool frameStats = false;        // --frame-stats: where each frame's time went, printed at exit
  bool allRoomsLive = false;      // --all-rooms-live: no room of a level waits, however far away
  std::optional<uint64_t> soakStats; // --soak-stats N: objects, memory and bad positions every N frames (headless)
  bool fieldDocs = false;         // --field-docs: print the table of every component's fields and exit
  bool help = false;              // --help
};

// Parses argv; on a fault returns false and sets error to a message naming the argument.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* usageText();

}  // namespace host
