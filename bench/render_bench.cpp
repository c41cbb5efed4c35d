// Drawing cost: one frame of simulation plus the drawing of a built level (scene 2) into
// an off-screen 384 x 216 target. Target: at most 2 ms median. With the window back-end
// linked in, the target is an SDL software renderer on a surface (no window); otherwise
// our own software canvas plays the same draw list.
#include <benchmark/benchmark.h>

#include "bench_content.h"

#include <cstdio>
#include <memory>

#include "game/register_components.h"
#include "host/content.h"
#include "host/log.h"
#include "host/random.h"
#include "host/render/camera.h"
#include "host/render/scene_drawer.h"
#include "host/render/sprite_renderer.h"
#include "host/render/software_canvas.h"
#include "host/render/sprite_library.h"
#include "host/world.h"
#ifdef GRIDKEEP_HAVE_SDL
#include <SDL.h>

#include "host/sdl/sprite_textures.h"
#endif

namespace {


const host::SpriteLibrary& sprites() {
  static host::SpriteLibrary lib;
  static bool loaded = [] {
    host::ContentErrors errors;
    lib.load(benchContent(), errors);
    return true;
  }();
  (void)loaded;
  return lib;
}

constexpr int kW = host::Camera::kViewWidthPx, kH = host::Camera::kViewHeightPx;

void BM_FrameAndDrawLevel(benchmark::State& state) {
  host::World world(&benchContent());
  buildScene(world, 2, 1);
  host::SceneDrawer drawer(sprites());
  host::DrawList list;
#ifdef GRIDKEEP_HAVE_SDL
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto textures = std::make_unique<host::SpriteTextures>();
  std::string error;
  if (!renderer || !textures->upload(renderer, sprites(), error)) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
#else
  host::SoftwareCanvas canvas(kW, kH);
#endif
  for (auto _ : state) {
    world.frame(1.0 / 60);
    drawer.build(world, list);
#ifdef GRIDKEEP_HAVE_SDL
    textures->drawWorld(renderer, list);
    SDL_RenderPresent(renderer);
    benchmark::DoNotOptimize(surface->pixels);
#else
    canvas.draw(list, sprites());
    benchmark::DoNotOptimize(canvas.pixels().data());
#endif
  }
  state.counters["items"] = double(list.world.size());
#ifdef GRIDKEEP_HAVE_SDL
  textures.reset();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
#endif
}
BENCHMARK(BM_FrameAndDrawLevel)->Unit(benchmark::kMicrosecond);

// Building the draw list alone.
void BM_BuildDrawList(benchmark::State& state) {
  host::World world(&benchContent());
  buildScene(world, 2, 1);
  host::SceneDrawer drawer(sprites());
  host::DrawList list;
  for (auto _ : state) {
    drawer.build(world, list);
    benchmark::DoNotOptimize(list.world.data());
  }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// Building it in a frame that changed the World's structure (a component switched off and
// on): the drawer looks through every object again.
void BM_BuildDrawListAfterChange(benchmark::State& state) {
  host::World world(&benchContent());
  buildScene(world, 2, 1);
  host::SceneDrawer drawer(sprites());
  host::DrawList list;
  host::Component* toggled = world.createObject("Toggled")->addComponent<host::SpriteRenderer>();
  for (auto _ : state) {
    toggled->setEnabled(!toggled->enabled());
    drawer.build(world, list);
    benchmark::DoNotOptimize(list.world.data());
  }
}
BENCHMARK(BM_BuildDrawListAfterChange)->Unit(benchmark::kMicrosecond);

// The window's check whether a frame looks like the one on screen, at its dearest: two equal
// lists of a built level compared whole.
void BM_DrawListsCompared(benchmark::State& state) {
  host::World world(&benchContent());
  buildScene(world, 2, 1);
  host::SceneDrawer drawer(sprites());
  host::DrawList list;
  drawer.build(world, list);
  const host::DrawList shown = list;
  for (auto _ : state) benchmark::DoNotOptimize(list == shown);
  state.counters["items"] = double(list.world.size() + list.ui.size() + list.uiText.size() + list.text.size());
}
BENCHMARK(BM_DrawListsCompared)->Unit(benchmark::kMicrosecond);

// Start-up work of the render model: every sprite file decoded and packed into the atlas.
void BM_LoadSprites(benchmark::State& state) {
  for (auto _ : state) {
    host::SpriteLibrary lib;
    host::ContentErrors errors;
    lib.load(benchContent(), errors);
    benchmark::DoNotOptimize(lib.size());
  }
}
BENCHMARK(BM_LoadSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
