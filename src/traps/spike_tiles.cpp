#include "traps/spike_tiles.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "traps/spike.h"

void SpikeTiles::visitFields(host::FieldVisitor& v) { v.field("damage", damage).range(0, 1000).unit("hit points"); }

// The shapes appear in the first physics step and after a change of the map's rows.
void SpikeTiles::onPhysicsStep() { arm(); }
void SpikeTiles::onFrame() { arm(); }

void SpikeTiles::arm() {
  const uint64_t version = object().world().structureVersion();
  if (version == seen_) return;
  seen_ = version;
  for (const host::ObjectHandle& h : object().children()) {
    host::SceneObject* part = h.get();
    if (!part || part->name() != "Spikes" || part->getComponent<Spike>()) continue;
    part->addComponent<Spike>()->damage = damage;
  }
}
