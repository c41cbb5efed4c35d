// The end-of-run panel's tuning is refused at load when it makes no sense: a negative wait,
// or one so long the player would think the game hung.
#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"

namespace {

TEST_F(GameFixture, RunEndPanelRefusesAConfirmDelayOutsideZeroToFiveSeconds) {
  for (const char* delay : {"-0.1", "6", "0", "5"}) {
    SCOPED_TRACE(delay);
    content = std::make_unique<host::Content>(registry);
    errors = host::ContentErrors();
    addTemplate("templates/panel.json", std::string(R"({"name": "Panel", "children": [{"name": "Menu"}],
  "components": [{"type": "RunEndPanel", "menuButton": "Menu", "confirmDelay": )") + delay + "}]}");
    content->finish(errors);
    const bool bad = std::stof(delay) < 0 || std::stof(delay) > 5;
    std::string all;
    for (const std::string& m : errors.messages()) all += m + "\n";
    if (bad)
      EXPECT_NE(all.find("templates/panel.json:2: RunEndPanel.confirmDelay: must be from 0 to 5 seconds"), std::string::npos)
          << all;
    else
      EXPECT_EQ(all, "");
  }
}

}  // namespace
