// The level exit: when the player's body walks into its trigger area, every level counter
// goes back into the run record and the next level scene is loaded. The last level has
// no next scene; its exit ends the run by going back to the menu (scene 0).
#pragma once

#include "host/component.h"

class ToNextLevel : public host::Component {
 public:
  GK_COMPONENT(ToNextLevel)

  static constexpr int kMenuScene = 0;

  // Writes every level counter into the run record.
  void SaveData();

  bool callOperation(std::string_view name) override;
  void onTriggerBegin(host::Collider& other) override;
};
