// Windowed runs: the frame loop over SDL. Each frame polls the platform's events into the
// World's input, applies the input script's events of the frame, runs World::frame with
// the real frame time (at most 0.1 s), draws and presents. Presenting waits for vsync;
// where vsync does not hold the loop (a virtual X server) the loop sleeps to 60 frames a
// second, so an idle game costs little.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

class FrameStats;
class SpriteLibrary;

class World;
class InputScript;

struct WindowedRun {
  std::optional<uint64_t> frames;  // stop after this many frames; otherwise run until closed
  std::string screenshot;          // PNG of the last frame (window resolution) at the end
  InputScript* script = nullptr;   // scripted input, by frame
  FrameStats* stats = nullptr;     // each frame's phases, when asked for
  // The content's sprites, loaded; else run() loads them. Their pixels are freed once they
  // are in textures.
  SpriteLibrary* sprites = nullptr;
};

class SdlApp {
 public:
  static constexpr double kFrameCap = 1.0 / 60.0;  // seconds a frame, at least
  static constexpr double kLongestFrame = 0.1;     // seconds of frame time, at most

  // Runs the World in a window; returns the program's exit code (messages go to stderr).
  // The window is closed when it returns.
  static int run(World& world, const WindowedRun& run);
  // Starts SDL, on the main thread and while no other thread runs: starting it may fork a
  // helper process (the desktop bus), which is only safe with one thread.
  static void startPlatform();
  // Opens the window now, on the main thread, so that the caller can load the content on
  // another thread meanwhile; run() then uses this window and reports any fault in opening
  // it.
  static void openWindowEarly();
  // Closes a window opened early without running (the content turned out faulty).
  static void closeWindow();
};

}  // namespace host
