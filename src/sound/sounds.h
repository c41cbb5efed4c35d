// The names of the game's sound effects: each one is content/audio/sfx/NAME.json, and
// `gridkeep --check-content` checks that every name here has its file.
#pragma once

#include <array>
#include <string_view>

#include "host/scene_object.h"
#include "host/sfx.h"

namespace sound {

// Each constant views a string literal, which lives as long as the program, so a name can be
// stored or passed on without copying it. The text is also the file's stem: "air_jump" means
// content/audio/sfx/air_jump.json, so changing a string here means renaming its file too. The
// constants run in alphabetical order.
inline constexpr std::string_view kAirJump = "air_jump";
// Played by WoodenBarrel once for a barrel, since its broken flag turns away later hits.
inline constexpr std::string_view kBarrelBreak = "barrel_break";
inline constexpr std::string_view kBombPickup = "bomb_pickup";
inline constexpr std::string_view kBoomerangCatch = "boomerang_catch";
inline constexpr std::string_view kBoomerangThrow = "boomerang_throw";
inline constexpr std::string_view kBossDeath = "boss_death";
inline constexpr std::string_view kBossHit = "boss_hit";
inline constexpr std::string_view kBossShot = "boss_shot";
inline constexpr std::string_view kBowShot = "bow_shot";
inline constexpr std::string_view kChestOpen = "chest_open";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kCrossbow = "crossbow";
inline constexpr std::string_view kDoorUnlock = "door_unlock";
inline constexpr std::string_view kEnemyDeath = "enemy_death";
inline constexpr std::string_view kEnemyHit = "enemy_hit";
inline constexpr std::string_view kExplosion = "explosion";
inline constexpr std::string_view kFireBall = "fire_ball";
inline constexpr std::string_view kHealthBottle = "health_bottle";
inline constexpr std::string_view kHiddenRoom = "hidden_room";
inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kLadderStep = "ladder_step";
inline constexpr std::string_view kLand = "land";
inline constexpr std::string_view kMagicBottle = "magic_bottle";
// The three menu names go through Sfx::playUi in installUiSounds, which takes no position, unlike
// playAt.
inline constexpr std::string_view kMenuBack = "menu_back";
inline constexpr std::string_view kMenuConfirm = "menu_confirm";
inline constexpr std::string_view kMenuMove = "menu_move";
inline constexpr std::string_view kMineArm = "mine_arm";
inline constexpr std::string_view kNoCoins = "no_coins";
inline constexpr std::string_view kPause = "pause";
// Played by TrapPlatform::Collapse together with the animation trigger, so a second landing that
// runs its own chain plays it again.
inline constexpr std::string_view kPlatformCollapse = "platform_collapse";
inline constexpr std::string_view kPlayerDeath = "player_death";
inline constexpr std::string_view kPlayerHurt = "player_hurt";
inline constexpr std::string_view kPrincessFreed = "princess_freed";
// Returned by Chainsaw::hitSound.
inline constexpr std::string_view kSawHit = "saw_hit";
inline constexpr std::string_view kShopBuy = "shop_buy";
// Shared by the fixed spikes, through Spike::hitSound, and the area a hidden spike makes, through
// HideSpikeBox.
inline constexpr std::string_view kSpikeHit = "spike_hit";
inline constexpr std::string_view kSwingAxe = "swing_axe";
inline constexpr std::string_view kSwingSpear = "swing_spear";
inline constexpr std::string_view kSwingSword = "swing_sword";
inline constexpr std::string_view kTombstoneLand = "tombstone_land";
inline constexpr std::string_view kVictory = "victory";

// The element type and the length are deduced from the list, so a new name needs no size changed.
// Nothing ties the list to the constants above: one that is declared but left out here still
// compiles and can be played, yet code that walks kAll never sees it. Add each new constant in
// both places.
inline constexpr std::array kAll = {
    kAirJump,
    kBarrelBreak,
    kBombPickup,
    kBoomerangCatch,
    kBoomerangThrow,
    kBossDeath,
    kBossHit,
    kBossShot,
    kBowShot,
    kChestOpen,
    kCoin,
    kCrossbow,
    kDoorUnlock,
    kEnemyDeath,
    kEnemyHit,
    kExplosion,
    kFireBall,
    kHealthBottle,
    kHiddenRoom,
    kJump,
    kKey,
    kLadderStep,
    kLand,
    kMagicBottle,
    kMenuBack,
    kMenuConfirm,
    kMenuMove,
    kMineArm,
    kNoCoins,
    kPause,
    kPlatformCollapse,
    kPlayerDeath,
    kPlayerHurt,
    kPrincessFreed,
    kSawHit,
    kShopBuy,
    kSpikeHit,
    kSwingAxe,
    kSwingSpear,
    kSwingSword,
    kTombstoneLand,
    kVictory,
};

// Plays the effect from where the object stands.
inline void playAt(std::string_view name, const host::SceneObject& o) { host::Sfx::play(name, o.position()); }

}  // namespace sound
