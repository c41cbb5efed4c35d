// What the equipment and item pickups share: finding the player's points, the payment of a
// shop good, the tips box at the pickup, and the hand-over into the item slot.
#pragma once

#include <string>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/scene_object.h"
#include "hud/ui_manager.h"

namespace host {
class FieldErrors;
class SceneObject;
class World;
}  // namespace host

// The player (tag "Player") and two of his child points; missing ones stay empty.
struct PlayerPoints {
  host::ObjectHandle player;
  host::ObjectHandle posNoItems;  // "Pos_NoItems": where refusal tips appear
  host::ObjectHandle posMount;    // the point the pickup mounts its object at, if any
};
PlayerPoints findPlayerPoints(const host::World& world, const char* mountChild);

// The payment step of a piece of equipment. True when the take goes on: input is enabled,
// the body is inside and, for a shop good, the price has been paid. A good the player
// cannot afford shows the no-money tip at "Pos_NoItems" when the body is inside. A good the
// player already carries (`carried`) is not sold: no coin is taken and kCarriedTip shows.
inline constexpr const char* kCarriedTip = "templates/tips/already_carried.json";
bool payForEquipment(host::World& world, bool isShopItem, int price, bool inside,
                     const host::TemplateRef& noMoneyTips, const PlayerPoints& points, bool carried);

// The price line a shop good adds to its tips text.
std::string priceLine(bool isShopItem, int price);
// The name a tips box shows: the string table's entry of nameKey, or name when no key is set.
std::string shownName(const std::string& nameKey, const std::string& name);
// One numbered line of a tips box, the table's pattern for key with the value in it.
std::string statLine(std::string_view key, int value);

// Shows or hides the HUD's tips box at the pickup's position.
void showTipsAt(const host::Component& self, bool show, const std::string& text);
// Shows (or hides) the tips box with self's tipsText(), composed again when the language
// changes while the box is up.
template <class T>
void showTipsOf(T& self, bool show) {
  if (UIManager* ui = UIManager::MyInstance(self.object().world()))
    ui->ShowWeaponTipsBox(show, self.object().position().xy(), [h = self.template handleAs<T>()] {
      const T* p = h.get();
      return p ? p->tipsText() : std::string();
    });
}

// The sprite of the pickup's own sprite renderer ("" without one).
std::string ownSprite(const host::SceneObject& self);

// Builds the template under the player at his position and rotation and moves it to the
// mount point (the player's position without one). Null without a player.
host::SceneObject* mountOnPlayer(host::World& world, const host::TemplateRef& t, const PlayerPoints& points);

// Removes a taken pickup. The host ends no contact for a removed object, so a pickup that
// showed the tips box (shownTips not null) hides it with that text first.
void removeTaken(host::Component& self, const std::string* shownTips);

// Hands the item over to the item slot (replacing the old one and its count; the slot's
// icon follows) and removes the pickup as removeTaken does.
void giveItem(host::Component& self, int id, const std::string& name, int num, const std::string* shownTips);

// Faults shared by the tuning values.
void validateShopGood(host::FieldErrors& e, bool isShopItem, int price, const host::TemplateRef& noMoneyTips);
void validateCountRange(host::FieldErrors& e, const char* lowName, int low, const char* highName, int high);
