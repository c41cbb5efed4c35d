/*
 * Checks loaded content against rules the game relies on and gathers the faults in one error list
 * instead of stopping at the first. checkGameContent runs the separate passes for layers, bodies,
 * companions, tips, strings, rendering and audio, then follows each scene's level generators to
 * the room templates they can place. Most passes walk templates and scenes alike; those that skip
 * nested instances do so because the instance's template is visited on its own. Helpers using
 * real() look at the definition behind an instance.
 */
#include "game/content_check.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "combat/boomerang_slime_p.h"
#include "combat/straight_flyer.h"
#include "combat/weapon_attack.h"
#include "combat/weapon_image.h"
#include "enemies/enemy.h"
#include "game/object_defs.h"
#include "game/string_table_check.h"
#include "host/collider.h"
#include "host/music_clip.h"
#include "host/sound_effect.h"
#include "host/physics/physics_config.h"
#include "host/physics/platform_effector.h"
#include "host/rigidbody.h"
#include "host/render/display_config.h"
#include "host/render/render_check.h"
#include "host/tile_map.h"
#include "items/bow_obj.h"
#include "items/random_item_gen.h"
#include "items/sword_obj.h"
#include "level/level_generator.h"
#include "level/room.h"
#include "rooms/room_exit.h"
#include "sound/land_sound.h"
#include "sound/sounds.h"
#include "traps/one_way_platform.h"
#include "traps/wooden_barrel.h"

