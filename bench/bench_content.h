// The game's content folder, loaded once for every benchmark of the binary.
#pragma once

#include <cstdio>
#include <memory>

#include "game/register_components.h"
#include "host/content.h"
#include "host/log.h"
#include "host/random.h"
#include "host/world.h"

inline const host::Content& benchContent() {
  static host::ComponentRegistry registry;
  static std::unique_ptr<host::Content> c = [] {
    registerGameComponents(registry);
    auto c = std::make_unique<host::Content>(registry);
    host::ContentErrors errors;
    if (!c->loadDirectory(GRIDKEEP_SOURCE_CONTENT, errors))
      for (const auto& m : errors.messages()) std::fprintf(stderr, "%s\n", m.c_str());
    return c;
  }();
  return *c;
}

// A World with the given scene built (its first frame run), seeded the same every time.
inline void buildScene(host::World& world, int scene, uint64_t seed) {
  host::Log::clear();
  host::Random::seed(seed);
  world.loadSceneNow(scene);
  world.frame(1.0 / 60);
}
