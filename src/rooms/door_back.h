// The way out of a hidden room: it takes the player back to the door that built the room
// and gives the camera back the limits of the grid room he came from.
#pragma once


#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"
#include "player/component_controls.h"

class DoorBack : public host::Component {
 public:
  GK_COMPONENT(DoorBack)

  host::ObjectHandle backDoorPos;  // the hidden-room door that built this room
  host::ObjectRef backCamPos;      // tuning; not read
  host::Vec3 offset;               // tuning: added to the arrival point, world units
  bool isDoor = false;             // the player's body is in the trigger area
  host::ObjectHandle player;
  ComponentControls controls;

  DoorBack();
  ~DoorBack() override;

  void UseKey();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
  void onTriggerEnd(host::Collider& other) override;
};
