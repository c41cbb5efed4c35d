// Keyboard shortcuts for the screen, alive for the whole program run: Control+Up and
// Control+Down step through ten windowed resolutions (GameController's mode then reads
// windowed, so an open options panel agrees), Shift+Up and Shift+Down raise and lower the
// graphics quality level.
#pragma once

#include <cstdint>
#include <vector>

#include "host/component.h"
#include "host/fields.h"

class ResolutionManager : public host::Component {
 public:
  GK_COMPONENT(ResolutionManager)

  ResolutionManager();

  std::vector<int> widths;   // tuning: pixels, ten entries
  std::vector<int> heights;  // tuning: pixels, ten entries

  int32_t arrowIndex() const { return arrow; }

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  // The quality shortcuts, once for each drawing of the frame.
  void onDrawGui() override;
  // The host draws each frame after it ends: the quality shortcuts run there.
  void onAfterFrame() override { onDrawGui(); }

 private:
  int32_t arrow = 0;
};
