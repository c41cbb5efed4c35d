/*
 * Fills the caller's component registry with the host's components and then with the game's own,
 * one type per call. Each game type is passed as a template argument with no name or settings
 * beside it, so the type itself is all the registry is given. The includes are needed for that
 * reason: a type must be declared before its line can compile. The text tokens are installed
 * first, by a call that does not take the registry. Nothing is returned, so the lasting result is
 * what these calls leave in the registry and in the token set-up.
 */
#include "game/register_components.h"

#include "combat/shield_image.h"
#include "combat/bomb.h"
#include "combat/bomb_explosion.h"
#include "combat/bomb_gen.h"
#include "combat/mine_bomb.h"
#include "combat/mine_bomb_explosion.h"
#include "combat/mine_bomb_gen.h"
#include "combat/shield_block.h"
#include "combat/arrow.h"
#include "combat/arrow_hit.h"
#include "combat/boomerang.h"
#include "combat/boomerang_hit.h"
#include "combat/boomerang_slime_p.h"
#include "combat/cross_bow.h"
#include "combat/cross_bow_arrow.h"
#include "combat/fire_ball.h"
#include "combat/fire_ball_hit.h"
#include "combat/knock_back.h"
#include "combat/weapon_attack.h"
#include "combat/weapon_image.h"
#include "enemies/boss_health.h"
#include "enemies/enemy_bat.h"
#include "enemies/enemy_ghost.h"
#include "enemies/enemy_snake.h"
#include "enemies/enemy_treasure_box.h"
#include "enemies/enemy_worm.h"
#include "enemies/horned_ghost.h"
#include "host/host_components.h"
#include "hud/blood_effect.h"
#include "hud/bomb_ui.h"
#include "hud/camera_shake.h"
#include "hud/coin_ui.h"
#include "hud/control_hint.h"
#include "player/control_names.h"
#include "menus/binding_button.h"
#include "menus/controls_menu.h"
#include "hud/floating_points.h"
#include "hud/health_bar.h"
#include "hud/level_banner.h"
#include "hud/key_ui.h"
#include "hud/magic_bar.h"
#include "hud/number_pulse.h"
#include "hud/screen_flash.h"
#include "hud/tips_popup.h"
#include "hud/ui_manager.h"
#include "hud/run_summary.h"
#include "hud/boss_health_bar.h"
#include "enemies/slime_princess.h"
#include "menus/effects_volume_slider.h"
#include "sound/land_sound.h"
#include "run/run_won.h"
#include "items/bomb_obj.h"
#include "items/bottle_hp_obj.h"
#include "items/bottle_mp_obj.h"
#include "items/coin_obj.h"
#include "items/item_images.h"
#include "items/key_obj.h"
#include "items/boomerang_obj.h"
#include "items/bow_obj.h"
#include "items/fire_ball_obj.h"
#include "items/gen_goods_list.h"
#include "items/item_obj.h"
#include "items/mine_bomb_obj.h"
#include "items/random_item.h"
#include "items/random_item_gen.h"
#include "items/shield_obj.h"
#include "items/sword_obj.h"
#include "items/treasure_box.h"
#include "level/level_generator.h"
#include "menus/canvas_sp.h"
#include "menus/main_menu.h"
#include "menus/menu_ui.h"
#include "menus/initialise_button.h"
#include "menus/main_option_menu.h"
#include "menus/pause_menu.h"
#include "menus/run_end_panel.h"
#include "menus/pause_option_menu.h"
#include "menus/resolution_manager.h"
#include "menus/resolution_selection.h"
#include "menus/sound_manager.h"
#include "menus/volume_slider.h"
#include "player/jump_dust.h"
#include "player/player.h"
#include "player/my_button_vek.h"
#include "player/player_controller.h"
#include "player/touch_action_button.h"
#include "player/touch_layout.h"
#include "player/player_health.h"
#include "rooms/cam_pos.h"
#include "rooms/camera_follow.h"
#include "rooms/door_back.h"
#include "rooms/door_enter.h"
#include "rooms/door_enter_boss.h"
#include "rooms/overview_map.h"
#include "rooms/room_exit.h"
#include "run/game_controller.h"
#include "run/global_control.h"
#include "run/player_enter.h"
#include "run/to_next_level.h"
#include "traps/spike.h"
#include "traps/spike_tiles.h"
#include "enemies/enemy_skeleton.h"
#include "enemies/skeleton_attack.h"
#include "traps/chainsaw.h"
#include "traps/hide_spike.h"
#include "traps/hide_spike_box.h"
#include "traps/venom_pool.h"
#include "traps/trap_platform.h"
#include "traps/moving_platform.h"
#include "traps/one_way_platform.h"
#include "traps/wooden_barrel.h"
#include "enemies/enemy_turret.h"
#include "enemies/bullet.h"
#include "enemies/red_ball.h"
#include "enemies/boss_controller.h"
#include "enemies/boss_defeat_switch.h"
#include "enemies/boss_nameplate.h"
#include "enemies/boss_states.h"
#include "enemies/enemy_bat_boss.h"
#include "enemies/enemy_dark_wizard.h"
#include "enemies/golem_slam.h"
#include "enemies/shot_lifetime.h"

