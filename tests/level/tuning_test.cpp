// Generator tuning that would make the layout loop endless, or leave the builder without
// templates, is refused at load with the field named.
#include <gtest/gtest.h>

#include "level/level_fixture.h"

namespace {

// Feeds one faulty generator template per case to the content loader and expects an error that
// names the offending field; no world is built. Each Tuning pairs the JSON fields to splice in
// with text the message must contain, and generator() supplies the defaults those fields leave
// out. A separate test loads a template at the edge of the permitted values, which shows that the
// room limits do not refuse too much.
struct Tuning {
  std::string fields;
  const char* field;  // expected in the message
};

void PrintTo(const Tuning& t, std::ostream* os) { *os << t.field; }

// Sizes that are fine on their own, for the cases that break something else.
const std::string kGood = R"("algorithm": 1, "minLevelSizeX": 3, "maxLevelSizeX": 5, "minLevelSizeY": 3, "maxLevelSizeY": 5, )";

class BadTuning : public LevelFixture, public ::testing::WithParamInterface<Tuning> {};

TEST_P(BadTuning, IsRefusedNamingTheField) {
  addRoomSet();
  addTemplate("gen.json", generator(GetParam().fields));
  content->finish(errors);
  ASSERT_FALSE(errors.empty()) << GetParam().fields;
  bool named = false;
  // The message has to start with the template's path. The field is matched case-sensitively
  // anywhere after that, so a message about minRoomCount does not pass for roomCount.
  for (const auto& m : errors.messages())
    named = named || (m.rfind("gen.json:", 0) == 0 && m.find(GetParam().field) != std::string::npos);
  EXPECT_TRUE(named) << errors.messages()[0];
}


// Upper size bounds are exclusive, so a range of 3 to 3 leaves nothing to draw. The room limits
// follow from the layout: the basic cross takes 5 rooms, so a maximum of 4 fails, and the smallest
// interior, 3 by 3, holds only 9, so a minimum of 10 fails. kGood ends in a comma, so another
// field must follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTuning,
    ::testing::Values(
        Tuning{R"("algorithm": 1, "minLevelSizeX": 2, "maxLevelSizeX": 5, "minLevelSizeY": 3, "maxLevelSizeY": 5,
                  "minRoomCount": 5, "maxRoomCount": 9)", "LevelGenerator.minLevelSizeX"},
        Tuning{R"("algorithm": 1, "minLevelSizeX": 3, "maxLevelSizeX": 3, "minLevelSizeY": 3, "maxLevelSizeY": 5,
                  "minRoomCount": 5, "maxRoomCount": 9)", "LevelGenerator.maxLevelSizeX"},
        Tuning{R"("algorithm": 1, "minLevelSizeX": 3, "maxLevelSizeX": 12, "minLevelSizeY": 3, "maxLevelSizeY": 5,
                  "minRoomCount": 5, "maxRoomCount": 9)", "LevelGenerator.maxLevelSizeX"},
        Tuning{kGood + R"("minRoomCount": 0, "maxRoomCount": 9)", "LevelGenerator.minRoomCount"},
        Tuning{kGood + R"("minRoomCount": 1, "maxRoomCount": 4)", "LevelGenerator.maxRoomCount"},
        Tuning{kGood + R"("minRoomCount": 8, "maxRoomCount": 7)", "LevelGenerator.maxRoomCount"},
        Tuning{kGood + R"("minRoomCount": 10, "maxRoomCount": 20)", "LevelGenerator.minRoomCount"},
        Tuning{R"("algorithm": 2, "LevelSize": 0)", "LevelGenerator.LevelSize"},
        Tuning{kGood + R"("minRoomCount": 5, "maxRoomCount": 9, "EnemyInAir": [])", "LevelGenerator.EnemyInAir"},
        Tuning{kGood + R"("minRoomCount": 5, "maxRoomCount": 9, "BossRooms": ["r/boss/type01.json"])",
               "LevelGenerator.BossRooms"},
        // The build's own state is not tuning: setting it once crashed the level build.
        Tuning{kGood + R"("minRoomCount": 5, "maxRoomCount": 9, "roomCount": 6)", "roomCount"},
        Tuning{kGood + R"("minRoomCount": 5, "maxRoomCount": 9, "roomsCount": 6)", "roomsCount"},
        Tuning{kGood + R"("minRoomCount": 5, "maxRoomCount": 9, "LevelSizeX": 4)", "LevelSizeX"},
        Tuning{kGood + R"("minRoomCount": 5, "maxRoomCount": 9, "LevelSizeY": 4)", "LevelSizeY"},
        Tuning{kGood + R"("minRoomCount": 5, "maxRoomCount": 9, "SpawnShare": 1.5)", "LevelGenerator.SpawnShare"},
        Tuning{kGood + R"("minRoomCount": 5, "maxRoomCount": 9, "SpawnShare": -0.1)", "LevelGenerator.SpawnShare"}));

// Nine rooms exactly fill the smallest interior kGood can draw, 3 by 3, so this is the highest
// minimum that fits; ten is among the refused cases.
TEST_F(LevelFixture, GoodTuningLoads) {
  addRoomSet();
  addTemplate("gen.json", generator(kGood + R"("minRoomCount": 9, "maxRoomCount": 9)"));
  finish();
}

}  // namespace
