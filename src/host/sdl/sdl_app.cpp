#include "host/sdl/sdl_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <cstdio>
#include <thread>

#include "host/frame_stats.h"
#include "host/application.h"
#include "host/content.h"
#include "host/display.h"
#include "host/input.h"
#include "host/log.h"
#include "host/png.h"
#include "host/render/display_config.h"
#include "host/render/on_screen_stick.h"
#include "host/render/scene_drawer.h"
#include "host/render/sprite_library.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_input.h"
#include "host/sdl/sdl_window.h"
#include "host/sdl/sprite_textures.h"
#include "host/sdl/text_textures.h"
#include "host/world.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// SDL's lifetime for one run.
struct SdlSession {
  bool ok = false;
  SdlSession() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");  // buttonSouth is the lower button
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  ~SdlSession() { SDL_Quit(); }
};

// The touch device a script's touches claim to come from.
constexpr SDL_TouchID kScriptTouchDevice = 0x67726b;

bool isFullScreenToggle(const SDL_KeyboardEvent& k) {
  if (k.repeat) return false;
  if (k.keysym.scancode == SDL_SCANCODE_F11) return true;
  return (k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
         (k.keysym.mod & KMOD_ALT);
}

}  // namespace

namespace {
// SDL and the window, opened by openWindowEarly() or by run() itself.
struct Opened {
  std::unique_ptr<SdlSession> sdl;
  std::unique_ptr<SdlWindow> window;
  std::string error;  // why the window is not there
};
Opened& opened() {
  static Opened o;
  return o;
}
void startNow() {
  Opened& o = opened();
  if (o.sdl) return;
  o.sdl = std::make_unique<SdlSession>();
  if (!o.sdl->ok) o.error = std::string("cannot start the window back-end: ") + SDL_GetError();
}
void openNow() {
  startNow();
  Opened& o = opened();
  if (!o.sdl->ok || o.window || !o.error.empty()) return;
  o.window = std::make_unique<SdlWindow>();
  if (!o.window->open(o.error)) o.window.reset();
}
}  // namespace

void SdlApp::startPlatform() { startNow(); }
void SdlApp::openWindowEarly() { openNow(); }

void SdlApp::closeWindow() {
  Opened& o = opened();
  o.window.reset();
  o.sdl.reset();
  o.error.clear();
}

