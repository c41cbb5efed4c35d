// The touch layout's root (templates/touch_controls.json): its children, the stick and the
// buttons, are shown while the touch layout is in use (host::Input::touchInUse: the last
// input was a touch, not a key or a pad) and the player's input is on; a key or a pad hides
// them, the next touch brings them back. Hidden, they let go of whatever they held. The
// first touch only brings the layout up: the buttons are not there to take it yet.
//
// The layout lies over the lower corners of the picture, where the player stands in a room
// the camera cannot scroll. A part (the stick, a button) with the player's body behind it
// fades to behindAlpha of its own look within fadeTime (real time) and comes back as he
// leaves it, so he is never hidden; it still takes touches.
#pragma once

#include <vector>

#include "host/component.h"
#include "host/handle.h"
#include "host/ui/ui_rect.h"

namespace host {
class UiImage;
}

class TouchLayout : public host::Component {
 public:
  GK_COMPONENT(TouchLayout)

  float behindAlpha = 0.35f;  // tuning: how much of a part shows while the player is behind it, 0..1
  float fadeTime = 0.15f;     // tuning: s of real time from one look to the other

  // Whether the layout shows, for the input and the game as they are.
  static bool shouldShow(bool touchInUse, bool inputEnabled) { return touchInUse && inputEnabled; }

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override { refresh(); }
  void onFrame() override { refresh(); }
  void onAfterFrame() override { fadeBehindPlayer(); }
  bool shown() const { return shown_; }
  // How much of its own look the part shows now (1, or down to behindAlpha); 1 for an
  // object that is no part of the layout.
  float partAlpha(const host::SceneObject& part) const;

 private:
  struct Image {
    host::Handle<host::UiImage> image;
    float alpha = 1;  // the content's own
  };
  struct Part {
    host::ObjectHandle object;
    std::vector<Image> images;
    float fade = 1;
  };
  void refresh();
  void findParts();
  void fadeBehindPlayer();
  bool shown_ = true;
  bool known_ = false;
  bool partsFound_ = false;
  std::vector<Part> parts_;
};
