// The screen settings of an options panel: a drop-down of six resolutions and one of the
// screen mode (0 full screen, 1 windowed). While the panel is active the chosen mode is
// kept in GameController and requested from the display every frame.
#pragma once

#include "host/component.h"
#include "host/fields.h"

class ResolutionSelection : public host::Component {
 public:
  GK_COMPONENT(ResolutionSelection)

  static constexpr int kCount = 6;
  static constexpr int kWidths[kCount] = {3840, 2560, 1920, 1280, 800, 480};   // pixels
  static constexpr int kHeights[kCount] = {2160, 1440, 1080, 720, 450, 270};   // pixels

  host::ObjectRef ddList;          // tuning: the UiDropdown of resolutions, in the order above
  host::ObjectRef ddIsFullScreen;  // tuning: the UiDropdown of screen modes

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
};
