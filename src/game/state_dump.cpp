/*
 * Writes one JSON object by walking the live game state from top to bottom. The scene, clock,
 * player, objects and their parts come from the world passed in, while the room grid, counters,
 * camera, run record, display and log come from static state, so the result describes both at the
 * moment of the call. A section whose source does not exist keeps its key and holds null, so a
 * reader can rely on the key being there. Each key must be followed by exactly one value, object
 * or array, and each begin by its end.
 */
#include "game/state_dump.h"

#include <utility>

#include "combat/shield_image.h"
#include "combat/weapon_image.h"
#include "host/content.h"
#include "host/display.h"
#include "host/json.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_rect.h"
#include "host/world.h"
#include "hud/bomb_ui.h"
#include "hud/coin_ui.h"
#include "hud/health_bar.h"
#include "hud/key_ui.h"
#include "hud/magic_bar.h"
#include "items/item_images.h"
#include "level/level_generator.h"
#include "rooms/camera_follow.h"
#include "run/game_controller.h"
#include "run/global_control.h"

namespace {

// Writes a position as an array of three numbers in the order x, y, z, so it must follow a key or
// stand inside an array.
void vec(host::JsonWriter& w, host::Vec3 v) {
  w.beginArray();
  w.value(double(v.x));
  w.value(double(v.y));
  w.value(double(v.z));
  w.endArray();
}

}  // namespace

