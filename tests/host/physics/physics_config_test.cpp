// Reading config/physics.json: defaults, a sound file, and faults named by file, line and field.
#include "host/physics/physics_config.h"

#include <gtest/gtest.h>

#include "host/content.h"
#include "host/json.h"
#include "host/physics/physics_world.h"
#include "host/world.h"
#include "support/game_fixture.h"

namespace {

// Feeds JSON to loadPhysicsConfig and checks its results together: the returned flag, the
// PhysicsConfig it fills and the messages gathered in ContentErrors. The tests go from a config
// built in code to inline JSON, sound and faulty, then to the shipped file, and end with
// makePhysics, which reaches the same settings through Content and World. Configs and error lists
// are local to a test; the log is shared, so the test that reads it clears it first.
TEST(PhysicsConfig, DefaultsLetOneWayLayersPassEachOther) {
  host::PhysicsConfig c;
  int oneWay = c.layerIndex("OneWayPlatform"), player = c.layerIndex("Player");
  // A layer missing from the defaults stops the test here, before its index reaches collides.
  ASSERT_GE(oneWay, 0);
  ASSERT_GE(player, 0);
  EXPECT_FALSE(c.collides(oneWay, oneWay));
  EXPECT_TRUE(c.collides(oneWay, player));
  EXPECT_TRUE(c.collides(player, player));
  EXPECT_FLOAT_EQ(c.gravity.y, -9.81f);
}

TEST(PhysicsConfig, ReadsLayersIgnoredPairsAndGravity) {
  host::ContentErrors errors;
  host::PhysicsConfig c;
  ASSERT_TRUE(host::loadPhysicsConfig(host::parseJson(R"({
    "gravity": [0, -20], "velocityIterations": 10,
    "layers": ["Default", "Foreground", "Platform", "OneWayPlatform", "Ladder", "Trap", "Ghost"],
    "ignore": [["Ghost", "Foreground"]]})"),
                                      "config/physics.json", c, errors));
  EXPECT_TRUE(errors.empty());
  EXPECT_FLOAT_EQ(c.gravity.y, -20);
  EXPECT_EQ(c.velocityIterations, 10);
  // The JSON leaves positionIterations out, so the default of 3 must survive a load that sets
  // other fields.
  EXPECT_EQ(c.positionIterations, 3);
  int ghost = c.layerIndex("Ghost"), fg = c.layerIndex("Foreground"), ow = c.layerIndex("OneWayPlatform");
  EXPECT_FALSE(c.collides(ghost, fg));
  // One entry in the ignore list covers both orders of the pair.
  EXPECT_FALSE(c.collides(fg, ghost));
  EXPECT_TRUE(c.collides(ghost, ghost));
  EXPECT_TRUE(c.collides(ow, ow)) << "an explicit ignore list replaces the default one";
}

struct Fault {
  const char* name;
  const char* text;
  const char* message;  // the first error, exactly
};

class PhysicsConfigFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(PhysicsConfigFaults, NameFileLineAndField) {
  host::ContentErrors errors;
  host::PhysicsConfig c;
  // Marks the config before the load. In the GravityText case x is a valid 0 and only y is bad, so
  // a loader that stored x at once would leave 0 here instead of 1.
  c.gravity = {1, 2};
  EXPECT_FALSE(host::loadPhysicsConfig(host::parseJson(GetParam().text), "config/physics.json", c, errors));
  ASSERT_FALSE(errors.empty());
  // Later messages may follow, but the order of checks matters: TooManyLayers also lacks
  // "Default", yet the count must be reported first.
  EXPECT_EQ(errors.messages().front(), GetParam().message);
  EXPECT_FLOAT_EQ(c.gravity.x, 1) << "a faulty file leaves the config as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsConfigFaults,
    ::testing::Values(
        Fault{"NotAnObject", "[1]",
              "config/physics.json:1: expected an object with \"gravity\", \"layers\" and \"ignore\""},
        Fault{"GravityShape", "{\n\"gravity\": [0]}", "config/physics.json:2: gravity: expected [x, y]"},
        Fault{"GravityText", "{\"gravity\":\n[0,\n\"down\"]}",
              "config/physics.json:3: gravity: expected a number from -1000 to 1000"},
        Fault{"GravityBeyondFloat", "{\"gravity\":\n[0,\n-1e39]}",
              "config/physics.json:3: gravity: expected a number from -1000 to 1000"},
        Fault{"Iterations", "{\"positionIterations\": 0.5}",
              "config/physics.json:1: positionIterations: expected a whole number from 1 to 100"},
        Fault{"UnknownKey", "{\n\n\"gravty\": [0, 1]}",
              "config/physics.json:3: gravty: unknown key (expected gravity, velocityIterations, positionIterations, "
              "layers, ignore)"},
        Fault{"LayerTwice", "{\"layers\": [\"Default\",\n\"Default\"]}",
              "config/physics.json:2: layers: layer \"Default\" is listed twice"},
        Fault{"NoDefault", "{\"layers\": [\"Foreground\", \"Platform\", \"OneWayPlatform\", \"Ladder\", \"Trap\"]}",
              "config/physics.json:1: layers: \"Default\" is missing (every object starts on it)"},
        Fault{"TileLayerMissing",
              "{\"layers\": [\"Default\", \"Foreground\", \"Platform\", \"OneWayPlatform\", \"Ladder\"]}",
              "config/physics.json:1: layers: \"Trap\" is missing (tile maps use it)"},
        Fault{
            "TooManyLayers",
            "{\"layers\": "
            "[\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\",\"j\",\"k\",\"l\",\"m\",\"n\",\"o\",\"p\",\"q\"]}",
            "config/physics.json:1: layers: at most 16 layers, got 17"},
        Fault{"IgnoreUnknownLayer", "{\"ignore\": [\n[\"Player\", \"Ghost\"]]}",
              "config/physics.json:2: ignore: unknown layer \"Ghost\""},
        Fault{"IgnoreNotAPair", "{\"ignore\": [[\"Player\"]]}",
              "config/physics.json:1: ignore: expected a pair [layer, layer]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsConfig, ShippedFileLoadsCleanly) {
  const host::Json* j = realContent().data("config/physics.json");
  ASSERT_NE(j, nullptr);
  host::ContentErrors errors;
  host::PhysicsConfig c;
  EXPECT_TRUE(host::loadPhysicsConfig(*j, "config/physics.json", c, errors));
  for (const auto& m : errors.messages()) ADD_FAILURE() << m;
  EXPECT_FALSE(c.collides(c.layerIndex("OneWayPlatform"), c.layerIndex("OneWayPlatform")));
}

TEST(PhysicsConfig, MakePhysicsReadsContentAndFallsBackOnFaults) {
  host::ComponentRegistry registry;
  host::ContentErrors errors;
  host::Log::clear();
  struct Case {
    const char* text;
    float gravity;
  };
  for (Case c : {Case{R"({"gravity": [0, -30]})", -30}, Case{R"({"gravity": "down"})", -9.81f}}) {
    // Built anew for each case and declared before the world, which is given its address, so it is
    // destroyed after the world.
    host::Content content(registry);
    content.addDataText("config/physics.json", c.text, errors);
    host::World world(&content);
    auto physics = host::makePhysics(world, &content);
    auto* p = dynamic_cast<host::PhysicsWorld*>(physics.get());
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->config().gravity.y, c.gravity) << c.text;
  }
  ASSERT_GE(host::Log::lines().size(), 2u);
  // The sound case runs first, so finding the second case's fault at the front also shows that the
  // sound one logged nothing.
  EXPECT_EQ(host::Log::lines().front(), "config/physics.json:1: gravity: expected [x, y]");
}

}  // namespace
