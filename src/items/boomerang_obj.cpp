/*
 * Keeps picking true while the player's body is inside the trigger and shows or hides the tips
 * along with it. The use key is bound at creation to PickBoomerang, which does nothing for a
 * bundle the player is not standing in. The sprite and the count are settled at start, before they
 * are handed over.
 */
#include "items/boomerang_obj.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "items/loot_attraction.h"
#include "player/player_shapes.h"
#include "run/game_controller.h"

void BoomerangObj::visitFields(host::FieldVisitor& v) {
  v.field("damage", damage).unit("hit points");
  v.field("minBoomerangNum", minBoomerangNum).atLeast(0);
  v.field("maxBoomerangNum", maxBoomerangNum);
}

void BoomerangObj::validate(host::FieldErrors& e) const {
  validateCountRange(e, "minBoomerangNum", minBoomerangNum, "maxBoomerangNum", maxBoomerangNum);
}

bool BoomerangObj::callOperation(std::string_view name) {
  static const host::Operation<BoomerangObj> ops[] = {{"PickBoomerang", &BoomerangObj::PickBoomerang}};
  return host::callNamed(this, ops, name);
}

void BoomerangObj::onCreate() { controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { PickBoomerang(); }); }

void BoomerangObj::onStart() {
  sprite = ownSprite(object());
  // The upper bound is excluded: the defaults 1 and 2 give a count of 1.
  num = drawLootAmount(minBoomerangNum, maxBoomerangNum);
}

std::string BoomerangObj::tipsText() const { return statLine("tips.boomerang", damage); }

void BoomerangObj::onTriggerBegin(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  picking = true;
  showTipsOf(*this, true);
}

void BoomerangObj::onTriggerEnd(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  picking = false;
  showTipsOf(*this, false);
}

void BoomerangObj::PickBoomerang() {
  // Key presses and calls by name both arrive here, so the checks for enabled input and for the
  // player's presence sit here and not in the key binding.
  if (!GameController::isInputEnabled || !picking) return;
  std::string shown = tipsText();
  // shown is a local, so its address is good only during this call.
  giveItem(*this, 0, "Boomerang", num, &shown);
}
