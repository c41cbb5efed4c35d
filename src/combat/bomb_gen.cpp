/*
 * Turns a "UseBomb" press, or the operation named "GenBomb", into a thrown bomb or a tip. Both
 * routes end in GenBomb, which tests the input switch first and the stock second. The stock is
 * BombUI::CurrentBombNumber, a static shared with the HUD rather than kept per component.
 */
#include "combat/bomb_gen.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/bomb_ui.h"
#include "run/game_controller.h"

BombGen::BombGen() = default;
BombGen::~BombGen() = default;

void BombGen::visitFields(host::FieldVisitor& v) {
  v.field("bombTemplate", bombTemplate).nonEmpty();
  v.field("noItemTips", noItemTips);
}

bool BombGen::callOperation(std::string_view name) {
  static const host::Operation<BombGen> ops[] = {{"GenBomb", &BombGen::GenBomb}};
  return host::callNamed(this, ops, name);
}

void BombGen::onCreate() {
  controls.bind(*this).onPerformed(&GamePlayActions::UseBomb, [this] { GenBomb(); });
}

void BombGen::onStart() {
  host::SceneObject* p = object().world().findWithTag("Player");
  host::SceneObject* tips = p ? p->findChild("Pos_NoItems") : nullptr;
  // Without a player or the named child the handle stays empty, and GenBomb then shows no tip.
  Pos_NoItems = tips ? tips->handle() : host::ObjectHandle();
}

void BombGen::GenBomb() {
  // Leaving before the counter is read means that a press during disabled input costs no bomb and
  // shows no tip.
  if (!GameController::isInputEnabled) return;
  host::World& w = object().world();
  if (BombUI::CurrentBombNumber <= 0) {
    if (host::SceneObject* at = Pos_NoItems.get())
      if (noItemTips) w.instantiate(*noItemTips.def, at->position());
    return;
  }
  BombUI::CurrentBombNumber -= 1;
  if (bombTemplate) w.instantiate(*bombTemplate.def, object().position(), object().eulerAngles());
}
