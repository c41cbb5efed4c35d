// A mystery item whose picture changes at random every `time` seconds; whatever of the
// player touches it grows to twice its size, and the item is gone.
#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/fields.h"

class RandomItem : public host::Component {
 public:
  GK_COMPONENT(RandomItem)

  host::ObjectRef sr;                   // tuning: the object whose SpriteRenderer shows the icon
  std::vector<std::string> itemICONs;   // tuning: the pictures to pick from
  float coldTime = 0;                   // tuning: seconds between changes; then the countdown
  float time = 0;                       // seconds: the interval, kept from creation

  void GenRandomIcon();

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;
};
