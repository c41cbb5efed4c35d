// A chest. Standing at it with the body and pressing "UseKey" opens it once: it plays its
// "Open" animation and throws one reward, drawn from weaponTemplates, straight up. Opening
// costs nothing; an opened chest stays and ignores later presses.
#pragma once

#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "player/component_controls.h"

namespace host {
class Animator;
}

class TreasureBox : public host::Component {
 public:
  GK_COMPONENT(TreasureBox)

  std::vector<host::TemplateRef> weaponTemplates;  // tuning: rewards, each with a Rigidbody
  float upSpeed = 0;                               // tuning: units per second given to the reward
  ComponentControls controls;
  bool canOpen = false;   // the player's body is inside
  bool isOpened = false;
  host::Handle<host::Animator> anim;

  TreasureBox();
  ~TreasureBox() override;

  void OpenTreasureBox();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
  void onTriggerEnd(host::Collider& other) override;
};
