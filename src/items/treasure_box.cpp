/*
 * Lets the player open a chest once and throws a reward through dropReward. The trigger callbacks
 * maintain canOpen, and OpenTreasureBox, reached by key or by operation name, checks it together
 * with isOpened. LevelGenerator may replace weaponTemplates before the chest is opened.
 */
#include "items/treasure_box.h"

#include "host/content.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "items/reward_drop.h"
#include "player/player_shapes.h"
#include "run/game_controller.h"
#include "sound/sounds.h"

// Defined here, where the full Animator type is included; the header only forward-declares it.
TreasureBox::TreasureBox() = default;
TreasureBox::~TreasureBox() = default;

void TreasureBox::visitFields(host::FieldVisitor& v) {
  v.field("weaponTemplates", weaponTemplates).nonEmpty();
  v.field("upSpeed", upSpeed).unit("units/s");
}

bool TreasureBox::callOperation(std::string_view name) {
  static const host::Operation<TreasureBox> ops[] = {{"OpenTreasureBox", &TreasureBox::OpenTreasureBox}};
  return host::callNamed(this, ops, name);
}

void TreasureBox::onCreate() {
  controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { OpenTreasureBox(); });
}

void TreasureBox::onStart() {
  anim = object().getHandle<host::Animator>();
  isOpened = false;
}

void TreasureBox::onTriggerBegin(host::Collider& other) {
  if (isPlayerBody(other)) canOpen = true;
}

void TreasureBox::onTriggerEnd(host::Collider& other) {
  if (isPlayerBody(other)) canOpen = false;
}

void TreasureBox::OpenTreasureBox() {
  // The key binding fires wherever the player stands, so the place is checked here along with the
  // input state.
  if (!GameController::isInputEnabled || !canOpen || isOpened) return;
  if (host::Animator* a = anim.get()) a->setTrigger("Open");
  sound::playAt(sound::kChestOpen, object());
  dropReward(object().world(), weaponTemplates, object().position(), upSpeed);
  // Set whatever dropReward returns, so a draw that yields nothing still uses up the chest.
  isOpened = true;
}
