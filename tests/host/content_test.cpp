// Content loading: every fault names file, line and field.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/json.h"
#include "rooms/camera_follow.h"
#include "support/game_fixture.h"

namespace {

// Loads content from texts and from real folders, and checks that each fault is reported with its
// file, line and field while good entries still arrive. Most tests add templates under made-up
// paths and then call finish(), the step that resolves links between them, before looking at the
// gathered messages. The folder tests write a temporary directory and load it in one call. Others
// try the JSON reader and the path rule alone, or build a world to see that overridden fields
// reach the live objects.
struct BadCase {
  const char* what;
  const char* text;
  const char* expected;  // a part of the first message
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

// GameFixture is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class ContentFaults : public GameFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ContentFaults, NameFileLineAndField) {
  addTemplate("rooms/bad.json", GetParam().text);
  // Needed by the case that overrides a field of this template. It is added after the template
  // that uses it, which works because links are resolved in finish().
  addTemplate("templates/box.json", R"({"name": "Box", "components": [{"type": "BoxCollider"}]})");
  // Missing templates and self nesting can be told only once all the templates have been added, so
  // the messages are read after this call.
  content->finish(errors);
  ASSERT_FALSE(errors.empty()) << GetParam().what;
  EXPECT_NE(errors.messages()[0].find(GetParam().expected), std::string::npos) << errors.messages()[0];
}

// Each text puts its fault on a chosen line, and the expected part holds that number where the
// line matters. Tile rows count from 0: after "##" sets a width of 2, row 1 with its single tile
// is the ragged one. The banner shows for 1 second, but fades of 0.9 in and 0.9 out would need
// 1.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentFaults,
    ::testing::Values(
        BadCase{"syntax", "{\n  \"name\": \"A\",\n  \"tag\" \"x\"\n}", "rooms/bad.json:3: expected ':'"},
        BadCase{"trailing comma", "{\"name\": \"A\",\n}", "rooms/bad.json:2: expected a quoted key"},
        BadCase{"unknown component", "{\"name\": \"A\",\n \"components\": [{\"type\": \"Nope\"}]}",
                "rooms/bad.json:2: type: unknown component type \"Nope\""},
        BadCase{"unknown field", "{\"name\": \"A\", \"components\": [\n{\"type\": \"CameraFollow\",\n \"smothing\": 1}]}",
                "rooms/bad.json:3: CameraFollow.smothing: no such field"},
        BadCase{"wrong type", "{\"name\": \"A\", \"components\": [\n{\"type\": \"CameraFollow\", \"smoothing\": \"x\"}]}",
                "rooms/bad.json:2: CameraFollow.smoothing: expected a number"},
        BadCase{"bad value", "{\"name\": \"A\", \"components\": [{\"type\": \"CameraFollow\",\n\"smoothing\": 3}]}",
                "rooms/bad.json:2: CameraFollow.smoothing: must be from 0 to 1"},
        BadCase{"missing template", "{\"name\": \"A\", \"children\": [\n{\"template\": \"rooms/none.json\"}]}",
                "rooms/bad.json:2: template: no template \"rooms/none.json\""},
        BadCase{"path outside content", "{\"name\": \"A\", \"children\": [{\"template\": \"../../etc/passwd\"}]}",
                "template: expected a template path inside the content folder"},
        BadCase{"self nesting", "{\"name\": \"A\", \"children\": [{\"template\": \"rooms/bad.json\"}]}",
                "the template contains itself"},
        BadCase{"bad reference", "{\"name\": \"A\", \"components\": [{\"type\": \"CameraFollow\", \"target\": \"B/C\"}]}",
                "CameraFollow.target: no object at path \"B/C\""},
        BadCase{"ragged tiles", "{\"name\": \"A\", \"components\": [{\"type\": \"TileMap\",\n\"rows\": [\"##\", \"#\"]}]}",
                "rooms/bad.json:2: TileMap.rows: row 1 has 1 tiles"},
        BadCase{"unknown tile", "{\"name\": \"A\", \"components\": [{\"type\": \"TileMap\", \"rows\": [\"#x\"]}]}",
                "unknown tile 'x'"},
        BadCase{"no name", "{\"tag\": \"x\"}", "rooms/bad.json:1: name: an object needs a name"},
        BadCase{"look not a file name", "{\"name\": \"A\", \"components\": [\n{\"type\": \"TileLook\", \"look\": \"Ice Cave\"}]}",
                "rooms/bad.json:2: TileLook.look: must be the name of a file in sprites/looks/"},
        BadCase{"banner fades longer than it shows",
                "{\"name\": \"A\", \"components\": [\n{\"type\": \"LevelBanner\", \"showTime\": 1, \"fadeTime\": 0.9}]}",
                "rooms/bad.json:2: LevelBanner.fadeTime: must be more than 0, and the fades in and out must fit"}));

