/*
 * Rebuilds the carried weapon when a level starts and turns attack input into a swing or a volley
 * of arrows. onStart reads the run record, sets the icon, then either builds a melee object or
 * writes the bow's names; Attack later chooses its branch by currentWeaponPropName, not by
 * weaponID. For bows, onFrame grants a shot through canShoot and Attack spends it. Code that swaps
 * the weapon must therefore keep the static names, handles and arrow count in step.
 */
#include "combat/weapon_image.h"

#include <cmath>
#include <string>

#include "combat/weapon_attack.h"
#include "host/class_state.h"
#include "host/content.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/world.h"
#include "run/game_controller.h"
#include "run/global_control.h"

GK_CLASS_RESET([] {
  WeaponImage::weaponID = 0;
  WeaponImage::currentArrowNum = 0;
  WeaponImage::currentWeaponPropName.clear();
  WeaponImage::currentWeaponName.clear();
  WeaponImage::imgIcon = {};
  WeaponImage::weaponAttack = {};
  WeaponImage::currentWeaponObj = {};
});

WeaponImage::WeaponImage() = default;
WeaponImage::~WeaponImage() = default;

namespace {
// Entries past the tenth could not be fired, as arrowFor stops at kBowCount. A shorter list is
// accepted, and bows without an entry fire nothing.
std::string arrowsFault(const std::vector<host::TemplateRef>& arrows) {
  return arrows.size() > size_t(WeaponImage::kBowCount) ? "holds at most 10 arrow templates, one per bow" : "";
}
}  // namespace

void WeaponImage::visitFields(host::FieldVisitor& v) {
  v.field("weaponImages", weaponImages);
  v.field("weaponTemplates", weaponTemplates).doc("by weapon id");
  v.field("arrows", arrows).check<arrowsFault>("one per bow, at most 10");
  v.field("y", y).unit("world units");
  v.field("coolDownTime", coolDownTime).atLeast(0).unit("seconds");
  v.field("icon", icon);
}

bool WeaponImage::callOperation(std::string_view name) {
  static const host::Operation<WeaponImage> ops[] = {{"Attack", &WeaponImage::Attack}};
  return host::callNamed(this, ops, name);
}

void WeaponImage::onCreate() {
  controls.bind(*this).onPerformed(&GamePlayActions::Attack, [this] { Attack(); });
}

void WeaponImage::onStart() {
  // The names are static and may still hold an earlier level's bow; left in place, they would send
  // a melee weapon's attacks down the bow branch.
  currentWeaponPropName.clear();
  currentWeaponName.clear();
  host::World& world = object().world();
  host::SceneObject* p = world.findWithTag("Player");
  player = p ? p->handle() : host::ObjectHandle();
  host::SceneObject* weaponPoint = p ? p->findChild("Pos_Weapon") : nullptr;
  host::SceneObject* firePoint = p ? p->findChild("Pos_FireBall") : nullptr;
  posWeapon = weaponPoint ? weaponPoint->handle() : host::ObjectHandle();
  posFireBall = firePoint ? firePoint->handle() : host::ObjectHandle();

  GlobalControl* record = GlobalControl::Instance.get();
  if (record) weaponID = record->WeaponID;
  // Written once the level's start phase is over, so the level's own dump comes first.
  invokeCall([id = weaponID] { host::Log::write("weaponID=" + std::to_string(id)); }, 0);

  host::SceneObject* iconObject = icon ? icon.get() : &object();
  imgIcon = iconObject->getHandle<host::UiImage>();
  // An id outside the list, or one with no sprite name, leaves the image as it is.
  if (host::UiImage* img = imgIcon.get())
    if (weaponID >= 0 && size_t(weaponID) < weaponImages.size() && !weaponImages[size_t(weaponID)].empty())
      img->sprite = weaponImages[size_t(weaponID)];

  // A fresh weapon object for this level; the one of an earlier level went with its scene.
  weaponAttack = {};
  currentWeaponObj = {};
  // A negative id also takes this branch, but fails the range test inside and builds nothing.
  if (weaponID < kFirstBowID) {
    if (p && weaponID >= 0 && size_t(weaponID) < weaponTemplates.size() && weaponTemplates[size_t(weaponID)]) {
      host::SceneObject* w =
          world.instantiate(*weaponTemplates[size_t(weaponID)].def, p->position(), p->eulerAngles(), p->handle());
      // The weapon is created at the player's position and moved to "Pos_Weapon" when the player
      // has that child.
      if (weaponPoint) w->setPosition(weaponPoint->position());
      currentWeaponObj = w->handle();
      weaponAttack = w->getHandle<WeaponAttack>();
    }
  } else {
    currentWeaponPropName = "Bow";
    // Id 20 gives 20 - 19 = 1, so "Bow1"; id 29 gives "Bow10".
    currentWeaponName = "Bow" + std::to_string(weaponID - (kFirstBowID - 1));
    if (record) currentArrowNum = record->ArrowQuantity;
  }
  // Zero lets the first frame with game time above 0 arm the bow, without waiting out a cool-down.
  nextFireTime = 0;
}