int SdlApp::run(World& world, const WindowedRun& run) {
  openNow();
  struct CloseAtEnd {
    ~CloseAtEnd() { SdlApp::closeWindow(); }
  } closeAtEnd;
  if (!opened().window) {
    std::fprintf(stderr, "gridkeep: %s (try --headless)\n", opened().error.c_str());
    return 1;
  }
  Application::setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  SdlWindow& window = *opened().window;
  std::string error;

  Log::write("window: " + window.rendererName() + " renderer, vsync " + (window.vsync() ? "on" : "off") +
             (window.rendererReason().empty() ? "" : " (" + window.rendererReason() + ")"));

  // Sprites into the atlas: those the content check loaded, or else loaded here. The content
  // check reports faults; here a faulty sprite is only drawn as the checker.
  SpriteLibrary own;
  if (const Content* content = world.content(); content && !run.sprites) {
    ContentErrors spriteErrors;
    own.load(*content, spriteErrors);
    for (const std::string& m : spriteErrors.messages()) Log::write("sprites: " + m);
  }
  SpriteLibrary& sprites = run.sprites ? *run.sprites : own;
  SpriteTextures textures;
  if (!textures.upload(window.renderer(), sprites, error)) {
    std::fprintf(stderr, "gridkeep: %s\n", error.c_str());
    return 1;
  }
  sprites.releasePixels();  // drawn from the textures from now on
  // Texts: a font that cannot be opened is logged once; the game then runs without text.
  TextTextures text;
  text.open(displayConfigOf(world.content()).font);
  SceneDrawer drawer(sprites);
  DrawList list, shown;  // this frame's, and the one on screen
  bool redraw = true;     // the window needs a fresh frame whatever the list says
  // A render reset: every texture the renderer has is made again (a lost device loses them
  // all, lost targets their pictures; making all of them again is cheap, and rare).
  // The sprites' pixels went after the upload: the atlas is packed again from the content
  // (the same sprites in the same places) for the new pages, and its pixels freed again.
  bool texturesGone = false;  // a script replaced the renderer: its textures are freed
  std::unique_ptr<SpriteLibrary> repacked;
  auto remakeTextures = [&] {
    if (texturesGone) text.forget();
    else text.clear();
    std::string why;
    bool ok = window.remakeTextures(texturesGone, why);
    auto fresh = std::make_unique<SpriteLibrary>();
    if (const Content* content = world.content()) {
      ContentErrors faults;  // reported at the first load
      fresh->load(*content, faults);
    }
    const bool same = fresh->size() == sprites.size();
    if (!same) why = "the sprites could not be packed again as they were";
    ok = textures.remake(window.renderer(), texturesGone, ok && same ? fresh.get() : nullptr, why) && ok && same;
    if (!ok) Log::write("window: after a render reset: " + why);
    fresh->releasePixels();
    repacked = std::move(fresh);
    texturesGone = false;
    redraw = true;
  };
  // A script's render reset: a lost device is played as a driver restart would do it, with
  // a new renderer; then the platform's own event is queued.
  auto scriptedReset = [&](const InputEvent& r) {
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    if (r.value > 0.5f) {
      std::string why;
      if (!window.replaceRenderer(why)) Log::write("window: " + why);
      texturesGone = true;
      reset.type = SDL_RENDER_DEVICE_RESET;
    }
    SDL_PushEvent(&reset);
  };

  Display::attachBackEnd(true);
  Display::setCurrent(window.mode(), window.picture());
  SdlInput devices;
  if (SdlInput::touchScreenPresent()) world.input().setTouchInUse(true);
  SdlAudioDevice audio;
  bool devicesOpen = false;

  auto frameStart = Clock::now();
  auto deadline = frameStart;
  auto last = frameStart;
  uint64_t frames = 0;
  bool quit = false;
  std::set<SDL_Scancode> shortcutKeys;  // held down as the full-screen shortcut
  while (!quit && !(run.frames && frames >= *run.frames)) {
    const auto now = Clock::now();
    double dt = frames == 0 ? kFrameCap : std::chrono::duration<double>(now - last).count();
    last = now;
    dt = std::min(dt, kLongestFrame);
    // A scripted run replays frame by frame as it would headless, whatever the machine's pace.
    if (run.script) dt = kFrameCap;

    Input& in = world.input();
    // A script's touches become the platform's own finger events, queued before this frame's
    // events are read, so they take the path a finger on the screen takes.
    if (run.script) run.script->apply(world.time().frameCount + 1, in, [&window](const InputEvent& t) {
      SDL_Event f{};
      f.type = t.touch == InputEvent::TouchPhase::Down ? SDL_FINGERDOWN
               : t.touch == InputEvent::TouchPhase::Up ? SDL_FINGERUP
                                                       : SDL_FINGERMOTION;
      f.tfinger.touchId = kScriptTouchDevice;
      f.tfinger.fingerId = t.finger;
      f.tfinger.x = t.at.x;
      f.tfinger.y = 1 - t.at.y;  // SDL's y points down
      f.tfinger.pressure = t.touch == InputEvent::TouchPhase::Up ? 0.0f : 1.0f;
      f.tfinger.windowID = SDL_GetWindowID(window.window());
      SDL_PushEvent(&f);
    }, scriptedReset);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) quit = true;
      // The shortcut's keys stay the shortcut's: the Enter of Alt+Enter must not also press
      // the focused button of a menu.
      if (e.type == SDL_KEYDOWN && isFullScreenToggle(e.key)) {
        Display::fullScreenShortcut();
        shortcutKeys.insert(e.key.keysym.scancode);
        continue;
      }
      if (e.type == SDL_KEYUP && shortcutKeys.erase(e.key.keysym.scancode)) continue;
      if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        redraw = true;
        window.invalidate();
      }
      if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) remakeTextures();
      devices.handle(e, in);
    }
    if (quit) break;
    OnScreenStick::setTouchControlsShown(in.touchInUse());

    if (run.stats) run.stats->begin();
    world.frame(dt);
    if (run.stats) run.stats->phase(FrameStats::Simulate);
    if (Application::quitRequested()) quit = true;

    if (auto request = Display::takeRequest()) window.apply(*request);
    window.refit();
    Display::setCurrent(window.mode(), window.picture());
    drawer.build(world, list);
    if (run.stats) run.stats->phase(FrameStats::Build);
    // A frame that looks like the one on screen is not drawn again: an idle game costs
    // only its simulation.
    if (redraw || !(list == shown)) {
      window.draw(list, textures, &text);
      if (run.stats) run.stats->phase(FrameStats::Draw);
      window.present();
      if (run.stats) run.stats->phase(FrameStats::Present);
      std::swap(list, shown);
      redraw = false;
    }
    if (run.stats) run.stats->end();
    ++frames;

    if (!devicesOpen) {
      // Pads and sound after the first frame is up: they are slow to start and nothing
      // needs them before.
      devicesOpen = true;
      if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) devices.openPads(world.input());
      else Log::write(std::string("input: no game controllers: ") + SDL_GetError());
      audio.start();
    }
    audio.poll();

    // The frame cap: vsync holds most loops already; this one holds the rest.
    deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameCap));
    const auto after = Clock::now();
    if (deadline > after) std::this_thread::sleep_until(deadline);
    else if (after - deadline > std::chrono::milliseconds(100)) deadline = after;  // fell behind: do not race
  }

  int code = 0;
  if (!run.screenshot.empty()) {
    window.draw(shown, textures, &text);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (!window.readPixels(rgb, w, h, error) || !writePng(run.screenshot, rgb.data(), w, h, 3, error)) {
      std::fprintf(stderr, "gridkeep: --screenshot: %s\n", error.c_str());
      code = 1;
    }
  }
  Display::attachBackEnd(false);
  OnScreenStick::setTouchControlsShown(false);
  return code;
}

}  // namespace host
