#include "host/host_components.h"

#include "host/collider.h"
#include "host/rigidbody.h"
#include "host/tile_map.h"

namespace host {
void registerHostComponents(ComponentRegistry& r) {
  r.add<TileMap>();
  r.add<BoxCollider>();
  r.add<CircleCollider>();
  r.add<CapsuleCollider>();
  r.add<PolygonCollider>();
  r.add<Rigidbody>();
}
}  // namespace host