void WeaponImage::onFrame() {
  // The clock ticks on a fixed period whether or not a shot was fired.
  double now = object().world().time().gameTime;
  // With coolDownTime 0.5, a tick at 10.0 sets the next to 10.5, so a shot at 10.4 can be followed
  // by another just after 10.5. Unused ticks do not add up, because canShoot holds one shot at
  // most.
  if (now > nextFireTime) {
    canShoot = true;
    nextFireTime = float(now + coolDownTime);
  }
}

const host::TemplateRef* WeaponImage::arrowFor(std::string_view bowName) const {
  // Whole names are compared, so "Bow10" is not taken for "Bow1". "Bow3" yields arrows[2], or null
  // when the list is shorter or that entry is unset.
  for (int k = 1; k <= kBowCount; ++k)
    if (bowName == "Bow" + std::to_string(k))
      return size_t(k) <= arrows.size() && arrows[size_t(k - 1)] ? &arrows[size_t(k - 1)] : nullptr;
  return nullptr;
}

void WeaponImage::Attack() {
  if (!GameController::isInputEnabled) return;
  if (currentWeaponPropName != "Bow") {
    // The melee branch ignores canShoot, and without a weapon object the press does nothing.
    if (WeaponAttack* w = weaponAttack.get()) w->Attack();
    return;
  }
  if (!canShoot) return;
  canShoot = false;  // spent even when the volley below fires nothing
  const host::TemplateRef* arrow = arrowFor(currentWeaponName);
  host::SceneObject* point = posFireBall.get();
  if (!arrow || !point) return;
  host::Vec3 pos = point->position();
  host::Vec3 rot = point->eulerAngles();
  switch (currentArrowNum) {
    case 1:
      fireArrow(*arrow, pos, rot);
      break;
    case 2:
      // Two parallel arrows: with the fire point at height 2 and y at 0.25 they start at 2.25 and
      // 1.75.
      fireArrow(*arrow, {pos.x, pos.y + y, pos.z}, rot);
      fireArrow(*arrow, {pos.x, pos.y - y, pos.z}, rot);
      break;
    case 3:
      // A fan turned with the fire point, so it follows the player's facing.
      for (float angle : {0.f, 10.f, -10.f}) {
        // The tilt is set on the fire point itself so that its world angles, read next, combine it
        // with the parent's rotation. That is why pos and rot from above are not used here.
        point->setLocalEulerAngles({0, 0, angle});
        fireArrow(*arrow, point->position(), point->eulerAngles());
      }
      // Without this the point would stay tilted by -10 degrees, and a later single or double shot
      // would take that angle.
      point->setLocalEulerAngles({0, 0, 0});
      break;
    // An arrow count outside 1 to 3 fires nothing.
    default:
      break;
  }
}

// The template must be set, since its def is dereferenced untested; arrowFor ensures this by
// returning null for unset entries.
void WeaponImage::fireArrow(const host::TemplateRef& arrow, host::Vec3 position, host::Vec3 euler) {
  object().world().instantiate(*arrow.def, position, euler);
}
