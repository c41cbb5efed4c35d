// The screen settings of an options panel: a drop-down of six resolutions and one of the
// screen mode (0 full screen, 1 windowed). While the panel is active the chosen mode is
// kept in GameController and requested from the display every frame. GameController's
// values are the one screen state: the window opens as they say, and when a shortcut
// changes them the drop-downs follow.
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

  // Before the window opens: it is to open at GameController's start values, or at the
  // nearest row of the table the display can show, which then becomes the start value
  // (takeStartRow, once the window is open). The full-screen shortcut goes through
  // followFullScreenShortcut.
  static void setStartModes();
  static void takeStartRow();
  // F11 / Alt+Enter: the chosen row in the mode wanted, kept in GameController.
  static void followFullScreenShortcut(bool fullScreen);

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  // GameController's values as this panel last wrote them; others changing them since (a
  // shortcut) move the drop-downs.
  int writtenResolution_ = -1;
  bool writtenFullScreen_ = false;
};