// Numbers are held to what the float or int they are stored in, and the world, can take.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ContentFaults,
    ::testing::Values(
        BadCase{"position beyond float", "{\"name\": \"A\", \"children\": [{\"name\": \"EnemyInAir\", \"children\": [\n"
                "{\"name\": \"P1\", \"position\": [1e39, -5, 0]}]}]}",
                "rooms/bad.json:2: position: 1e+39 is out of range; expected a number from -10000 to 10000"},
        BadCase{"position outside the world", "{\"name\": \"A\",\n\"position\": [0, -20001]}",
                "rooms/bad.json:2: position: -20001 is out of range"},
        BadCase{"rotation", "{\"name\": \"A\",\n\"rotation\": [0, 0, 720]}",
                "rooms/bad.json:2: rotation: 720 is out of range; expected a number from -360 to 360"},
        BadCase{"scale", "{\"name\": \"A\",\n\"scale\": [1e5, 1]}",
                "rooms/bad.json:2: scale: 100000 is out of range; expected a number from -100 to 100"},
        BadCase{"collider size beyond int64", "{\"name\": \"A\", \"components\": [{\"type\": \"BoxCollider\",\n"
                "\"size\": [9223372036854775808, 0.5]}]}",
                "rooms/bad.json:2: BoxCollider.size: 9.223372037e+18 is out of range; expected a number from -10000 to 10000"},
        BadCase{"float field beyond float", "{\"name\": \"A\", \"components\": [{\"type\": \"CameraFollow\",\n"
                "\"smoothing\": 1e39}]}",
                "rooms/bad.json:2: CameraFollow.smoothing: 1e+39 is out of range; expected a number from -1000000 to 1000000"},
        BadCase{"whole number beyond int", "{\"name\": \"A\", \"components\": [{\"type\": \"SpikeTiles\",\n"
                "\"damage\": 4294967296}]}",
                "rooms/bad.json:2: SpikeTiles.damage: 4294967296 is out of range"},
        BadCase{"override beyond float", "{\"name\": \"A\", \"children\": [{\"template\": \"templates/box.json\",\n"
                "\"fields\": {\"BoxCollider\": {\"size\": [1, -1e39]}}}]}",
                "rooms/bad.json:2: BoxCollider.size: -1e+39 is out of range"}));

// Arrays of children or components longer than any real object are refused, and so are
// lists longer than any list field needs.
TEST_F(GameFixture, AbsurdCountsAreRefusedWithTheirSize) {
  // Joins n copies with commas between them and none at the end, since the reader refuses a
  // trailing comma.
  auto copies = [](const char* item, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + std::string(item);
    return s;
  };
  addTemplate("templates/kids.json", "{\"name\": \"A\",\n\"children\": [" + copies("{\"name\": \"C\"}", 1001) + "]}");
  addTemplate("templates/comps.json",
              "{\"name\": \"A\",\n\"components\": [" + copies("{\"type\": \"BoxCollider\"}", 65) + "]}");
  addTemplate("templates/list.json", "{\"name\": \"A\", \"components\": [{\"type\": \"RandomItemGen\",\n"
              "\"RandomItems\": [" + copies("\"templates/box.json\"", 10001) + "]}]}");
  addTemplate("templates/box.json", R"({"name": "Box", "components": [{"type": "BoxCollider"}]})");
  // Exactly at both limits, 1000 children and 64 components. It has no entry in the expected list,
  // which shows that the limits themselves are allowed.
  addTemplate("templates/fine.json", "{\"name\": \"A\", \"children\": [" + copies("{\"name\": \"C\"}", 1000) +
              "], \"components\": [" + copies("{\"type\": \"BoxCollider\"}", 64) + "]}");
  EXPECT_FALSE(content->finish(errors));
  // The messages come in path order, comps before kids, although kids was added first.
  const std::vector<std::string> want = {
      "templates/comps.json:2: components: an object has at most 64 components, not 65",
      "templates/kids.json:2: children: an object has at most 1000 children, not 1001",
      "templates/list.json:2: RandomItemGen.RandomItems: holds 10001 entries; a list holds at most 10000",
  };
  // The whole list is compared, so an extra message, such as one for each surplus entry, would
  // fail the test as well.
  EXPECT_EQ(errors.messages(), want);
}