namespace {

// The order left, right, up, down is shared with wantSide, have, open and side in checkRoom, which
// are all indexed by the same s; reorder them together.
const char* const kExitNames[4] = {"ExitLeft", "ExitRight", "ExitUp", "ExitDown"};
const char* const kMarkers[] = {"ExitUp",        "ExitDown",    "ExitLeft",  "ExitRight",     "CamPosMin",
                                "CamPosMax",     "CamPosLeft",  "CamPosRight", "CamPosUp",    "CamPosDown",
                                "HideRoomBackCamPos", "DoorEnter", "EnemyInGround", "EnemyInAir", "PlayerBornPos"};

// Every room the generator lays in its grid has this size, in tiles.
constexpr int kRoomRows = 18;
constexpr int kRoomColumns = 32;
// Colliders on one body (docs/CONTENT.md).
constexpr int kMaxBodyColliders = 16;

using defs::nameOf;
using defs::real;

// Call with the room's root and depth 0: its direct children are then accepted, and a marker name
// is reported from the grandchildren down.
void findNestedMarkers(const host::ObjectDef& d, const std::string& file, host::ContentErrors& errors, int depth) {
  for (const host::ObjectDef& c : real(d).children) {
    if (depth >= 1)
      for (const char* m : kMarkers)
        if (nameOf(c) == m)
          errors.add(file, c.line, m, "a room marker must be a direct child of the room; this one is ignored");
    findNestedMarkers(c, file, errors, depth + 1);
  }
}

template <class T>
const T* findComponent(const host::ObjectDef& d) {
  return defs::component<T>(d);
}

// Any kind other than Solid and Platform counts as a gap in a border.
bool openTile(host::TileKind k) { return k != host::TileKind::Solid && k != host::TileKind::Platform; }

// Compares a room template with the exits its type calls for, in two ways: by its direct children
// named as exits, and by the gaps in the tile map's border. The same template can pass for one
// type and fail for another.
void checkRoom(const host::TemplateDef& t, int type, host::ContentErrors& errors) {
  const std::string& file = t.path;
  const host::ObjectDef& root = real(t.root);
  RoomExits want = exitsOfType(type);
  bool wantSide[4] = {want.left, want.right, want.up, want.down};
  bool have[4] = {false, false, false, false};
  const host::TileMap* tiles = nullptr;
  const host::ObjectDef* tilesDef = nullptr;
  for (const host::ObjectDef& c : root.children) {
    std::string n = nameOf(c);
    if (n == "Tiles") {
      tiles = findComponent<host::TileMap>(c);
      tilesDef = &c;
    }
    for (int s = 0; s < 4; ++s) {
      if (n != kExitNames[s]) continue;
      // Set before the exit's own checks, so a faulty exit is reported for its fault and not also
      // as missing.
      have[s] = true;
      if (!wantSide[s]) {
        errors.add(file, c.line, n, "a room of type " + std::to_string(type) + " has no exit on this side");
        continue;
      }
      if (!findComponent<RoomExit>(c)) errors.add(file, c.line, n, "an exit needs a RoomExit component");
      const host::BoxCollider* box = findComponent<host::BoxCollider>(c);
      if (!box || !box->isTrigger) {
        // The box test covers the object's own position, which is the origin the offset is
        // measured from. With size 2 by 4, offset (0.5, 0) is inside, since 0.5 < 1 and 0 < 2;
        // offset (1, 0) puts the point on the edge and passes.
        errors.add(file, c.line, n, "an exit needs a BoxCollider with isTrigger true");
      } else if (std::fabs(box->offset.x) < box->size.x / 2 && std::fabs(box->offset.y) < box->size.y / 2) {
        errors.add(file, c.line, n,
                   "the arrival point (the object's position) lies inside its own trigger; an arriving player "
                   "would be sent straight back");
      }
    }
  }
  for (int s = 0; s < 4; ++s)
    if (wantSide[s] && !have[s])
      errors.add(file, root.line, kExitNames[s],
                 "a room of type " + std::to_string(type) + " needs a direct child \"" + kExitNames[s] + "\"");
  findNestedMarkers(root, file, errors, 0);

  if (!tiles) {
    errors.add(file, root.line, "Tiles", "a room needs a direct child \"Tiles\" with a TileMap");
    // The border checks below read the tile map, so they cannot go on without one.
    return;
  }
  int w = tiles->width(), h = tiles->height();
  if (w != kRoomColumns || h != kRoomRows) {
    // Every row is as long as the first (the tile map itself holds to that).
    int line = tilesDef->line;
    // Points the error at the TileMap component's own line when it is found, otherwise at the
    // object's.
    for (const host::ComponentDef& cd : real(*tilesDef).components)
      if (cd.type == host::TileMap::kTypeName) line = cd.line;
    errors.add(real(*tilesDef).file, line, "TileMap.rows",
               "the tile map is " + std::to_string(h) + " rows of " + std::to_string(w) + " tiles; a room is " +
                   std::to_string(kRoomRows) + " rows of " + std::to_string(kRoomColumns) + " tiles");
    return;
  }
  bool open[4] = {false, false, false, false};
  // Corners are left out because each belongs to two sides: in an 18 by 32 room this reads rows 1
  // to 16, and the next loop columns 1 to 30. A single open tile makes the whole side open.
  for (int r = 1; r < h - 1; ++r) {
    open[0] = open[0] || openTile(tiles->tileAt(0, r));
    open[1] = open[1] || openTile(tiles->tileAt(w - 1, r));
  }
  for (int c = 1; c < w - 1; ++c) {
    open[2] = open[2] || openTile(tiles->tileAt(c, 0));
    open[3] = open[3] || openTile(tiles->tileAt(c, h - 1));
  }
  const char* side[4] = {"left", "right", "top", "bottom"};
  // Both mismatches are faults: a gap where the type has no exit, and a closed border where it has
  // one.
  for (int s = 0; s < 4; ++s)
    if (open[s] != wantSide[s])
      errors.add(file, root.line, "Tiles",
                 std::string("the ") + side[s] + " border is " + (open[s] ? "open" : "closed") + " but a room of type " +
                     std::to_string(type) + (wantSide[s] ? " has an exit there" : " has no exit there"));
}

// The LevelGenerator an object ends up with, template overrides applied.
std::unique_ptr<LevelGenerator> generatorOf(const host::Content& content, const host::ObjectDef& d) {
  const LevelGenerator* proto = findComponent<LevelGenerator>(d);
  if (!proto) return nullptr;
  // The prototype belongs to the definition and serves every use of it, so the overrides go onto a
  // copy.
  auto g = std::make_unique<LevelGenerator>();
  host::copyFields(const_cast<LevelGenerator&>(*proto), *g);
  if (d.fieldOverrides)
    if (const host::Json* f = d.fieldOverrides->find(LevelGenerator::kTypeName)) {
      // Faults in the overrides are dropped here; only the resulting field values matter to the
      // callers.
      host::ContentErrors ignored;
      host::applyFields(content, *g, *f, d.file, ignored);
    }
  return g;
}

// Visits an object before its children and goes on into template instances, so f may meet the same
// template's children once per instance.
void forEachDef(const host::ObjectDef& d, const std::function<void(const host::ObjectDef&)>& f) {
  f(d);
  for (const host::ObjectDef& c : real(d).children) forEachDef(c, f);
}

// The colliders one body gets: the object's own and its descendants', down to the next
// Rigidbody (template instances included).
int bodyColliders(const host::ObjectDef& d) {
  int n = 0;
  for (const host::ComponentDef& cd : real(d).components)
    if (dynamic_cast<const host::Collider*>(cd.prototype.get())) ++n;
  // A child with its own Rigidbody is left out with its whole subtree, as those colliders belong
  // to that body. One collider here, two on a plain child and five under a child with a Rigidbody
  // give 3.
  for (const host::ObjectDef& c : real(d).children)
    if (!findComponent<host::Rigidbody>(c)) n += bodyColliders(c);
  return n;
}

// The physics looks a new contact up among those its body already has, so a body's cost
// grows with the square of its colliders: a few are plenty (real bodies have at most 3).
void checkBodies(const host::Content& content, host::ContentErrors& errors) {
  // A lambda cannot name itself, so it receives itself as `self` to recurse.
  auto check = [&](const host::ObjectDef& d, auto& self) -> void {
    if (d.nested) return;  // checked in its own file
    for (const host::ComponentDef& cd : d.components) {
      if (cd.type != host::Rigidbody::kTypeName) continue;
      if (const int n = bodyColliders(d); n > kMaxBodyColliders)
        errors.add(d.file, cd.line, "Rigidbody",
                   "the body holds " + std::to_string(n) + " colliders (the object's and its children's); a body "
                   "holds at most " + std::to_string(kMaxBodyColliders));
      // The count is for the whole object, so one report is enough.
      break;
    }
    for (const host::ObjectDef& c : d.children) self(c, self);
  };
  for (const auto& [path, t] : content.templates()) check(t->root, check);
  for (const auto& [index, scene] : content.scenes())
    for (const host::ObjectDef& top : scene->objects) check(top, check);
}

}  // namespace

