// The game's own content checks that name a component missing its partner, or a tips box
// whose number is not the weapon's.
#include <gtest/gtest.h>

#include <string>

#include "game/content_check.h"
#include "support/game_fixture.h"

namespace {

class ContentCheck : public GameFixture {};

TEST_F(ContentCheck, APartnerMissingIsNamedWithFileAndComponent) {
  struct Case {
    const char* name;
    const char* text;
    const char* fault;  // "" for none
  } cases[] = {
      {"PlanksWithEffector", R"({"name": "Tiles", "components": [{"type": "PlatformEffector"}, {"type": "OneWayPlatform"}]})", ""},
      {"PlanksWithoutEffector", R"({"name": "Tiles", "components": [{"type": "OneWayPlatform"}]})", "OneWayPlatform: needs a PlatformEffector"},
      {"BarrelWithoutReward", R"({"name": "B", "components": [{"type": "BoxCollider"}, {"type": "WoodenBarrel"}]})", "WoodenBarrel: needs a RandomItemGen"},
      {"BarrelWithoutBox", R"({"name": "B", "components": [{"type": "RandomItemGen", "RandomItems": ["templates/t/coin.json"]}, {"type": "WoodenBarrel"}]})",
       "WoodenBarrel: needs a BoxCollider"},
      {"ThrowWithHolder", R"({"name": "Throw", "children": [{"name": "P", "components": [{"type": "BoomerangSlimeP"}]}]})", ""},
      {"ThrowWithoutHolder", R"({"name": "P", "components": [{"type": "BoomerangSlimeP"}]})", "BoomerangSlimeP: must sit on a child"},
      {"EnemyWithoutCore", R"({"name": "Slime", "tag": "Enemy", "components": [{"type": "BoxCollider"}]})",
       "tag: an object tagged \"Enemy\" needs an enemy component"},
      // A tips box must state what the weapon really deals.
      {"TipsTellTheTruth", R"({"name": "S", "components": [{"type": "SwordObj", "weaponAttack": "templates/t/blade.json", "weaponDamage": 2}]})", ""},
      {"TipsOverstate", R"({"name": "S", "components": [{"type": "SwordObj", "weaponAttack": "templates/t/blade.json", "weaponDamage": 4}]})",
       ":1: SwordObj.weaponDamage: the tips box says 4 but templates/t/blade.json deals 2"},
  };
  addTemplate("templates/t/coin.json", R"({"name": "Coin"})");
  addTemplate("templates/t/blade.json", R"({"name": "Blade", "components": [{"type": "WeaponAttack", "damage": 2}]})");
  for (const Case& c : cases) addTemplate(std::string("templates/t/") + c.name + ".json", c.text);
  finish();
  host::ContentErrors found;
  checkGameContent(*content, found);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string("templates/t/") + c.name + ".json";
    std::string hit;
    for (const std::string& m : found.messages())
      if (m.find(file) != std::string::npos) hit = m;
    if (*c.fault)
      EXPECT_NE(hit.find(c.fault), std::string::npos) << hit;
    else
      EXPECT_EQ(hit, "");
  }
}

}  // namespace
