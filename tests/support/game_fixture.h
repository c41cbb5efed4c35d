// Test support: a registry with every component, content from in-memory files or from the
// real content folder, a World, and the class-wide state reset between tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/register_components.h"
#include "host/application.h"
#include "host/audio.h"
#include "host/class_state.h"
#include "host/content.h"
#include "host/headless/headless_runner.h"
#include "host/log.h"
#include "host/random.h"
#include "host/strings.h"
#include "host/ui/ui_focus.h"
#include "host/world.h"
// Tests take the classes whose class-wide state they read from here.
#include "combat/shield_image.h"
#include "combat/weapon_image.h"
#include "enemies/boss_controller.h"
#include "hud/bomb_ui.h"
#include "hud/coin_ui.h"
#include "hud/health_bar.h"
#include "hud/key_ui.h"
#include "hud/magic_bar.h"
#include "hud/ui_manager.h"
#include "items/item_images.h"
#include "level/level_generator.h"
#include "menus/pause_menu.h"
#include "menus/sound_manager.h"
#include "player/control_bindings.h"
#include "player/jump_dust.h"
#include "run/game_controller.h"
#include "run/global_control.h"
#include "run/run_stats.h"

// The game's own string tables (content/text/), read once and put back for every test.
void useRealStringTables();

// Every class's registered reset, then the tests' own starting point: seed 1 (first, as the
// run's statistics take their seed from it) and the real string tables in English.
inline void resetClassWideState() {
  host::Random::seed(1);
  host::resetClassState();
  useRealStringTables();
  host::Strings::setLanguage(host::Language::English);
}

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    registerGameComponents(registry);
    content = std::make_unique<host::Content>(registry);
    resetClassWideState();
  }
  ~GameFixture() override {
    world.reset();
    resetClassWideState();
  }

  void addTemplate(const std::string& path, const std::string& text) { content->addTemplateText(path, text, errors); }
  void addScene(const std::string& path, const std::string& text) { content->addSceneText(path, text, errors); }
  // Finishes loading; fails the test on any content fault.
  void finish() {
    content->finish(errors);
    for (const auto& m : errors.messages()) ADD_FAILURE() << m;
  }
  host::World& makeWorld() {
    world = std::make_unique<host::World>(content.get());
    return *world;
  }
  void runFrames(uint64_t n) { host::HeadlessRunner(*world, nullptr).runFrames(n); }
  const host::TemplateDef& tmpl(const std::string& path) {
    const host::TemplateDef* t = content->templateAt(path);
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }

  host::ComponentRegistry registry;
  std::unique_ptr<host::Content> content;
  host::ContentErrors errors;
  std::unique_ptr<host::World> world;
};

// The game's own content folder, loaded once for every test that plays real levels.
const host::Content& realContent();
