/*
 * Handles the player's hits and his death. DamagePlayer lowers the class-wide
 * HealthBar::HealthCurrent and starts the reactions, while onFrame watches that value and runs the
 * death once it is 0 or less, whatever lowered it. Blinking and the return of the hit box are
 * routines that go on over later frames; blinkRun_ tells a blink routine whether it has been
 * replaced.
 */
#include "player/player_health.h"

#include "run/run_stats.h"

#include <cmath>
#include <vector>

#include "host/collider.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/render/sprite_renderer.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/ui/ui_panel.h"
#include "host/world.h"
#include "hud/camera_shake.h"
#include "hud/health_bar.h"
#include "hud/screen_flash.h"
#include "run/game_controller.h"
#include "sound/sounds.h"

void PlayerHealth::visitFields(host::FieldVisitor& v) {
  v.field("tombstone", tombstone);
  v.field("upSpeed", upSpeed).unit("units/s");
  v.field("deadPanel", deadPanel);
}

bool PlayerHealth::callOperation(std::string_view name) {
  static const host::Operation<PlayerHealth> ops[] = {{"KillPlayer", &PlayerHealth::KillPlayer}};
  return host::callNamed(this, ops, name);
}

void PlayerHealth::onStart() {
  host::SceneObject& self = object();
  myAnimator = self.getHandle<host::Animator>();
  myRigidbody = self.getHandle<host::Rigidbody>();
  myRenderer = self.getHandle<host::SpriteRenderer>();
  circleCollider2D = self.getHandle<host::CircleCollider>();
  host::World& world = self.world();
  if (host::SceneObject* p = world.findWithTag("Player")) sf = p->getHandle<ScreenFlash>();
  if (host::SceneObject* m = world.findWithTag("CameraShakeManager")) camShake = m->getHandle<CameraShake>();
  flag = true;
}

// The hit box stays on; DamagePlayer simply drops hits until then. Called at game time 12, this
// makes a hit at 12.9 count for nothing and one at 13 count in full.
void PlayerHealth::GraceAtLevelStart() { graceUntil = object().world().time().gameTime + kStartGraceSeconds; }

void PlayerHealth::DamagePlayer(int damage) {
  if (object().world().time().gameTime < graceUntil) return;
  const bool wasAlive = HealthBar::HealthCurrent > 0;
  HealthBar::HealthCurrent -= damage;
  // Chosen before the clamp, and only for a player who was alive: from 5, a hit of 3 leaves 2 and
  // sounds hurt; another gives -1, sounds death and is stored as 0.
  if (wasAlive) sound::playAt(HealthBar::HealthCurrent <= 0 ? sound::kPlayerDeath : sound::kPlayerHurt, object());
  if (HealthBar::HealthCurrent <= 0) {
    HealthBar::HealthCurrent = 0;
    RunStats::finished = true;  // the run's clock stops at death
    if (sf) sf->SetDeadScreen();
    StopBlinking();  // he dies in plain sight
  } else {
    // The routine belongs to the flash component, so it finishes even after we are gone.
    if (sf) sf->startRoutine(sf->FlashInput(sf->img));
    BlinkPlayer(kHitBlinks, kHitBlinkPhaseSeconds);
  }
  if (myAnimator) myAnimator->setTrigger("Injured");
  if (camShake) camShake->RandomShake();
  if (circleCollider2D) circleCollider2D->setEnabled(false);
  startRoutine(EnableHitBoxLater());
}

host::Routine PlayerHealth::EnableHitBoxLater() {
  co_await host::Seconds{kInvulnerableSeconds};
  if (circleCollider2D) circleCollider2D->setEnabled(true);
}

void PlayerHealth::onFrame() {
  if (HealthBar::HealthCurrent > 0) return;
  if (host::SceneObject* panel = deadPanel.get()) {
    // A panel component also hands the focus to its first button, so keys and pads work.
    auto* ui = panel->getComponent<host::UiPanel>();
    // Asked before setActive, so show runs only when the panel opens, although onFrame comes
    // through here again on later frames.
    if (ui && !panel->activeSelf()) ui->show();
    panel->setActive(true);
  }
  GameController::isInputEnabled = false;
  if (myRigidbody) myRigidbody->velocity = {0, 0};
  if (myAnimator) myAnimator->setTrigger("Die");
  // The death code repeats every frame until the player is removed; flag keeps it to one
  // tombstone.
  if (flag) {
    if (tombstone) {
      host::SceneObject* stone = object().world().instantiate(*tombstone.def, object().position());
      if (stone)
        if (auto* body = stone->getComponent<host::Rigidbody>()) body->velocity = {0, upSpeed};
    }
    flag = false;
  }
  invoke("KillPlayer", kRemoveDelaySeconds);
}

void PlayerHealth::KillPlayer() { object().world().destroy(objectHandle()); }

void PlayerHealth::BlinkPlayer(int numBlinks, float seconds) {
  StopBlinking();  // a blink cut short would otherwise leave the next one out of step
  startRoutine(DoBlinks(numBlinks, seconds));
}

void PlayerHealth::StopBlinking() {
  // Raising the number makes an older DoBlinks stop after its current wait.
  ++blinkRun_;
  ShowPlayer(true);
}

void PlayerHealth::ShowPlayer(bool shown) {
  if (myRenderer) myRenderer->visible = shown;
  // What he holds (weapon, shield) blinks with him rather than floating on its own.
  std::vector<const host::SceneObject*> open{&object()};
  while (!open.empty()) {
    const host::SceneObject* o = open.back();
    open.pop_back();
    for (const host::ObjectHandle& h : o->children())
      if (const host::SceneObject* child = h.get()) {
        // Descendants at every depth get the same value; whether one was hidden before is not
        // remembered.
        if (auto* r = child->getComponent<host::SpriteRenderer>()) r->visible = shown;
        open.push_back(child);
      }
  }
}

host::Routine PlayerHealth::DoBlinks(int numBlinks, float seconds) {
  const int run = blinkRun_;
  for (int i = 0; i < 2 * numBlinks; ++i) {
    // Even passes hide and odd passes show, starting from the shown state StopBlinking leaves. A
    // hit asks for 6 blinks, so 12 passes of 0.125 s last 1.5 s, as long as the hit box is off.
    ShowPlayer(myRenderer ? !myRenderer->visible : i % 2 == 1);
    co_await host::Seconds{seconds};
    // Leaves without showing him, since the newer owner has already set what is seen.
    if (run != blinkRun_) co_return;  // a later blink or the death took over
  }
  ShowPlayer(true);
}
