// The moving platform: shuttles between two marks of its holder, pausing at each, and
// carries what stands on it. The player's feet landing make him its child until they leave,
// when he goes back to the parent he had when the platform started; a bomb dropped on it
// stays its child until it explodes.
#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class MovingPlatform : public host::Component {
 public:
  GK_COMPONENT(MovingPlatform)

  float speed = 2;                         // tuning: units/s
  float waitTime = 0.5f;                   // tuning: s of the first pause; later pauses are 0.5 s
  std::vector<host::ObjectRef> moveSpots;  // the two ends of the route, found at start from moveSpotPaths
  int i = 1;                               // index of the mark headed for
  host::ObjectHandle defaultTransform;     // the player's parent at start; empty for the top level
  std::vector<std::string> moveSpotPaths;  // tuning "moveSpots": names of the holder's mark children

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;
  void onTriggerEnd(host::Collider& other) override;
};