std::string dumpState(const host::World& world) {
  std::string out;
  // The writer puts its text straight into out, which is why out can be returned at the end
  // without asking the writer for anything.
  host::JsonWriter w(out);
  w.beginObject();
  w.key("scene");
  w.beginObject();
  w.key("index");
  w.value(world.sceneIndex());
  w.key("name");
  w.value(world.sceneName());
  w.endObject();
  w.key("frame");
  w.value(double(world.time().frameCount));
  w.key("gameTime");
  w.value(world.time().gameTime);
  w.key("timeScale");
  w.value(world.time().timeScale);

  w.key("grid");
  w.beginObject();
  // Bound by reference, so the grid is read in place and not copied.
  const RoomGrid& grid = LevelGenerator::rndRooms;
  w.key("rows");
  w.value(grid.rows());
  w.key("cols");
  w.value(grid.cols());
  w.key("isLevelGeneratorDone");
  w.value(LevelGenerator::isLevelGeneratorDone);
  w.key("cells");
  w.beginArray();
  // Empty cells are skipped, so the array's length is the number of rooms and not rows times cols:
  // a 3 by 4 grid with 5 rooms gives 5 entries. A room's place must be read from its own row and
  // column, never from its index.
  for (const auto& r : grid) {
    if (!r) continue;
    w.beginObject();
    w.key("row");
    w.value(r->Row);
    w.key("column");
    w.value(r->Col);
    w.key("Type");
    w.value(r->Type());
    w.key("Wall");
    w.value(r->Wall);
    w.key("isBossRoom");
    w.value(r->isBossRoom);
    w.key("isShopRoom");
    w.value(r->isShopRoom);
    w.key("isHideRoom");
    w.value(r->isHideRoom);
    w.key("isPlayerPassingRoom");
    w.value(r->isPlayerPassingRoom);
    w.key("isPlayerInCurrentRoom");
    w.value(r->isPlayerInCurrentRoom);
    w.endObject();
  }
  w.endArray();
  w.endObject();

  w.key("RoomCurrent");
  if (const auto& cur = Room::RoomCurrent()) {
    w.beginObject();
    w.key("row");
    w.value(cur->Row);
    w.key("column");
    w.value(cur->Col);
    w.endObject();
  } else {
    w.valueNull();
  }

  w.key("player");
  if (host::SceneObject* p = world.findWithTag("Player")) {
    w.beginObject();
    w.key("position");
    vec(w, p->position());
    w.endObject();
  } else {
    w.valueNull();
  }

  // What the player has now; the run record below holds the copy taken at the last exit.
  w.key("live");
  w.beginObject();
  // The array fixes both the key names and their order in the output. The values are copied here
  // as ints, so a new counter needs only one more pair.
  const std::pair<const char*, int> live[] = {
      {"health", HealthBar::HealthCurrent}, {"maxHealth", HealthBar::HealthMax},
      {"magic", MagicBar::magicCurrent},    {"coins", CoinUI::CurrentCoinNumber},
      {"bombs", BombUI::CurrentBombNumber}, {"keys", KeyUI::CurrentKeyNumber},
      {"itemID", ItemImages::itemID},       {"itemQuantity", ItemImages::curItemQuantity},
      {"weaponID", WeaponImage::weaponID},  {"shieldID", ShieldImage::shieldID}};
  for (const auto& [key, value] : live) {
    w.key(key);
    w.value(value);
  }
  w.endObject();

  w.key("cameraFollow");
  if (CameraFollow* cf = GameController::camFollow.get()) {
    w.beginObject();
    w.key("position");
    vec(w, cf->object().position());
    // The fields are written into the object opened above, beside "position". Only the two listed
    // names are asked for, whereas the run record below is dumped without a list.
    host::dumpFields(w, *cf, {"minPostion", "maxPostion"});
    w.endObject();
  } else {
    w.valueNull();
  }

  w.key("runRecord");
  if (GlobalControl* g = GlobalControl::Instance.get()) {
    w.beginObject();
    host::dumpFields(w, *g);
    w.endObject();
  } else {
    w.valueNull();
  }

  // The window and the screen settings; the UI lays out in "picture".
  w.key("display");
  {
    const host::DisplayMode m = host::Display::current();
    const host::ScreenRect p = host::Display::picture();
    w.beginObject();
    w.key("width");
    w.value(m.width);
    w.key("height");
    w.value(m.height);
    w.key("fullScreen");
    w.value(m.fullScreen);
    w.key("picture");
    w.beginArray();
    for (float v : {p.x, p.y, p.w, p.h}) w.value(double(v));
    w.endArray();
    w.key("screenResolution");
    w.value(GameController::screenResolution);
    w.key("isFullScreen");
    w.value(GameController::isFullScreen);
    w.endObject();
  }
  // Asked for again because p ended with the block above. Every object's rectangle is worked out
  // against this one picture.
  const host::ScreenRect shown = host::Display::picture();
  const host::UiBox picture{shown.x, shown.y, shown.w, shown.h};

  w.key("objects");
  w.beginArray();
  for (host::SceneObject* o : world.allObjects()) {
    w.beginObject();
    w.key("name");
    w.value(o->name());
    w.key("tag");
    w.value(o->tag());
    w.key("layer");
    w.value(o->layer());
    w.key("position");
    vec(w, o->position());
    w.key("active");
    w.value(o->activeInHierarchy());
    w.key("parent");
    if (host::SceneObject* p = o->parentObject()) w.value(p->name());
    else w.valueNull();
    // Only objects with a UiRect or a Canvas are placed, and "rect" is left out, not set to null,
    // when there is no placement. A box at 100, 50 of size 200 by 80 is written as [100, 50, 200,
    // 80], so its upper right corner is at 300, 130.
    if (o->getComponent<host::UiRect>() || o->getComponent<host::Canvas>())
      if (const auto place = host::placeUi(*o, picture)) {
        // Window pixels from the lower-left corner: x, y, width, height.
        w.key("rect");
        w.beginArray();
        for (float v : {place->box.x, place->box.y, place->box.w, place->box.h}) w.value(double(v));
        w.endArray();
      }
    w.key("components");
    w.beginArray();
    for (const auto& c : o->components()) w.value(c->typeName());
    w.endArray();
    w.endObject();
  }
  w.endArray();

  w.key("log");
  w.beginArray();
  for (const std::string& line : host::Log::lines()) w.value(line);
  w.endArray();
  w.endObject();
  out += '\n';
  return out;
}
