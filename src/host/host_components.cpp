/*
 * Tells a component registry which component types the host itself supplies, from tile maps and
 * physics to rendering, sound and UI. It keeps no state of its own: the caller owns the registry
 * and passes it in to be filled.
 */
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
#include "host/render/tile_look.h"
#include "host/rigidbody.h"
#include "host/tile_map.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_dropdown.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_panel.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_slider.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_toggle.h"

namespace host {
// Each call passes a type and nothing else. A further component needs its header included above,
// since the template needs the type, and a line here.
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
  r.add<TileLook>();
  r.add<ScreenText>();
  r.add<Canvas>();
  r.add<UiRect>();
  r.add<UiImage>();
  r.add<UiText>();
  r.add<UiButton>();
  r.add<UiPanel>();
  r.add<UiToggle>();
  r.add<UiSlider>();
  r.add<UiDropdown>();
}
}  // namespace host