namespace {

// Every object's layer must be one the physics knows, or its collisions would silently
// fall back to the default layer.
void checkLayers(const host::Content& content, host::ContentErrors& errors) {
  // When the file is absent, the layers of a default PhysicsConfig are the known ones. When it
  // fails to load, the pass ends, since names could not be judged against a broken list.
  host::PhysicsConfig config;
  if (const host::Json* j = content.data("config/physics.json"))
    if (!host::loadPhysicsConfig(*j, "config/physics.json", config, errors)) return;
  auto known = [&](const std::string& layer) {
    for (const auto& l : config.layers)
      if (l == layer) return true;
    return false;
  };
  auto check = [&](const host::ObjectDef& d) {
    // An instance that does not override its layer takes the template's, which is checked where
    // the template itself is visited.
    bool own = !d.nested || d.overrideLayer;
    if (own && !known(d.layer)) errors.add(d.file, d.line, "layer", "unknown physics layer \"" + d.layer + "\"");
  };
  for (const auto& [path, t] : content.templates()) forEachDef(t->root, check);
  for (const auto& [index, scene] : content.scenes())
    for (const host::ObjectDef& top : scene->objects) forEachDef(top, check);
}

template <class T>
const T* findInTree(const host::ObjectDef& d) {
  // Depth first, the object before its children; the first match wins, so later components of the
  // same type are not seen.
  if (const T* t = findComponent<T>(d)) return t;
  for (const host::ObjectDef& c : real(d).children)
    if (const T* t = findInTree<T>(c)) return t;
  return nullptr;
}

// A pickup's tips box states the damage of what it gives: it must be what that weapon or
// arrow really deals.
void checkTipsNumbers(const host::Content& content, host::ContentErrors& errors) {
  // The first WeaponImage found in the templates supplies the arrow list for the bows; without one
  // the bow check is skipped.
  const WeaponImage* slot = nullptr;
  for (const auto& [path, t] : content.templates())
    if (!slot) slot = findInTree<WeaponImage>(t->root);
  auto lineOf = [](const host::ObjectDef& d, std::string_view type) {
    for (const host::ComponentDef& cd : d.components)
      if (cd.type == type) return cd.line;
    return d.line;
  };
  auto differs = [&](const host::ObjectDef& d, const char* field, int shown, int real, const std::string& from) {
    const std::string_view f(field);
    if (shown != real)
      errors.add(d.file, lineOf(d, f.substr(0, f.find('.'))), field,
                 "the tips box says " + std::to_string(shown) + " but " + from + " deals " + std::to_string(real));
  };
  for (const auto& [path, t] : content.templates()) {
    const host::ObjectDef& d = t->root;
    if (d.nested) continue;
    if (const SwordObj* s = findComponent<SwordObj>(d); s && s->weaponAttack)
      if (const WeaponAttack* w = findInTree<WeaponAttack>(s->weaponAttack.def->root))
        differs(d, "SwordObj.weaponDamage", s->weaponDamage, w->damage, s->weaponAttack.def->path);
    if (const BowObj* b = findComponent<BowObj>(d); b && slot) {
      // A bow's arrow sits at its distance from the first bow ID: kFirstBowID + 2 uses arrows[2].
      // IDs outside the list, or with an empty entry, are passed over without an error.
      const int k = b->bowID - WeaponImage::kFirstBowID;
      if (k >= 0 && size_t(k) < slot->arrows.size() && slot->arrows[size_t(k)])
        if (const StraightFlyer* a = findInTree<StraightFlyer>(slot->arrows[size_t(k)].def->root))
          differs(d, "BowObj.weaponDamage", b->weaponDamage, a->damage, slot->arrows[size_t(k)].def->path);
    }
  }
}

// Components that need a partner on their own object, or a holder above them.
void checkCompanions(const host::Content& content, host::ContentErrors& errors) {
  // `top` is true for a template's root and for an object directly in a scene, the places where
  // nothing in the same definition stands above it.
  auto check = [&](const host::ObjectDef& d, bool top) {
    if (findComponent<OneWayPlatform>(d) && !findComponent<host::PlatformEffector>(d))
      errors.add(d.file, d.line, "OneWayPlatform", "needs a PlatformEffector on the same object to turn over");
    if (findComponent<WoodenBarrel>(d)) {
      if (!findComponent<RandomItemGen>(d))
        errors.add(d.file, d.line, "WoodenBarrel", "needs a RandomItemGen on the same object for its reward");
      if (!findComponent<host::BoxCollider>(d))
        errors.add(d.file, d.line, "WoodenBarrel", "needs a BoxCollider on the same object, switched off when it breaks");
    }
    auto soundNamed = [&](const std::string& name, const char* field) {
      // The name in the content is bare; folder and extension are added here, so a name that
      // already carries them is not found.
      if (!content.data(std::string(host::SoundEffect::kFolder) + name + ".json"))
        errors.add(d.file, d.line, field, "no sound effect \"" + name + "\" in audio/sfx/");
    };
    if (auto* w = findComponent<WeaponAttack>(d)) soundNamed(w->swingSound, "WeaponAttack.swingSound");
    if (auto* l = findComponent<LandSound>(d)) soundNamed(l->sound, "LandSound.sound");
    // A template that is an enemy must be one: weapons and blasts hurt "Enemy" objects
    // through their enemy core.
    if (top && !d.nested && d.tag == "Enemy" && !findComponent<Enemy>(d))
      errors.add(d.file, d.line, "tag", "an object tagged \"Enemy\" needs an enemy component (or another tag)");
    if (top && findComponent<BoomerangSlimeP>(d))
      errors.add(d.file, d.line, "BoomerangSlimeP",
                 "must sit on a child of a holder object: catching it removes the object above it");
  };
  std::function<void(const host::ObjectDef&, bool)> walk = [&](const host::ObjectDef& d, bool top) {
    if (d.nested) return;  // an instance of another template: that one is checked on its own
    check(d, top);
    for (const host::ObjectDef& c : d.children) walk(c, false);
  };
  for (const auto& [path, t] : content.templates()) walk(t->root, true);
  for (const auto& [index, scene] : content.scenes())
    for (const host::ObjectDef& top : scene->objects) walk(top, true);
}

}  // namespace

