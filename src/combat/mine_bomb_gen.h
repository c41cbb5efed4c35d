// A mine spawner: GenBomb drops one mine at this object, turned as it is. Nothing in the
// code calls it; an animation event of the object that carries it does.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"

class MineBombGen : public host::Component {
 public:
  GK_COMPONENT(MineBombGen)

  host::TemplateRef bombTemplate;  // tuning: the mine

  void GenBomb();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
};