// A folder of many files is read on several threads at once: every file arrives under its
// path in the folder, and the faults are listed in the files' order, as one thread read them.
TEST_F(GameFixture, AFolderLoadsEveryFileAndListsFaultsInFileOrder) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run side by side out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("gridkeep-content-" + std::to_string(getpid()));
  // A failed ASSERT leaves the test before the clean-up at its end, so a folder from an earlier
  // run with the same id may still be there.
  fs::remove_all(dir);
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the folder is loaded.
  auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << text;
  };
  for (int i = 0; i < 150; ++i) {
    char name[40];
    // The zeros in front make name order the same as number order, which the check of the order of
    // faults relies on.
    std::snprintf(name, sizeof name, "templates/many/t%03d.json", i);
    write(name, "{\"name\": \"T" + std::to_string(i) + "\"}");
  }
  write("templates/many/t020.json", "{\n\"name\": \"broken\",\n}");  // faults, early and late
  write("templates/many/t140.json", "{\"name\":\n 3 4}");
  write("audio/tune.json", "{\"bpm\": 120}");
  write("scenes/menu.json", "{\"buildIndex\": 0, \"name\": \"Menu\", \"objects\": []}");
  // Does not end in .json, so it must not turn up among the templates counted below.
  write("notes.txt", "not content");

  EXPECT_FALSE(content->loadDirectory(dir.string(), errors));
  // Stops here if messages are missing, as the next lines index the first two.
  ASSERT_GE(errors.size(), 2u);
  // rfind with start 0 matches at the very beginning or not at all, so this reads as "starts
  // with".
  EXPECT_EQ(errors.messages()[0].rfind("templates/many/t020.json:3: ", 0), 0u) << errors.messages()[0];
  EXPECT_EQ(errors.messages()[1].rfind("templates/many/t140.json:2: ", 0), 0u) << errors.messages()[1];
  // 150 files less the two broken ones: a bad file costs its own template and no other.
  EXPECT_EQ(content->templates().size(), 148u);
  ASSERT_NE(content->templateAt("templates/many/t149.json"), nullptr);
  EXPECT_EQ(content->templateAt("templates/many/t149.json")->root.name, "T149");
  EXPECT_EQ(content->templateAt("templates/many/t020.json"), nullptr);
  // Where a file ends up follows its folder: the tune under audio/ comes back as plain data, the
  // menu under scenes/ by its build index.
  ASSERT_NE(content->data("audio/tune.json"), nullptr);
  EXPECT_EQ(content->data("audio/tune.json")->find("bpm")->asNumber(), 120);
  ASSERT_NE(content->sceneByIndex(0), nullptr);
  EXPECT_EQ(content->sceneByIndex(0)->name, "Menu");
  fs::remove_all(dir);
}

