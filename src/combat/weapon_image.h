// The weapon slot on the HUD: shows the icon of the weapon the player carries, owns the
// current weapon and turns each press of "Attack" into an attack. A melee weapon is an
// object under the player whose WeaponAttack swings once per press, with no cool-down; a
// bow is no object: it fires one to three arrows from the player's fire point, at most once
// per tick of its re-arm clock.
//
// Weapon ids: 0 to 19 index weaponTemplates (melee); 20 to 29 are the bows "Bow1".."Bow10",
// and the bow whose name ends in k fires arrows[k - 1].
//
// The current weapon is class-wide, so pickups can swap it during a level and the level exit
// carries weaponID and currentArrowNum into the run record. Each level's slot rebuilds the
// weapon from the run record when it starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "player/component_controls.h"

namespace host {
class UiImage;
}  // namespace host

class WeaponAttack;

class WeaponImage : public host::Component {
 public:
  GK_COMPONENT(WeaponImage)

  WeaponImage();
  ~WeaponImage() override;

  static constexpr int kFirstBowID = 20;
  static constexpr int kBowCount = 10;

  // Tuning.
  std::vector<std::string> weaponImages;         // HUD icon sprite per weapon id
  std::vector<host::TemplateRef> weaponTemplates;  // melee weapon per melee id
  std::vector<host::TemplateRef> arrows;         // entry k-1 is fired by "Bowk"
  float y = 0;                                   // world units: a double shot starts this far above and below
  float coolDownTime = 0.5f;                     // seconds: period of the bow's re-arm clock
  host::ObjectRef icon;                          // the image showing the icon; empty: the image on this object

  // Carried weapon, class-wide.
  inline static int weaponID = 0;
  inline static int currentArrowNum = 0;           // arrows per bow shot: 1, 2 or 3
  inline static std::string currentWeaponPropName;  // "Bow" for every bow; anything else is melee
  inline static std::string currentWeaponName;      // "Bow1".."Bow10" for bows
  inline static host::Handle<host::UiImage> imgIcon;
  inline static host::Handle<WeaponAttack> weaponAttack;
  inline static host::ObjectHandle currentWeaponObj;

  // Fires the current weapon; bound to the performed phase of "Attack".
  void Attack();

  // The arrow template a bow of that name fires, or null for a name outside "Bow1".."Bow10".
  const host::TemplateRef* arrowFor(std::string_view bowName) const;
  bool armed() const { return canShoot; }
  float nextShotTick() const { return nextFireTime; }

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  float nextFireTime = 0;  // seconds of game time: next tick of the re-arm clock
  bool canShoot = false;
  ComponentControls controls;
  host::ObjectHandle player;
  host::ObjectHandle posWeapon;
  host::ObjectHandle posFireBall;

  void fireArrow(const host::TemplateRef& arrow, host::Vec3 position, host::Vec3 euler);
};
