#include "game/register_components.h"

#include "host/host_components.h"
#include "level/level_generator.h"
#include "menus/title_screen.h"
#include "player/jump_dust.h"
#include "player/player.h"
#include "player/player_controller.h"
#include "rooms/cam_pos.h"
#include "rooms/camera_follow.h"
#include "rooms/room_exit.h"
#include "run/game_controller.h"
#include "run/global_control.h"

void registerGameComponents(host::ComponentRegistry& r) {
  host::registerHostComponents(r);
  r.add<GameController>();
  r.add<GlobalControl>();
  r.add<LevelGenerator>();
  r.add<CameraFollow>();
  r.add<CamPos>();
  r.add<RoomExit>();
  r.add<PlayerController>();
  r.add<Player>();
  r.add<JumpDust1>();
  r.add<JumpDust2>();
  r.add<TitleScreen>();
}
