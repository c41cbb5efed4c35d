// A door to a hidden room. When the door starts (as its room is built) it builds one of
// its hidden-room templates far above the grid and links that room's way-back door to
// itself. The door is locked: the first use with a key spends the key and opens it, every
// later use takes the player into the hidden room and gives the camera that room's limits.
#pragma once

#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"
#include "player/component_controls.h"

namespace host {
class Animator;
}

class DoorEnter : public host::Component {
 public:
  GK_COMPONENT(DoorEnter)

  // Hidden rooms sit on the line y = kRoomLineY, one every kRoomSpacing units, far above
  // the grid (whose rooms all lie at y <= 0).
  static constexpr int kRoomSpacing = 50;     // world units
  static constexpr float kRoomLineY = 50;     // world units

  std::vector<host::TemplateRef> hideRooms;  // tuning: hidden-room templates to choose from
  host::ObjectRef hideRoomPos;               // tuning; not read
  host::ObjectHandle doorTo;                 // the way-back door inside the built hidden room
  host::TemplateRef noItemTips;              // tuning: the tip shown without a key
  host::Vec3 offset;                         // tuning: added to the arrival point, world units
  host::Handle<host::Animator> anim;
  bool isDoor = false;    // the player's body is in the trigger area
  bool isLocked = false;  // still needs a key
  host::ObjectHandle player;
  int roomNum = 0;  // index into hideRooms of the room built
  host::Vec2 camPosMin, camPosMax;
  host::Vec2 camPos;
  host::ObjectHandle gb;  // the built hidden room
  ComponentControls controls;
  host::ObjectHandle playerTransform;
  host::ObjectHandle Pos_NoItems;

  DoorEnter();
  ~DoorEnter() override;

  void UseKey();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
  void onTriggerEnd(host::Collider& other) override;
};
