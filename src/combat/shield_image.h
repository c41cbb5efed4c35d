// The shield slot on the HUD. The player always carries one shield: when the level starts
// the slot shows the icon of the current shield id and builds that shield on the player at
// "Pos_Shield"; while "UseShield" is held (and input is enabled at the press and at the
// release) the shield is raised. The id and the current shield live class-wide, so the
// shield pickup can swap them and the level exit can carry the id on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "player/component_controls.h"

namespace host {
class UiImage;
}
class ShieldBlock;

class ShieldImage : public host::Component {
 public:
  GK_COMPONENT(ShieldImage)

  // The icon is the UiImage on the slot's own object or, when it has none, on its child of
  // this name.
  static constexpr const char* kIconChild = "ShieldIcon";
  // A new run draws its shield id from 0 to kNewRunShields - 1.
  static constexpr int kNewRunShields = 3;

  std::vector<std::string> shieldImages;         // tuning: HUD icon sprite per shield id
  std::vector<host::TemplateRef> shieldTemplates;  // tuning: shield object per shield id

  inline static int shieldID = 0;
  inline static host::Handle<host::UiImage> img;
  inline static host::ObjectHandle currentShieldObj;
  inline static host::Handle<ShieldBlock> shieldBlcok;

  ShieldImage();
  ~ShieldImage() override;

  void UseShield();
  void ReleaseShield();

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;

 private:
  ComponentControls controls;
  host::ObjectHandle player;
  host::ObjectHandle Pos_Shield;
};
