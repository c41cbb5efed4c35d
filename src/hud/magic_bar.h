// The player's magic for the level. Not carried between levels: each level starts with 1
// of a maximum drawn from the scene's range. Every frame the bar's fill and its
// "current/max" text follow it, and magic above the maximum is brought back down to it.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/ui/ui_image.h"

class MagicBar : public host::Component {
 public:
  GK_COMPONENT(MagicBar)

  host::ObjectRef magicNumber;  // tuning: the object whose UiText shows "current/max"
  int minMagicMax = 0;          // tuning: lowest maximum drawn
  int maxMagicMax = 0;          // tuning: the maximum drawn stays below this
  inline static int magicCurrent = 0;
  host::Handle<host::UiImage> magicBar;  // the fill image on this object, found at start

  int MagicMax() const { return magicMax; }

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onFrame() override;

 private:
  int magicMax = 0;
};
