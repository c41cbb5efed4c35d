// A field declared once with its rules: loading checks the values against them (naming
// file, line and field), the docs describe them, and the dump writes the fields.
#include <gtest/gtest.h>

#include <string>

#include "host/content.h"
#include "host/json.h"

namespace {

// Runs one sample component, Gauge, through everything that uses its field declarations. The
// fixture registers Gauge and loads a valid shot.json; a loading test then adds template text,
// calls finish and reads the messages collected in errors. The docs test asks the registry for its
// table, and the dump test visits a Gauge built directly, so neither loads a Gauge from text. All
// of them go through visitFields, so a changed rule there shows up in the expected messages and
// the expected table alike.
constexpr const char* kModes[] = {"walk", "fly"};

// A component with one field of each kind of rule.
class Gauge : public host::Component {
 public:
  GK_COMPONENT(Gauge)
  float speed = 1;
  float share = 0.5f;
  int count = 1;
  int limit = 3;
  std::string mode = "walk";
  std::string label = "x";
  host::Vec2 size{1, 1};
  std::vector<float> steps;
  std::vector<std::string> modes;
  // The only default that breaks its own rule: a fresh Gauge names no template. The other defaults
  // must keep passing, because HoldForTheDefaultsToo expects exactly one error.
  host::TemplateRef shot;
  bool on = false;

