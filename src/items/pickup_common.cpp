/*
 * Carries a pickup from the tips box to its removal. Equipment looks up the player's points,
 * passes the payment step and is mounted on him; items skip payment and write straight into the
 * class-wide item slot. Both ways can end in removeTaken, which closes the box before the object
 * goes.
 */
#include "items/pickup_common.h"

#include "host/content.h"
#include "host/render/sprite_renderer.h"
#include "host/scene_object.h"
#include "host/strings.h"
#include "host/ui/ui_image.h"
#include "host/world.h"
#include "hud/coin_ui.h"
#include "hud/ui_manager.h"
#include "items/item_images.h"
#include "run/game_controller.h"
#include "sound/sounds.h"

PlayerPoints findPlayerPoints(const host::World& world, const char* mountChild) {
  PlayerPoints out;
  host::SceneObject* p = world.findWithTag("Player");
  if (!p) return out;
  out.player = p->handle();
  if (host::SceneObject* tips = p->findChild("Pos_NoItems")) out.posNoItems = tips->handle();
  // A null mountChild means the pickup mounts nothing, and posMount stays empty.
  if (mountChild)
    if (host::SceneObject* m = p->findChild(mountChild)) out.posMount = m->handle();
  return out;
}

bool payForEquipment(host::World& world, bool isShopItem, int price, bool inside,
                     const host::TemplateRef& noMoneyTips, const PlayerPoints& points, bool carried) {
  if (!GameController::isInputEnabled) return false;
  if (!isShopItem) return inside;
  // This comes before the price test, so a carried good is refused with its own tip even when the
  // player is also short of coins.
  if (carried) {
    if (!inside) return false;
    host::Sfx::playUi(sound::kNoCoins);
    const host::TemplateDef* tip = world.content() ? world.content()->templateAt(kCarriedTip) : nullptr;
    if (host::SceneObject* at = points.posNoItems.get(); at && tip) world.instantiate(*tip, at->position());
    return false;
  }
  // Exact money is enough: with 25 coins a price of 25 passes and leaves 0, while 24 coins are
  // refused. Sound and tip need the body inside, so a key press elsewhere in the room stays
  // silent.
  if (CoinUI::CurrentCoinNumber < price) {
    if (inside) host::Sfx::playUi(sound::kNoCoins);
    if (inside && noMoneyTips)
      if (host::SceneObject* at = points.posNoItems.get()) world.instantiate(*noMoneyTips.def, at->position());
    return false;
  }
  // This must stay ahead of the subtraction, or a press away from the good would charge for it.
  if (!inside) return false;
  CoinUI::CurrentCoinNumber -= price;
  host::Sfx::playUi(sound::kShopBuy);
  return true;
}

std::string priceLine(bool isShopItem, int price) {
  // The line brings its own leading break, so callers can append it directly; a good that is not
  // for sale adds nothing.
  return isShopItem ? "\n" + statLine("tips.price", price) : std::string();
}

std::string shownName(const std::string& nameKey, const std::string& name) {
  return nameKey.empty() ? name : host::Strings::get(nameKey);
}

std::string statLine(std::string_view key, int value) { return host::Strings::format(key, {std::to_string(value)}); }

void showTipsAt(const host::Component& self, bool show, const std::string& text) {
  if (UIManager* ui = UIManager::MyInstance(self.object().world()))
    ui->ShowWeaponTipsBox(show, self.object().position().xy(), text);
}

std::string ownSprite(const host::SceneObject& self) {
  const host::SpriteRenderer* sr = self.getComponent<host::SpriteRenderer>();
  return sr ? sr->sprite : std::string();
}

// The object is created as the player's child with his rotation, and only its position is then
// corrected to the mount point. Null also comes back for an empty template or a failed creation,
// so callers must check the result.
host::SceneObject* mountOnPlayer(host::World& world, const host::TemplateRef& t, const PlayerPoints& points) {
  host::SceneObject* p = points.player.get();
  if (!p || !t) return nullptr;
  host::SceneObject* o = world.instantiate(*t.def, p->position(), p->eulerAngles(), p->handle());
  if (!o) return nullptr;
  host::SceneObject* at = points.posMount.get();
  o->setPosition(at ? at->position() : p->position());
  return o;
}

void removeTaken(host::Component& self, const std::string* shownTips) {
  // The box is hidden first, while the pickup's position and world are still at hand.
  if (shownTips) showTipsAt(self, false, *shownTips);
  self.object().world().destroy(self.objectHandle());
}

// Id and name must belong together: the slot draws its icon from the id but creates the thrown
// object from the name. The old count is overwritten, not added to: 3 left plus a pickup of 2
// gives 2.
void giveItem(host::Component& self, int id, const std::string& name, int num, const std::string* shownTips) {
  ItemImages::itemID = id;  // the slot's icon follows the id from the next frame on
  ItemImages::currentItemName = name;
  ItemImages::curItemQuantity = num;
  removeTaken(self, shownTips);
}

void validateShopGood(host::FieldErrors& e, bool isShopItem, int price, const host::TemplateRef& noMoneyTips) {
  // Price and tip are checked only for shop goods, because payment ignores both otherwise. A price
  // of 0 is accepted.
  if (!isShopItem) return;
  if (price < 0) e.fail("price", "a price cannot be negative");
  if (!noMoneyTips) e.fail("noMoneyTips", "a shop good needs the tip shown without enough coins");
}

void validateCountRange(host::FieldErrors& e, const char* lowName, int low, const char* highName, int high) {
  // Equal bounds are accepted and give a fixed count; the fault is reported on the upper field.
  if (high < low) e.fail(highName, std::string("the upper bound is below the lower bound, ") + lowName);
}
