// A windowed run on SDL's dummy video driver: frames run with real time, the screenshot
// is the window's image, the display reports the window, and the audio device opens.
// Built only where the tests link the SDL back-end.
#ifdef GRIDKEEP_HAVE_SDL

#include "host/sdl/sdl_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/display.h"
#include "host/render/camera.h"
#include "host/render/sprite_library.h"
#include "support/game_fixture.h"

namespace {

class SdlAppTest : public GameFixture {};

TEST_F(SdlAppTest, RunsFramesAndWritesTheWindowScreenshot) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  finish();
  makeWorld();
  world->createObject("Main Camera")->addComponent<host::Camera>();
  // Unique to this run: another build's tests may be writing theirs at the same time.
  std::string shot =
      (std::filesystem::temp_directory_path() / ("gridkeep-sdl-app-test-" + std::to_string(getpid()) + ".png")).string();
  std::filesystem::remove(shot);
  host::InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse("2 press <Keyboard>/d\n", "in.txt", error)) << error;
  host::WindowedRun run;
  run.frames = 3;
  run.screenshot = shot;
  run.script = &script;
  ASSERT_EQ(host::SdlApp::run(*world, run), 0);
  EXPECT_EQ(world->time().frameCount, 3u);
  EXPECT_GT(world->time().unscaledTime, 0);
  EXPECT_TRUE(world->input().isDown("<Keyboard>/d"));

  std::ifstream in(shot, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string png = ss.str();
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  // The window: a whole multiple of the 384 x 216 view.
  uint32_t w = be32(16), h = be32(20);
  EXPECT_EQ(w % 384, 0u);
  EXPECT_EQ(w / 384, h / 216);
  std::filesystem::remove(shot);

  bool windowLine = false, audioLine = false;
  for (const auto& l : host::Log::lines()) {
    windowLine = windowLine || l.rfind("window: ", 0) == 0;
    audioLine = audioLine || l.rfind("audio: ", 0) == 0;
  }
  EXPECT_TRUE(windowLine);
  EXPECT_TRUE(audioLine);
}

// The game hands the window the sprites its content check loaded: the window draws from
// them without loading them again, and frees their pixels once they are textures; a second
// upload of the freed library is refused with a message rather than drawing nothing.
TEST_F(SdlAppTest, DrawsFromTheSpritesItIsGivenAndFreesTheirPixels) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  content->addDataText("sprites/box.json", R"({"palette": {"a": "#ff0000"}, "sprites": {"red": {"rows": ["aa", "aa"]}}})", errors);
  finish();
  makeWorld();
  world->createObject("Main Camera")->addComponent<host::Camera>();
  host::SpriteLibrary sprites;
  host::ContentErrors faults;
  sprites.load(*content, faults);
  ASSERT_TRUE(faults.empty());
  const int red = sprites.find("box/red");
  ASSERT_GE(red, 0);
  ASSERT_EQ(sprites.pixel(red, 0, 0), (host::Rgba8{255, 0, 0, 255}));
  host::WindowedRun run;
  run.frames = 2;
  run.sprites = &sprites;
  ASSERT_EQ(host::SdlApp::run(*world, run), 0);
  EXPECT_EQ(sprites.find("box/red"), red) << "the sprites' places stay";
  EXPECT_EQ(sprites.pixel(red, 0, 0).a, 0) << "the pixels are freed";
  for (const host::AtlasPage& page : sprites.pages()) EXPECT_TRUE(page.pixels.empty());
  EXPECT_NE(host::SdlApp::run(*world, run), 0) << "a freed library cannot be uploaded again";
}

TEST_F(SdlAppTest, AltEnterTogglesFullScreenWithoutPressingEnter) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  finish();
  makeWorld();
  world->createObject("Main Camera")->addComponent<host::Camera>();
  host::SdlApp::startPlatform();
  // Alt+Enter held down: the menus never see the Enter.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.keysym.sym = SDLK_RETURN;
  e.key.keysym.mod = KMOD_LALT;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  host::WindowedRun run;
  run.frames = 2;
  ASSERT_EQ(host::SdlApp::run(*world, run), 0);
  EXPECT_FALSE(world->input().isDown("<Keyboard>/enter"));
  bool toggled = false;
  for (const auto& l : host::Log::lines()) toggled = toggled || l.rfind("display: full screen", 0) == 0;
  EXPECT_TRUE(toggled) << "the shortcut asked for full screen";
}

}  // namespace

#endif  // GRIDKEEP_HAVE_SDL