// A new component needs two edits: its header among the includes and its own line in the list
// below. The two are not tied together, so a header without a line still compiles and leaves the
// type unregistered by this function. The registry is changed in place through the reference, and
// it has to be filled before content that names these types is looked up in it. There is no guard
// against a second call, which would repeat every registration on the registry it is given.
void registerGameComponents(host::ComponentRegistry& r) {
  // The texts' "{Jump}"-style tokens name the bindings on the device in use.
  ControlNames::installTokens();
  // Host and game components share one registry, so a lookup needs no knowledge of which side a
  // type comes from. The host's go in before any game type; new game lines belong below this one
  // to keep that order.
  host::registerHostComponents(r);
  // From here on each line stands alone: it takes no argument and uses no result of the line
  // before. Every type is listed once, so search the list before adding one.
  r.add<GameController>();
  r.add<GlobalControl>();
  r.add<LandSound>();
  r.add<EffectsVolumeSlider>();
  r.add<LevelGenerator>();
  r.add<CameraFollow>();
  r.add<CamPos>();
  r.add<RoomExit>();
  r.add<PlayerController>();
  r.add<PlayerHealth>();
  r.add<Player>();
  // JumpDust1 and JumpDust2 are separate types, and registering one does not cover the other.
  r.add<JumpDust1>();
  r.add<JumpDust2>();
  r.add<MainMenu>();
  r.add<MenuUI>();
  r.add<CanvasSP>();
  r.add<PauseMenu>();
  r.add<RunEndPanel>();
  r.add<MainOptionMenu>();
  r.add<PauseOptionMenu>();
  r.add<VolumeSlider>();
  r.add<ResolutionSelection>();
  r.add<ResolutionManager>();
  r.add<InitialiseButton>();
  r.add<SoundManager>();
  r.add<DoorEnter>();
  r.add<DoorBack>();
  r.add<DoorEnterBoss>();
  r.add<OverviewMap>();
  r.add<ToNextLevel>();
  r.add<PlayerEnter>();
  r.add<HealthBar>();
  r.add<LevelBanner>();
  r.add<CoinUI>();
  r.add<ControlHint>();
  r.add<ControlsMenu>();
  r.add<BindingButton>();
  // This is the one game type written with a namespace, so the qualifier has to stay for the line
  // to compile.
  r.add<VekTools::MyButtonVek>();
  r.add<TouchActionButton>();
  r.add<TouchLayout>();
  r.add<BombUI>();
  r.add<KeyUI>();
  r.add<ItemImages>();
  r.add<WeaponImage>();
  r.add<WeaponAttack>();
  r.add<KnockBack>();
  r.add<Arrow>();
  r.add<ArrowHit>();
  r.add<Boomerang>();
  r.add<BoomerangHit>();
  r.add<BoomerangSlimeP>();
  r.add<CrossBow>();
  r.add<CrossBowArrow>();
  r.add<FireBall>();
  r.add<FireBallHit>();
  r.add<ShieldImage>();
  r.add<BombGen>();
  r.add<Bomb>();
  r.add<BombExplosion>();
  r.add<MineBomb>();
  r.add<MineBombExplosion>();
  r.add<MineBombGen>();
  r.add<ShieldBlock>();
  r.add<MagicBar>();
  r.add<ScreenFlash>();
  r.add<CameraShake>();
  r.add<FloatingPoints>();
  r.add<BloodEffect>();
  // CoinNumber, KeyNumber and BombNumber are types apart from CoinUI, KeyUI and BombUI, which have
  // their own lines further up.
  r.add<CoinNumber>();
  r.add<KeyNumber>();
  r.add<BombNumber>();
  r.add<UIManager>();
  r.add<RunSummary>();
  r.add<BossHealthBar>();
  r.add<RunWon>();
  r.add<SlimePrincess>();
  r.add<TipsPopup>();
  r.add<CoinObj>();
  r.add<KeyObj>();
  r.add<BombObj>();
  r.add<BottleHpObj>();
  r.add<BottleMpObj>();
  r.add<SwordObj>();
  r.add<BowObj>();
  r.add<ShieldObj>();
  r.add<ItemObj>();
  r.add<BoomerangObj>();
  r.add<FireBallObj>();
  r.add<MineBombObj>();
  r.add<GenGoodsList>();
  r.add<TreasureBox>();
  r.add<RandomItemGen>();
  r.add<RandomItem>();
  r.add<Spike>();
  r.add<SpikeTiles>();
  r.add<VenomPool>();
  r.add<Chainsaw>();
  r.add<HideSpike>();
  r.add<HideSpikeBox>();
  r.add<EnemySkeleton>();
  r.add<SkeletonAttack>();
  r.add<EnemyBat>();
  r.add<EnemyGhost>();
  r.add<HornedGhost>();
  r.add<EnemySnake>();
  r.add<EnemyWorm>();
  r.add<EnemyTreasureBox>();
  r.add<BossHealth>();
  r.add<TrapPlatform>();
  r.add<MovingPlatform>();
  r.add<OneWayPlatform>();
  r.add<WoodenBarrel>();
  r.add<EnemyTurret>();
  r.add<Bullet>();
  r.add<RedBall>();
  r.add<ShotLifetime>();
  r.add<EnemyDarkWizard>();
  r.add<BossController>();
  // Boss_Attack and Boss_Idle go in through addStateBehaviour, while BossController just above
  // goes in through add like the other components. A further state behaviour needs this call too.
  r.addStateBehaviour<Boss_Attack>();
  r.addStateBehaviour<Boss_Idle>();
  r.add<EnemyBatBoss>();
  r.add<GolemSlam>();
  r.add<BossDefeatSwitch>();
  // Nothing counts or checks the finished list, so a forgotten type shows up only when something
  // asks the registry for it.
  r.add<BossNameplate>();
}