// Appends to `errors` and leaves judging them to the caller. Only the scene index checks at the
// end depend on an early return, when there are no scenes at all.
void checkGameContent(const host::Content& content, host::ContentErrors& errors, host::SpriteLibrary* sprites) {
  checkLayers(content, errors);
  checkBodies(content, errors);
  checkCompanions(content, errors);
  checkTipsNumbers(content, errors);
  checkStringTables(content, errors);
  host::checkRenderContent(content, errors, sprites);
  host::MusicClip::checkContent(content, errors);
  host::SoundEffect::checkContent(content, errors);
  // These sounds are requested by name from code, so no content field refers to them and the
  // companion checks would not notice one missing.
  for (std::string_view name : sound::kAll) {
    const std::string file = std::string(host::SoundEffect::kFolder) + std::string(name) + ".json";
    if (!content.data(file)) errors.add(file, 0, "", "missing: the game plays this sound effect");
  }
  if (const host::Json* j = content.data("config/display.json")) {
    // The loaded settings are thrown away; loading serves to collect the file's errors. An absent
    // file is accepted here.
    host::DisplayConfig display;
    host::loadDisplayConfig(*j, "config/display.json", display, errors);
  }

  // A level is built by one generator: a second would lay a second level over the first
  // (and a thousand of them never finish).
  for (const auto& entry : content.scenes()) {
    const auto& scene = entry.second;
    // Zero means no generator has been met in this scene yet; it starts afresh for every scene.
    int first = 0;
    for (const host::ObjectDef& top : scene->objects)
      forEachDef(top, [&](const host::ObjectDef& d) {
        for (const host::ComponentDef& cd : real(d).components) {
          if (cd.type != LevelGenerator::kTypeName) continue;
          // Inside a template: the line of the scene's object that brings it.
          const int line = real(d).file == scene->path ? cd.line : top.line;
          if (!first) first = line;
          else
            errors.add(scene->path, line, LevelGenerator::kTypeName,
                       "a scene holds one LevelGenerator; this is another (the first is at line " +
                           std::to_string(first) + ")");
        }
      });
  }

  // Keyed by template and type together: a room listed under types 3 and 5 is checked once for
  // each, while several generators listing it under type 3 cause a single check.
  std::set<std::pair<const host::TemplateDef*, int>> checked;
  auto room = [&](const host::TemplateDef* t, int type) {
    if (t && checked.insert({t, type}).second) checkRoom(*t, type, errors);
  };
  for (const auto& [index, scene] : content.scenes())
    for (const host::ObjectDef& top : scene->objects)
      forEachDef(top, [&](const host::ObjectDef& d) {
        auto g = generatorOf(content, d);
        // Room lists are followed only for algorithm 1 or 2; for other values they are not looked
        // at.
        if (!g || (g->algorithm != 1 && g->algorithm != 2)) return;
        for (int type = 1; type <= 15; ++type)
          for (const auto& r : g->roomTemplates(type)) room(r.def, type);
        // The position in the list sets the type: BossRooms[0] is checked as type 1 and
        // BossRooms[14] as type 15. Entries past the fifteenth are not checked, and empty ones are
        // skipped by `room`. ShopRooms follows the same rule.
        for (size_t i = 0; i < g->BossRooms.size() && i < 15; ++i) room(g->BossRooms[i].def, int(i) + 1);
        for (size_t i = 0; i < g->ShopRooms.size() && i < 15; ++i) room(g->ShopRooms[i].def, int(i) + 1);
      });

  const auto& scenes = content.scenes();
  if (scenes.empty()) {
    errors.add("scenes/", 0, "buildIndex", "there is no scene");
    return;
  }
  if (const host::SceneDef* menu = content.sceneByIndex(0); !menu || menu->name != "Menu")
    errors.add(menu ? menu->path : "scenes/", menu ? menu->json.line() : 0, "buildIndex",
               "build index 0 must be the scene \"Menu\"");
  // Relies on the scenes coming in ascending index order. With 0, 1, 3, 4 the scene at 3 reports 2
  // as missing and `expect` moves to 4, so one gap gives one error; a wider gap names only its
  // first index.
  int expect = 0;
  for (const auto& [index, scene] : scenes) {
    if (index != expect)
      errors.add(scene->path, scene->json.line(), "buildIndex",
                 "build index " + std::to_string(expect) + " is missing; levels follow each other by index");
    expect = index + 1;
  }
}
