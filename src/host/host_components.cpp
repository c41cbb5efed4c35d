#include "host/host_components.h"

#include "host/audio_source.h"
#include "host/collider.h"
#include "host/physics/platform_effector.h"
#include "host/render/animator.h"
#include "host/render/camera.h"
#include "host/render/on_screen_stick.h"
#include "host/render/screen_text.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_mesh.h"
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
  r.add<PlatformEffector>();
  r.add<SpriteRenderer>();
  r.add<Camera>();
  r.add<Animator>();
  r.add<OnScreenStick>();
  r.add<AudioSource>();
  r.add<TextMesh>();
  r.add<ScreenText>();
}
}  // namespace host
