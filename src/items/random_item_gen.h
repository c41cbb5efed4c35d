// Throws one random object straight up out of its holder on request (a broken barrel).
#pragma once

#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/fields.h"

class RandomItemGen : public host::Component {
 public:
  GK_COMPONENT(RandomItemGen)

  std::vector<host::TemplateRef> RandomItems;  // tuning: the objects, each with a Rigidbody
  float upSpeed = 0;                           // tuning: units per second given to the object

  void GenRandomItem();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
};
