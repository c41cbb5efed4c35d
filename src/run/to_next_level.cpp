#include "run/to_next_level.h"

#include "player/player_shapes.h"

#include "combat/shield_image.h"
#include "combat/weapon_image.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/bomb_ui.h"
#include "hud/coin_ui.h"
#include "hud/health_bar.h"
#include "hud/key_ui.h"
#include "items/item_images.h"
#include "host/log.h"
#include "run/game_controller.h"
#include "run/global_control.h"
#include "run/run_stats.h"

bool ToNextLevel::callOperation(std::string_view name) {
  static const host::Operation<ToNextLevel> ops[] = {{"SaveData", &ToNextLevel::SaveData}};
  return host::callNamed(this, ops, name);
}

void ToNextLevel::SaveData() {
  GlobalControl* g = GlobalControl::Instance.get();
  if (!g) return;
  g->CurHP = HealthBar::HealthCurrent;
  g->MaxHP = HealthBar::HealthMax;
  g->CoinQuantity = CoinUI::CurrentCoinNumber;
  g->BombQuantity = BombUI::CurrentBombNumber;
  g->KeyQuantity = KeyUI::CurrentKeyNumber;
  g->ItemID = ItemImages::itemID;
  g->ItemQuantity = ItemImages::curItemQuantity;
  g->WeaponID = WeaponImage::weaponID;
  g->ShieldID = ShieldImage::shieldID;
  g->ArrowQuantity = WeaponImage::currentArrowNum;
}

void ToNextLevel::onTriggerBegin(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  host::World& w = object().world();
  int next = w.sceneIndex() + 1;
  const host::Content* content = w.content();
  if (!content || !content->sceneByIndex(next)) {
    // Past the last level there is no scene to go to: the run ends in the last level's
    // arena, at the princess. An exit placed there by mistake stays shut.
    host::Log::write("ToNextLevel: there is no level after scene " + std::to_string(w.sceneIndex()) +
                     "; the run ends at the victory screen");
    return;
  }
  SaveData();
  ++RunStats::levelsCleared;
  // The next level's boss must not start its fight before the player is in its arena.
  GameController::isBossOn = false;
  // The load takes effect at the end of this frame, before anything else of the level runs.
  w.loadScene(next);
}
