/*
 * Turns the current shield id into an icon and a shield object, then passes the shield input on to
 * that object. onCreate binds the input; onStart takes the id from the run record, sets the sprite
 * and builds the shield; press and release reach it through the static handle shieldBlcok. As that
 * handle is read afresh on each call, a shield swapped in during the level gets the next input.
 */
#include "combat/shield_image.h"

#include "combat/shield_block.h"
#include "host/class_state.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/world.h"
#include "run/game_controller.h"
#include "run/global_control.h"

// Static members outlive the slot object. A changeable static added to the class needs a line here
// too, or its old value survives the reset.
GK_CLASS_RESET([] {
  ShieldImage::shieldID = 0;
  ShieldImage::img = {};
  ShieldImage::currentShieldObj = {};
  ShieldImage::shieldBlcok = {};
});

ShieldImage::ShieldImage() = default;
ShieldImage::~ShieldImage() = default;

namespace {
std::string newRunFault(const std::vector<host::TemplateRef>& shields) {
  // An empty list passes, since a slot may have no tables; 1 or 2 templates are refused, 3 or more
  // accepted.
  if (shields.empty() || shields.size() >= size_t(ShieldImage::kNewRunShields)) return "";
  return "needs a shield for every id a new run can draw (0 to 2)";
}
}  // namespace

void ShieldImage::visitFields(host::FieldVisitor& v) {
  v.field("shieldImages", shieldImages).doc("by shield id");
  v.field("shieldTemplates", shieldTemplates).check<newRunFault>("ids 0 to 2 at least").doc("one for each icon");
}

void ShieldImage::validate(host::FieldErrors& e) const {
  // One id indexes both lists, so unequal lengths would leave some id with an icon but no shield,
  // or the reverse.
  if (shieldImages.size() != shieldTemplates.size())
    e.fail("shieldTemplates", "needs one template for each icon in shieldImages");
}

bool ShieldImage::callOperation(std::string_view name) {
  static const host::Operation<ShieldImage> ops[] = {{"UseShield", &ShieldImage::UseShield},
                                                     {"ReleaseShield", &ShieldImage::ReleaseShield}};
  return host::callNamed(this, ops, name);
}

void ShieldImage::onCreate() {
  controls.bind(*this)
      .onStarted(&GamePlayActions::UseShield, [this] { UseShield(); })
      .onCancelled(&GamePlayActions::UseShield, [this] { ReleaseShield(); });
}

void ShieldImage::onStart() {
  img = object().getHandle<host::UiImage>();
  if (!img)
    if (host::SceneObject* icon = object().findChild(kIconChild)) img = icon->getHandle<host::UiImage>();

  // Without a run record the id keeps its class-wide value.
  if (GlobalControl* g = GlobalControl::Instance.get()) shieldID = g->ShieldID;
  // Ids outside the tables (a slot without tables) keep the id but build and show nothing.
  bool known = shieldID >= 0 && size_t(shieldID) < shieldTemplates.size();
  // The icon has its own range test because the one above covers the templates alone.
  if (host::UiImage* i = img.get())
    if (shieldID >= 0 && size_t(shieldID) < shieldImages.size()) i->sprite = shieldImages[size_t(shieldID)];

  host::World& w = object().world();
  host::SceneObject* p = w.findWithTag("Player");
  player = p ? p->handle() : host::ObjectHandle();
  host::SceneObject* pos = p ? p->findChild("Pos_Shield") : nullptr;
  Pos_Shield = pos ? pos->handle() : host::ObjectHandle();

  // Cleared ahead of the early returns, so a slot that builds nothing does not keep handles to an
  // earlier shield.
  currentShieldObj = {};
  shieldBlcok = {};
  if (!p || !known || !shieldTemplates[size_t(shieldID)]) return;
  host::SceneObject* s = w.instantiate(*shieldTemplates[size_t(shieldID)].def, p->position(), p->eulerAngles());
  if (!s) return;
  currentShieldObj = s->handle();
  s->setParent(player);
  // Set after the parenting, so the shield ends up at "Pos_Shield", or at the player's own
  // position when that child is missing.
  s->setPosition(pos ? pos->position() : p->position());
  shieldBlcok = s->getHandle<ShieldBlock>();
}

void ShieldImage::UseShield() {
  // A press while input is off is dropped, not stored for later.
  if (!GameController::isInputEnabled) return;
  if (ShieldBlock* b = shieldBlcok.get()) b->UseShield();
}

void ShieldImage::ReleaseShield() {
  if (!GameController::isInputEnabled) return;
  if (ShieldBlock* b = shieldBlcok.get()) b->ReleaseShield();
}
