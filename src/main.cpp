// gridkeep: starts the game, or runs it headless for tests and bug reports.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "game/content_check.h"
#include "game/reachability.h"
#include "game/content_paths.h"
#include "game/register_components.h"
#include "game/state_dump.h"
#include "level/level_generator.h"
#include "menus/resolution_selection.h"
#include "rooms/arena_shortcut.h"
#include "host/command_line.h"
#include "host/content.h"
#include "host/display.h"
#include "host/files.h"
#include "host/frame_stats.h"
#include "host/headless/headless_runner.h"
#include "host/log.h"
#include "host/random.h"
#include "host/soak_stats.h"
#include "host/render/sprite_library.h"
#include "host/world.h"
#include "menus/player_preferences.h"
#include "sound/ui_sounds.h"
#include "menus/volume_slider.h"
#ifdef GRIDKEEP_HAVE_SDL
#include "host/sdl/sdl_app.h"
#endif

namespace {

int reportContent(const host::ContentErrors& errors) {
  const size_t kShow = 40;
  for (size_t i = 0; i < errors.size() && i < kShow; ++i) std::fprintf(stderr, "%s\n", errors.messages()[i].c_str());
  if (errors.size() > kShow) std::fprintf(stderr, "... and %zu more\n", errors.size() - kShow);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  host::Options opt;
  std::string error;
  if (!host::parseOptions(args, opt, error)) {
    std::fprintf(stderr, "gridkeep: %s\n%s", error.c_str(), host::usageText());
    return 2;
  }
  if (opt.help) {
    std::printf("%s", host::usageText());
    return 0;
  }

  host::ComponentRegistry registry;
  registerGameComponents(registry);
  if (opt.fieldDocs) {
    std::printf("%s", host::fieldTable(registry).c_str());
    return 0;
  }
  host::Content content(registry);
  host::ContentErrors errors;
  std::string dir = findContentDir(opt.contentDir, argv[0]);
  // The window draws from the sprites the content check loads.
  host::SpriteLibrary sprites;
  // On the loader thread of a window run: nothing thrown may end the program there, so a
  // fault comes back to this thread as a content error.
  auto loadContent = [&]() noexcept {
    try {
      content.loadDirectory(dir, errors);
      if (errors.empty()) checkGameContent(content, errors, &sprites);
      // Proving every room can be crossed is the authors' check (a fifth of a second): a
      // game start does not pay for it.
      if (errors.empty() && opt.checkContent) checkReachability(content, errors);
    } catch (const std::exception& e) {
      errors.add(dir, 0, "", std::string("loading the content stopped: ") + e.what());
    } catch (...) {
      errors.add(dir, 0, "", "loading the content stopped on an unknown fault");
    }
  };
#ifdef GRIDKEEP_HAVE_SDL
  const bool windowed = !opt.headless && !opt.checkContent;
#else
  const bool windowed = false;
#endif
#ifdef GRIDKEEP_HAVE_SDL
  struct CloseWindowAtExit {
    ~CloseWindowAtExit() { host::SdlApp::closeWindow(); }
  } closeWindowAtExit;  // whichever way main returns
#endif
  // The window opens as the screen settings start (full screen at their resolution, or the
  // nearest the display can show); headless, that mode holds at once.
  ResolutionSelection::setStartModes();
  host::Display::setFullScreenShortcut(ResolutionSelection::followFullScreenShortcut);
  if (windowed) {
    // The window takes far longer to open than the content to load: both at once, the
    // window on this thread as the platform wants, the content on another.
#ifdef GRIDKEEP_HAVE_SDL
    host::SdlApp::startPlatform();
#endif
    std::thread loader(loadContent);
#ifdef GRIDKEEP_HAVE_SDL
    host::SdlApp::openWindowEarly();
#endif
    loader.join();
    ResolutionSelection::takeStartRow();
  } else {
    loadContent();
  }
  if (!errors.empty()) {
#ifdef GRIDKEEP_HAVE_SDL
    host::SdlApp::closeWindow();
#endif
    std::fprintf(stderr, "gridkeep: the content in %s has faults:\n", dir.c_str());
    return reportContent(errors);
  }
  if (opt.checkContent) {
    std::printf("content OK: %zu templates, %zu scenes in %s\n", content.templates().size(), content.scenes().size(),
                dir.c_str());
    return 0;
  }
  if (!content.sceneByIndex(opt.scene)) {
    std::fprintf(stderr, "gridkeep: --scene: there is no scene with build index %d\n", opt.scene);
    return 2;
  }
  PlayerPreferences::applyStored();  // the texts in the language the player chose last time
  installUiSounds();  // the menus are heard

  host::InputScript script;
  if (!opt.inputFile.empty() && !script.load(opt.inputFile, error)) {
    std::fprintf(stderr, "gridkeep: --input: %s\n", error.c_str());
    return 2;
  }

  uint64_t seed = opt.seed ? *opt.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  host::Random::seed(seed);

#ifndef GRIDKEEP_HAVE_SDL
  if (!opt.headless) {
    std::fprintf(stderr, "gridkeep: this build has no window back-end; run with --headless\n");
    return 2;
  }
#endif

  host::Log::setEcho(true);
  LevelGenerator::everyRoomLive = opt.allRoomsLive;
  // The player's stored volume from the first note (a headless run plays no sound).
  if (!opt.headless) VolumeSlider::applyStoredVolume();
  host::World world(&content);
  world.loadSceneNow(opt.scene);
  if (opt.arena) startInBossArena(world);
  host::FrameStats stats;
  if (opt.headless) {
    host::HeadlessRunner runner(world, opt.inputFile.empty() ? nullptr : &script, opt.frameStats ? &stats : nullptr);
    const uint64_t frames = opt.frames ? *opt.frames : 1;
    if (opt.soakStats) {
      host::SoakStats soak;
      std::fputs(soak.sample(world).c_str(), stdout);
      for (uint64_t done = 0; done < frames;) {
        const uint64_t n = std::min(*opt.soakStats, frames - done);
        runner.runFrames(n);
        done += n;
        std::fputs(soak.sample(world).c_str(), stdout);
      }
      if (soak.nonFiniteSeen()) {
        std::fflush(stdout);
        std::fprintf(stderr, "gridkeep: --soak-stats: %llu objects were found with a non-finite position\n",
                     (unsigned long long)soak.nonFiniteSeen());
        return 3;
      }
    } else {
      runner.runFrames(frames);
    }
  } else {
#ifdef GRIDKEEP_HAVE_SDL
    host::WindowedRun run;
    run.frames = opt.frames;
    run.screenshot = opt.screenshot;
    run.script = opt.inputFile.empty() ? nullptr : &script;
    run.stats = opt.frameStats ? &stats : nullptr;
    run.sprites = &sprites;
    if (int code = host::SdlApp::run(world, run); code != 0) return code;
#endif
  }
  if (opt.frameStats) std::fputs(stats.report().c_str(), stdout);
  std::fflush(stdout);

  if (!opt.dumpState.empty() && !host::writeFileAtomically(opt.dumpState, dumpState(world), error)) {
    std::fprintf(stderr, "gridkeep: --dump-state: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
