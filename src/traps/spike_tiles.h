// Makes the spike tiles of a tile map dangerous: the physics host builds each run of "^"
// tiles into a trigger child named "Spikes"; this component, on the tile map's object,
// gives every such child a Spike with this damage, and again when the map is rebuilt.
#pragma once

#include <cstdint>

#include "host/component.h"
#include "host/fields.h"

class SpikeTiles : public host::Component {
 public:
  GK_COMPONENT(SpikeTiles)

  int damage = 2;  // tuning: health taken a touch

  void visitFields(host::FieldVisitor& v) override;
  void onPhysicsStep() override;
  void onFrame() override;

 private:
  void arm();
  uint64_t seen_ = ~uint64_t(0);  // the World's structure version at the last look
};
