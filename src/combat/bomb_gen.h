// Places bombs. Sits on a child of the player, so a bomb starts at him and turns with his
// facing. Each press of "UseBomb" spends one from the level's bomb counter and throws a
// bomb; with none left it shows the no-bombs tip above the player instead.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "player/component_controls.h"

class BombGen : public host::Component {
 public:
  GK_COMPONENT(BombGen)

  host::TemplateRef bombTemplate;  // tuning: the bomb thrown
  host::TemplateRef noItemTips;    // tuning: the tip shown without bombs

  BombGen();
  ~BombGen() override;

  void GenBomb();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;

 private:
  ComponentControls controls;
  host::ObjectHandle Pos_NoItems;
};
