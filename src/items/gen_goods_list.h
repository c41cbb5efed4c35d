// The shop's stock: when the shop room starts, each of its three places gets one good
// drawn from shopItems (independently, so a good may stand there twice). Each good shows
// and charges its own price.
#pragma once

#include <vector>

#include "host/component.h"
#include "host/fields.h"

class GenGoodsList : public host::Component {
 public:
  GK_COMPONENT(GenGoodsList)

  host::ObjectRef pos1;                  // tuning: place of the first good
  host::ObjectRef pos2;                  // tuning: place of the second good
  host::ObjectRef pos3;                  // tuning: place of the third good
  std::vector<host::TemplateRef> shopItems;  // tuning: the goods on offer

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
};
