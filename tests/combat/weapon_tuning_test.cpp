// Weapon and arrow tuning the code relies on is refused at load, naming file and field.
#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"

namespace {

struct BadTuning {
  std::string component;  // as written in the template
  const char* field;      // expected in the message
};

// GoogleTest calls this overload to print a failing parameter, so the report shows the field's
// name instead of the struct's raw bytes.
void PrintTo(const BadTuning& b, std::ostream* os) { *os << b.field; }

class WeaponTuning : public GameFixture, public ::testing::WithParamInterface<BadTuning> {};

TEST_P(WeaponTuning, IsRefusedNamingTheField) {
  addTemplate("a.json", R"({"name": "A"})");
  // The component text is spliced in as the template's only component. The plain a.json added
  // before it gives the arrows case a template that exists to point at.
  addTemplate("gear.json", R"({"name": "Gear", "components": [)" + GetParam().component + "]}");
  content->finish(errors);
  bool named = false;
  // rfind with position 0 is a prefix test, so one single message must both start with the file's
  // name and contain the field. Other messages may stand beside it.
  for (const auto& m : errors.messages())
    named = named || (m.rfind("gear.json:", 0) == 0 && m.find(GetParam().field) != std::string::npos);
  // The empty check comes first because messages()[0] has no element to read when nothing was
  // refused.
  EXPECT_TRUE(named) << (errors.empty() ? std::string("no error") : errors.messages()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WeaponTuning,
    ::testing::Values(BadTuning{R"({"type": "WeaponImage", "coolDownTime": -0.5})", "WeaponImage.coolDownTime"},
                      BadTuning{R"({"type": "WeaponImage", "arrows": ["a.json", "a.json", "a.json", "a.json", "a.json",
                                "a.json", "a.json", "a.json", "a.json", "a.json", "a.json"]})", "WeaponImage.arrows"},
                      BadTuning{R"({"type": "WeaponAttack", "hitBoxTime": -1})", "WeaponAttack.hitBoxTime"},
                      BadTuning{R"({"type": "WeaponAttack", "damage": -3})", "WeaponAttack.damage"},
                      BadTuning{R"({"type": "KnockBack", "knockTime": -0.1})", "KnockBack.knockTime"},
                      BadTuning{R"({"type": "Arrow", "arrawDistance": -25})", "Arrow.arrawDistance"}));

}  // namespace
