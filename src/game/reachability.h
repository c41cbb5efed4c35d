// The crossing check of --check-content: from every point where the player comes into a
// room (each exit's arrival point, "PlayerBornPos", the way back from a door), every other
// exit, every door, chest and shop good and the level exit must be reachable by the
// player's own movement. The moves are worked out on the room's tile grid from the player
// template's tuning and the physics gravity, and err on the strict side: what the check
// accepts a player can do, at the same integration step as the physics.
#pragma once

#include <string>

#include "host/content.h"

struct MoveRules {
  float runSpeed = 8;       // units/s, PlayerController.runSpeed
  float jumpSpeed = 18;     // units/s, ground jump and the one air jump
  float climbSpeed = 5;     // units/s on a ladder
  float gravity = 45.126f;  // units/s^2 downward: physics gravity times the body's gravityScale
  float dropTime = 0.35f;   // s: planks let a dropping player through this long
  float halfWidth = 0.4f;   // half the body's width
  float height = 1.6f;      // the body's height
  float step = 0.02f;       // s, the physics step

  // Highest rise of one jump with this integration, in units.
  float jumpHeight() const;
};

// The rules of templates/player.json and config/physics.json; faults in them go to errors.
MoveRules moveRulesOf(const host::Content& content, host::ContentErrors& errors);

// Checks one room template; every arrival that cannot reach a target is one fault, named
// at the target's line.
void checkRoomReach(const host::TemplateDef& room, const MoveRules& rules, host::ContentErrors& errors);

// Checks every room template of the content: every template whose root has a "Tiles" child
// with a TileMap (the ordinary, start, shop and boss rooms, hidden rooms, arenas).
void checkReachability(const host::Content& content, host::ContentErrors& errors);
