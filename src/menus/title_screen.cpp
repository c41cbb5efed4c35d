/*
 * Waits for a start input and blinks a hint meanwhile. The input actions are created once with
 * their callbacks, then enabled and disabled with the component, while onFrame polls Enter and the
 * pad's Start directly. All these routes end in StartGame, whose starting_ flag lets one call
 * through and also stops the blinking.
 */
#include "menus/title_screen.h"

#include <cmath>

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_input_actions.h"
#include "run/global_control.h"

TitleScreen::TitleScreen() = default;
TitleScreen::~TitleScreen() = default;

void TitleScreen::visitFields(host::FieldVisitor& v) {
  v.field("hint", hint);
  v.field("blinkPeriod", blinkPeriod);
  v.field("litShare", litShare);
}

void TitleScreen::validate(host::FieldErrors& e) const {
  // The negated range also rejects NaN, for which both comparisons are false.
  if (!(blinkPeriod >= 0 && blinkPeriod <= 60)) e.fail("blinkPeriod", "expected seconds from 0 to 60");
  if (!(litShare >= 0 && litShare <= 1)) e.fail("litShare", "expected a share from 0 to 1");
}

bool TitleScreen::callOperation(std::string_view name) {
  static const host::Operation<TitleScreen> ops[] = {{"StartGame", &TitleScreen::StartGame}};
  return host::callNamed(this, ops, name);
}

void TitleScreen::onCreate() {
  input_ = std::make_unique<PlayerInputActions>();
  GamePlayActions gamePlay = input_->GamePlay();
  gamePlay.Jump().performed.add([this](const host::InputCallbackContext&) { StartGame(); });
  // A touch screen has no keys: a tap begins too.
  gamePlay.TouchPress().started.add([this](const host::InputCallbackContext&) { StartGame(); });
}

void TitleScreen::onActivate() {
  if (input_) input_->GamePlay().Enable();
}

void TitleScreen::onDeactivate() {
  if (input_) input_->GamePlay().Disable();
}

void TitleScreen::onFrame() {
  host::World& world = object().world();
  const host::Input& in = world.input();
  // Alt+Enter switches full screen; it does not begin a run.
  const bool alt = in.isDown("<Keyboard>/leftAlt") || in.isDown("<Keyboard>/rightAlt");
  if ((in.wasPressedThisFrame("<Keyboard>/enter") && !alt) || in.wasPressedThisFrame("<Gamepad>/start")) StartGame();

  // The hint may not be this component's own object: hiding that would deactivate the component,
  // and no frame would light it again.
  if (host::SceneObject* h = hint.get(); h && h != &object()) {
    blinkClock_ += world.time().deltaTime;
    bool lit = true;
    // With 1.2 and 0.7 the hint is lit for the first 0.84 s of each turn: a clock of 2.0 leaves
    // 0.8, lit, and 2.1 leaves 0.9, dark. A period of 0 is kept out because fmod by zero gives
    // NaN, which would compare as dark.
    if (blinkPeriod > 0 && !starting_) lit = std::fmod(blinkClock_, double(blinkPeriod)) < double(blinkPeriod * litShare);
    if (h->activeSelf() != lit) h->setActive(lit);
  }
}

void TitleScreen::StartGame() {
  // Two inputs can arrive close together, such as Jump and Enter; the flag keeps the second from
  // resetting the record and requesting the level again.
  if (starting_) return;
  starting_ = true;
  // Without a run record the reset is skipped and the level still loads.
  if (GlobalControl* record = GlobalControl::Instance.get()) record->InitializeData();
  object().world().loadScene(kFirstLevel);
}