// What the walk of the folder may not read is reported under its path, and the rest still
// loads: a link loop, a link to nothing, a FIFO or device named .json (never waited on), a
// file far too big; a link to a folder above is not followed.
TEST_F(GameFixture, EntriesThatCannotBeReadAreReportedWithTheirPath) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gridkeep-content-walk-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "templates");
  std::ofstream(dir / "templates/good.json") << "{\"name\": \"Good\"}";
  // The two links name each other, so opening either one goes round until the system gives up.
  fs::create_symlink("b.json", dir / "templates/a.json");
  fs::create_symlink("a.json", dir / "templates/b.json");
  fs::create_symlink("gone.json", dir / "templates/dangling.json");
  // Reading this device never comes to an end, so it has to be refused by its type before any
  // read.
  fs::create_symlink("/dev/zero", dir / "templates/zero.json");
  // Points back to the folder that holds templates/. Following it would find the same files again
  // under templates/up/templates/, and so on without end.
  fs::create_symlink("..", dir / "templates/up");
  // Opening a FIFO to read waits until someone opens it to write. Nobody does here, so a loader
  // that opened it would hang the test.
  ASSERT_EQ(::mkfifo((dir / "templates/pipe.json").c_str(), 0600), 0);
  { std::ofstream(dir / "templates/huge.json"); }
  // Sets the size to 64 MiB without writing data. The file has to exist first, which is why the
  // line above creates and closes it.
  fs::resize_file(dir / "templates/huge.json", uintmax_t(64) << 20);  // sparse: no disk taken

  // False because of the bad entries, yet good.json must be loaded all the same, as the end of the
  // test checks.
  EXPECT_FALSE(content->loadDirectory(dir.string(), errors));
  auto has = [&](const std::string& start) {
    for (const auto& m : errors.messages())
      if (m.rfind(start, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(has("templates/a.json:0: cannot read the file: Too many levels of symbolic links"));
  EXPECT_TRUE(has("templates/b.json:0: cannot read the file"));
  EXPECT_TRUE(has("templates/dangling.json:0: cannot read the file"));
  EXPECT_TRUE(has("templates/zero.json:0: not a regular file"));
  EXPECT_TRUE(has("templates/pipe.json:0: not a regular file"));
  EXPECT_TRUE(has("templates/huge.json:0: cannot read the file: it is too big"));
  // A message with this prefix would show that the walk had gone through the link to the parent
  // folder.
  for (const auto& m : errors.messages()) EXPECT_EQ(m.find("templates/up/"), std::string::npos) << m;
  ASSERT_NE(content->templateAt("templates/good.json"), nullptr);
  fs::remove_all(dir);
}

TEST(Json, KeepsLinesAndUnicode) {
  host::Json j = host::parseJson("{\n \"a\": [1,\n 2.5],\n \"b\": \"\\u623f\\u95f4\"\n}");
  EXPECT_EQ(j.find("a")->line(), 2);
  EXPECT_EQ(j.find("a")->items()[1].line(), 3);
  EXPECT_EQ(j.find("b")->asString(), "房间");
  // A repeated key is an error; neither value silently wins.
  EXPECT_THROW(host::parseJson("{\"a\": 1, \"a\": 2}"), host::JsonError);
  EXPECT_THROW(host::parseJson(std::string(1000, '[')), host::JsonError);  // too deep, not a stack overflow
}

TEST(ContentPaths, OnlyRelativePathsInsideTheFolder) {
  EXPECT_TRUE(host::isSafeContentPath("rooms/type06/a.json"));
  // The slash at the end is allowed because a field may name a folder, as the generator's room
  // list does in the next test.
  EXPECT_TRUE(host::isSafeContentPath("rooms/type06/"));
  // Refused are the empty path, an absolute one, a step up at the start or in the middle, an empty
  // part between two slashes, a backslash and a leading dot.
  for (const char* bad : {"", "/etc/passwd", "../x.json", "rooms/../../x", "rooms//a.json", "a\\b.json", "./a.json"})
    EXPECT_FALSE(host::isSafeContentPath(bad)) << bad;
}

TEST_F(GameFixture, FolderEntriesExpandSortedAndOverridesApply) {
  // Added before a.json, so that the order checked below comes from sorting and not from the order
  // of adding.
  addTemplate("rooms/t/b.json", R"({"name": "B"})");
  addTemplate("rooms/t/a.json", R"({"name": "A"})");
  // Lies one folder further down and must stay out: an entry that names a folder takes the files
  // directly in it.
  addTemplate("rooms/t/deeper/c.json", R"({"name": "C"})");
  // One entry in the list, but it ends in a slash, so finish() replaces it with the templates of
  // that folder, two in this case.
  addTemplate("gen.json", R"({"name": "G", "components": [{"type": "LevelGenerator", "Room1Template": ["rooms/t/"]}]})");
  addScene("scenes/s.json", R"({"buildIndex": 0, "name": "Menu", "objects": [
    {"template": "gen.json", "name": "Gen", "position": [1, 2], "fields": {"LevelGenerator": {"MoveOffsetX": 7}}}]})");
  finish();
  // The expanded list is read from the template's own component, before any world or object
  // exists.
  const auto& list = content->templateAt("gen.json")->root.components[0].prototype;
  auto* g = dynamic_cast<LevelGenerator*>(list.get());
  ASSERT_EQ(g->Room1Template.size(), 2u);
  EXPECT_EQ(g->Room1Template[0].def->path, "rooms/t/a.json");
  EXPECT_EQ(g->Room1Template[1].def->path, "rooms/t/b.json");
  makeWorld().loadSceneNow(0);
  host::SceneObject* gen = world->findByName("Gen");
  ASSERT_NE(gen, nullptr);
  // The scene gives two numbers, and z is left at 0.
  EXPECT_EQ(gen->position(), (host::Vec3{1, 2, 0}));
  // The value from the scene's "fields", set on the object made from the template. The name "Gen"
  // used to find it also comes from the scene, in place of "G".
  EXPECT_EQ(gen->getComponent<LevelGenerator>()->MoveOffsetX, 7);
}

}  // namespace