  // The order of these calls is the order of the docs table and of the dump. A rule on a list or a
  // Vec2 is applied to each entry or part, so the empty default lists pass.
  void visitFields(host::FieldVisitor& v) override {
    v.field("speed", speed).atLeast(0).unit("units/s");
    v.field("share", share).range(0, 1);
    v.field("count", count).above(0);
    // Two bounds on one field join into a single phrase, "above 0 and at most 5". The doc text
    // goes to the table only and is not part of the error message.
    v.field("limit", limit).above(0).atMost(5).doc("tries a turn");
    v.field("mode", mode).oneOf(kModes);
    v.field("label", label).nonEmpty();
    v.field("size", size).above(0).unit("world units");
    v.field("steps", steps).atMost(10).unit("seconds");
    v.field("modes", modes).oneOf(kModes);
    v.field("shot", shot).nonEmpty();
    v.field("on", on);
  }
};

struct RuleCase {
  const char* fields;    // written into the component
  const char* expected;  // the whole first message
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a
// failing case; without it the struct would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.fields; }

// Serves both TEST_P and TEST_F. A TEST_F test has no parameter, so it must not call GetParam.
class FieldRules : public ::testing::TestWithParam<RuleCase> {
 protected:
  FieldRules() {
    registry.add<Gauge>();
    // Gives the cases a template that "shot" can refer to, so that a missing reference does not
    // add an error of its own.
    content.addTemplateText("shot.json", R"({"name": "Shot"})", errors);
  }
  // Must stay above content, which is built from it: members are initialised in the order they are
  // declared.
  host::ComponentRegistry registry;
  host::Content content{registry};
  host::ContentErrors errors;
};

TEST_P(FieldRules, RefuseAValueOutsideThemNamingFileLineAndField) {
  content.addTemplateText("g.json",
                          std::string("{\"name\": \"G\", \"components\": [{\"type\": \"Gauge\", \"shot\": \"shot.json\",\n") +
                              GetParam().fields + "}]}",
                          errors);
  content.finish(errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.messages()[0], GetParam().expected);
}

// The rows sit on or just past a bound where that matters: count 0 shows that above excludes the
// bound itself, while limit 6 breaks only the upper of its two bounds.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRules,
    ::testing::Values(RuleCase{"\"speed\": -0.5", "g.json:2: Gauge.speed: must be 0 or more units/s"},
                      RuleCase{"\"share\": 1.5", "g.json:2: Gauge.share: must be from 0 to 1"},
                      RuleCase{"\"share\": -0.01", "g.json:2: Gauge.share: must be from 0 to 1"},
                      RuleCase{"\"count\": 0", "g.json:2: Gauge.count: must be above 0"},
                      RuleCase{"\"limit\": 6", "g.json:2: Gauge.limit: must be above 0 and at most 5"},
                      RuleCase{"\"mode\": \"swim\"", "g.json:2: Gauge.mode: must be one of \"walk\", \"fly\", not \"swim\""},
                      RuleCase{"\"label\": \"\"", "g.json:2: Gauge.label: must not be empty"},
                      RuleCase{"\"size\": [1, 0]", "g.json:2: Gauge.size: each part must be above 0 world units"},
                      RuleCase{"\"steps\": [1, 11]", "g.json:2: Gauge.steps: each entry must be 10 or less seconds"},
                      RuleCase{"\"modes\": [\"fly\", \"run\"]",
                               "g.json:2: Gauge.modes: each entry must be one of \"walk\", \"fly\", not \"run\""},
                      // The reader's own bound comes first: a value it cannot hold is never stored.
                      RuleCase{"\"speed\": 1e7",
                               "g.json:2: Gauge.speed: 10000000 is out of range; expected a number from -1000000 to 1000000"},
                      // Line of the value, not of the component.
                      RuleCase{"\n\n\"share\": 2", "g.json:4: Gauge.share: must be from 0 to 1"}));

TEST_F(FieldRules, HoldForTheDefaultsToo) {
  // The template reference is left at its default, which is no template.
  content.addTemplateText("g.json", "{\"name\": \"G\", \"components\": [\n{\"type\": \"Gauge\"}]}", errors);
  content.finish(errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.messages()[0], "g.json:2: Gauge.shot: needs a template");
}

TEST_F(FieldRules, AreCheckedOnANestedInstancesOverrides) {
  content.addTemplateText("g.json", R"({"name": "G", "components": [{"type": "Gauge", "shot": "shot.json"}]})",
                          errors);
  // g.json is valid by itself. The bad count is in the override, so the single error must name
  // room.json and the override's line, not the template it changes.
  content.addTemplateText("room.json",
                          "{\"name\": \"R\", \"children\": [{\"template\": \"g.json\",\n"
                          "\"fields\": {\"Gauge\": {\"count\": -2}}}]}",
                          errors);
  content.finish(errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.messages()[0], "room.json:2: Gauge.count: must be above 0");
}

// A nonEmpty rule reads "required", oneOf lists its choices, and a field without rules, such as
// on, gets no brackets.
TEST_F(FieldRules, DescribeEachFieldForTheDocs) {
  EXPECT_EQ(host::fieldTable(registry),
            "| component | fields |\n|---|---|\n"
            "| `Gauge` | `speed` (0 or more units/s), `share` (from 0 to 1), `count` (above 0), "
            "`limit` (above 0 and at most 5; tries a turn), `mode` (\"walk\", \"fly\"), `label` (required), "
            "`size` (above 0 world units), `steps` (10 or less seconds), `modes` (\"walk\", \"fly\"), "
            "`shot` (required), `on` |\n");
}

TEST_F(FieldRules, DumpWritesTheDeclaredFields) {
  content.finish(errors);
  Gauge g;
  g.steps = {0.5f, 2};
  g.modes = {"fly"};
  std::string out;
  host::JsonWriter w(out);
  w.beginObject();
  // Writes only the keys and values, so the caller has to open and close the object around it.
  host::dumpFields(w, g);
  w.endObject();
  const host::Json all = host::parseJson(out);
  ASSERT_TRUE(all.isObject()) << out;
  // One member for each field call in visitFields; a field added there changes this number.
  EXPECT_EQ(all.members().size(), 11u);
  EXPECT_EQ(all.find("mode")->asString(), "walk");
  EXPECT_EQ(all.find("size")->items().size(), 2u);
  EXPECT_EQ(all.find("steps")->items()[1].asNumber(), 2);
  // An unset reference is written as null instead of being left out.
  EXPECT_TRUE(all.find("shot")->isNull());

  std::string some;
  host::JsonWriter w2(some);
  w2.beginObject();
  host::dumpFields(w2, g, {"on", "speed"});
  w2.endObject();
  // In the order they are declared, whatever the order asked.
  EXPECT_EQ(some.find("\"speed\""), some.find('"'));
  EXPECT_NE(some.find("\"on\""), std::string::npos);
  EXPECT_EQ(some.find("\"share\""), std::string::npos);
}

}  // namespace
