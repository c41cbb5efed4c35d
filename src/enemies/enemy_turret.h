// The turret: a fixed enemy watching a horizontal band around its own height. While the
// player is near and inside the band it looks his way and fires a shot from that side, at
// most once per cooldown; the first frame he is in range fires at once.
#pragma once

#include "enemies/enemy.h"
#include "host/math.h"

class EnemyTurret : public Enemy {
 public:
  GK_COMPONENT(EnemyTurret)

  float detectionRadius = 0;            // tuning: squared units (25 means 5 units)
  float yOffset = 0;                    // tuning: units, half the height of the watched band
  host::TemplateRef LeftBullet;         // tuning: shot fired toward a player on the left
  host::TemplateRef RightBullet;        // tuning: shot fired toward a player on the right
  host::ObjectHandle LeftBulletPos;     // child "LeftBulletPos": where left shots start
  host::ObjectHandle RightBulletPos;    // child "RightBulletPos": where right shots start
  host::ObjectHandle playerTransform;   // the player's object
  bool playerIsLeft = false;            // the player's x is below the turret's
  float coolDownTime = 0;               // tuning: s, least time between two shots
  float nextFireTime = 0;               // s of game time: earliest moment of the next shot
  bool canShoot = false;                // a shot is due

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  void CheckPlayerPos();
};