namespace {

// A faulty template used by several others is reported once, not once per use.
TEST_F(GameFixture, AFaultMetTwiceIsListedOnce) {
  addTemplate("tips/bad.json", "{\"name\": \"Tip\",\n \"components\": [{\"type\": \"Nope\"}]}");
  // Three rooms with two uses each reach the bad template six times.
  for (const char* room : {"rooms/a.json", "rooms/b.json", "rooms/c.json"})
    addTemplate(room, R"({"name": "Room", "children": [{"template": "tips/bad.json"}, {"template": "tips/bad.json"}]})");
  content->finish(errors);
  ASSERT_EQ(errors.size(), 1u) << errors.messages().back();
  EXPECT_EQ(errors.messages()[0], "tips/bad.json:2: type: unknown component type \"Nope\"");
}

}  // namespace

namespace {

// A template instance's "fields" reach a descendant's component by "Path:Type"; an object
// path set there is found from the instance's surroundings, and a wrapper template may
// tune what an inner one set.
constexpr const char* kBoss = R"({"name": "Boss", "children": [
  {"name": "Eye", "components": [{"type": "CameraFollow", "smoothing": 0.1}]}]})";
// Platform lies beside the boss and not below it, so the target is found only if the search starts
// in the arena. It is also inactive, and the search must not pass it over for that.
constexpr const char* kArena = R"({"name": "Arena", "children": [
  {"name": "Platform", "active": false},
  {"template": "boss.json", "fields": {"Eye:CameraFollow": {"smoothing": 0.5, "target": "Platform"}}}]})";

TEST_F(GameFixture, OverridesReachDescendantsThroughWrappers) {
  addTemplate("boss.json", kBoss);
  addTemplate("arena.json", kArena);
  // The whole template is a wrapper: its root is the arena itself, so the path to the eye starts
  // below the arena and goes through Boss.
  addTemplate("arena2.json", R"({"template": "arena.json", "fields": {"Boss/Eye:CameraFollow": {"smoothing": 0.25}}})");
  finish();
  makeWorld();
  // The eye's own smoothing is 0.1. The arena sets it to 0.5, and the wrapper, applied last, to
  // 0.25.
  for (auto [file, smoothing] : {std::pair{"arena.json", 0.5f}, std::pair{"arena2.json", 0.25f}}) {
    host::SceneObject* arena = world->instantiate(*content->templateAt(file), {});
    auto* follow = arena->findPath("Boss/Eye")->getComponent<CameraFollow>();
    EXPECT_FLOAT_EQ(follow->smoothing, smoothing) << file;
    // The wrapper did not mention the target, so what the arena set must survive: overrides
    // replace single fields, not the whole component. Both arenas live in one world, so each
    // target has to point to the Platform of its own instance.
    EXPECT_EQ(follow->target.get(), arena->findChild("Platform")) << file;
  }
}

TEST_F(GameFixture, DescendantOverrideFaultsNameTheKey) {
  addTemplate("boss.json", kBoss);
  // The set of fields is empty, yet the key must be reported: the path is checked even when there
  // is nothing to apply.
  addTemplate("rooms/a.json", R"({"name": "A", "children": [
    {"template": "boss.json", "fields": {"Mouth:CameraFollow": {}}}]})");
  // Here the path is right and the component is not, which has to give a different message from a
  // missing object.
  addTemplate("rooms/b.json", R"({"name": "B", "children": [
    {"template": "boss.json", "fields": {"Eye:SpriteRenderer": {}}}]})");
  // Path and component both exist, so the fault lies in the value, and the message adds the
  // field's name to the key.
  addTemplate("rooms/c.json", R"({"name": "C", "children": [
    {"template": "boss.json", "fields": {"Eye:CameraFollow": {"target": "Nowhere"}}}]})");
  content->finish(errors);
  // Joined into one text because the test asks whether each message is there, not in which order
  // or how many; a failure then prints them all.
  std::string all;
  for (const auto& m : errors.messages()) all += m + "\n";
  EXPECT_NE(all.find("rooms/a.json:2: fields.Mouth:CameraFollow: the template has no object at \"Mouth\""),
            std::string::npos) << all;
  EXPECT_NE(all.find("rooms/b.json:2: fields.Eye:SpriteRenderer: \"Eye\" has no SpriteRenderer component"),
            std::string::npos) << all;
  EXPECT_NE(all.find("rooms/c.json:2: fields.Eye:CameraFollow.target: no object at path \"Nowhere\""),
            std::string::npos) << all;
}

}  // namespace
