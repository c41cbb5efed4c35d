// A canvas's single way back: its button returns to the main menu, the boss fight flag
// cleared like every way back to the menu.
#pragma once

#include <string_view>

#include "host/component.h"

class CanvasSP : public host::Component {
 public:
  GK_COMPONENT(CanvasSP)

  static constexpr int kMenuScene = 0;

  void BackMainMenu();
  bool callOperation(std::string_view name) override;
};
