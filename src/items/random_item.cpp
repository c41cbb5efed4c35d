/*
 * Runs a countdown from onFrame and swaps the shown sprite whenever it has run out.
 */
#include "items/random_item.h"

#include "host/collider.h"
#include "host/content.h"
#include "host/random.h"
#include "host/render/sprite_renderer.h"
#include "host/scene_object.h"
#include "host/world.h"

void RandomItem::visitFields(host::FieldVisitor& v) {
  v.field("sr", sr);
  v.field("itemICONs", itemICONs).nonEmpty();
  v.field("coldTime", coldTime).atLeast(0).unit("seconds");
}

void RandomItem::onStart() { time = coldTime; }

void RandomItem::onFrame() { GenRandomIcon(); }

void RandomItem::GenRandomIcon() {
  // With coldTime 0.5 and frames of 0.2 s it falls to 0.3, 0.1 and -0.1; the fourth call picks an
  // icon and refills it.
  if (coldTime > 0) {
    coldTime -= float(object().world().time().deltaTime);
    return;
  }
  host::SceneObject* holder = sr.get();
  host::SpriteRenderer* r = holder ? holder->getComponent<host::SpriteRenderer>() : nullptr;
  if (r && !itemICONs.empty()) r->sprite = itemICONs[size_t(host::Random::Range(0, int(itemICONs.size())))];
  coldTime = time;
}

void RandomItem::onTriggerBegin(host::Collider& other) {
  // The destroyPending test keeps a second collider of the player from doubling the size again.
  if (!other.object().compareTag("Player") || object().destroyPending()) return;
  host::SceneObject& grown = other.object();
  grown.setLocalScale(grown.localScale() * 2.0f);
  object().world().destroy(objectHandle());
}
