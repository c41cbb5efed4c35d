// The door to the boss arena. When it starts (as the boss room is built) it builds the
// arena above the grid: the slime princess's arena in the last level, a random one of its
// arenas elsewhere. Using it, no key needed, moves the player to the arena's start point
// and gives the camera the arena's limits. There is no way back.
#pragma once

#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"
#include "player/component_controls.h"

class DoorEnterBoss : public host::Component {
 public:
  GK_COMPONENT(DoorEnterBoss)

  static constexpr int kSlimePrincessScene = 9;  // build index of the level with her arena

  std::vector<host::TemplateRef> bossRooms;  // tuning: arenas to choose from
  host::TemplateRef slimePrincessRoom;       // tuning: the arena of the slime princess's level
  bool isBossDoor = false;                   // the player's body is in the trigger area
  host::Vec2 camPosMin, camPosMax;
  host::Vec2 camPos;
  host::ObjectHandle gb;        // the built arena
  host::ObjectHandle playerPos; // the arena's "PlayerBornPos"
  ComponentControls controls;

  DoorEnterBoss();
  ~DoorEnterBoss() override;

  // The arena's top-left corner, above the hidden rooms' line.
  static host::Vec3 arenaPosition() { return {0, 100, 0}; }

  void EnterBossRoom();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
  void onTriggerEnd(host::Collider& other) override;
};
