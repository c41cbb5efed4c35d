// The gridkeep program itself: headless runs, the state dump, bad arguments and bad content.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/register_components.h"
#include "host/content.h"
#include "host/json.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell and judges it by its exit status, its printed text and
// the files it leaves. Status 0 is expected of a good run, 2 where arguments or an input script
// are refused, and 1 where content or the dump target fails. Tests that need files build them in a
// temporary folder of their own and pass its path on the command line. Error text is matched in
// part, while the field table and repeated runs are compared whole.
struct Result {
  int status;
  std::string out;
};

// Runs the game with `args` (or, with `whole`, the shell command `args` as it is).
Result run(const std::string& args, bool whole = false) {
  // Error output is merged into the captured text, so tests find messages there whichever stream
  // they went to. The shell splits and unquotes args, so quotes in them count.
  std::string cmd = (whole ? args : std::string(GRIDKEEP_BINARY) + " " + args) + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  // Status -1 means the program could not be started or, further down, that it did not exit
  // normally. No test expects it, so a crash cannot pass for a refusal.
  Result r{-1, ""};
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // Called only after reading to the end; closing earlier could cut the program off while it is
  // still writing.
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The process id keeps test processes running side by side out of each other's folders, and the
// removal clears what an earlier process with the same id left. Each test removes its own folder
// at the end, so one stopped by an ASSERT leaves it behind.
fs::path tempDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("gridkeep_test_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(CommandLine, FieldDocsPrintsTheFieldTableAndReadsNoContent) {
  host::ComponentRegistry registry;
  registerGameComponents(registry);
  // The folder does not exist, so a status of 0 shows it was never needed. The whole output must
  // equal the table built in this process, so even one stray warning would fail the test.
  Result r = run("--field-docs --content /nonexistent");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, host::fieldTable(registry));
}

TEST(CommandLine, HeadlessLevelPrintsTheGridAndDumpsTheState) {
  fs::path dir = tempDir("dump");
  fs::path dump = dir / "state.json";
  Result r = run("--headless --scene 2 --seed 1 --frames 3 --dump-state " + dump.string());
  ASSERT_EQ(r.status, 0) << r.out;
  // Two size lines, the wall map with its count, the type map, the boss and shop maps.
  std::regex head(R"(^\d+\n\d+\n总房间数量: \d+\n((\d )+\n)+可用房间数量：\d+\n((\d\d )+\n)+\n---BossRoom---\n)");
  EXPECT_TRUE(std::regex_search(r.out, head)) << r.out;

  host::Json j = host::parseJson(readAll(dump));
  EXPECT_EQ(j.find("scene")->find("index")->asNumber(), 2);
  EXPECT_EQ(j.find("scene")->find("name")->asString(), "Level1");
  EXPECT_EQ(j.find("frame")->asNumber(), 3);
  EXPECT_NEAR(j.find("gameTime")->asNumber(), 3.0 / 60, 1e-9);
  const host::Json* cells = j.find("grid")->find("cells");
  // Stops the test here if the list is empty, since the first cell is read below.
  ASSERT_TRUE(cells && cells->isArray() && !cells->items().empty());
  for (const char* k : {"row", "column", "Type", "Wall", "isBossRoom", "isShopRoom", "isHideRoom",
                        "isPlayerPassingRoom", "isPlayerInCurrentRoom"})
    EXPECT_TRUE(cells->items()[0].find(k)) << k;
  EXPECT_TRUE(j.find("RoomCurrent")->find("row"));
  EXPECT_EQ(j.find("player")->find("position")->items().size(), 3u);
  for (const char* k : {"position", "minPostion", "maxPostion"}) EXPECT_TRUE(j.find("cameraFollow")->find(k)) << k;
  const host::Json* rec = j.find("runRecord");
  // Only the presence of these keys is checked, with their exact spelling; the values are free to
  // change.
  for (const char* k : {"MaxHP", "CurHP", "CoinQuantity", "BombQuantity", "KeyQuantity", "ItemID", "ItemQuantity",
                        "WeaponID", "ShieldID", "ArrowQuantity"})
    EXPECT_TRUE(rec->find(k)) << k;
  const host::Json* objs = j.find("objects");
  ASSERT_TRUE(objs && objs->items().size() > 10);
  for (const char* k : {"name", "tag", "position", "active"}) EXPECT_TRUE(objs->items()[0].find(k)) << k;
  fs::remove_all(dir);
}

TEST(CommandLine, SameSeedSameRun) {
  // Compares everything both runs print, so a time or an address in the output would break this as
  // surely as a different level.
  Result a = run("--headless --scene 5 --seed 77 --frames 2");
  Result b = run("--headless --scene 5 --seed 77 --frames 2");
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
}

// --frame-stats prints where the frames' time went, at the end of the run.
TEST(CommandLine, FrameStatsArePrintedAtTheEnd) {
  Result r = run("--headless --scene 2 --seed 1 --frames 20 --frame-stats");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("frame stats over 20 frames"), std::string::npos) << r.out;
  // The spaces around the name pin a row of the table; the heading's own "frame stats" would not
  // match the frame row.
  EXPECT_NE(r.out.find("  simulate "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  frame "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("  present "), std::string::npos) << "a headless run has no drawing to report";
}

// --soak-stats N prints a readout at the start and every N frames, the last one at the end.
TEST(CommandLine, SoakStatsSampleEveryNFrames) {
  Result r = run("--headless --scene 2 --seed 1 --frames 25 --soak-stats 10");
  ASSERT_EQ(r.status, 0) << r.out;
  std::regex line(R"(soak: frame (\d+) scene 2 load \d+ objects (\d+) routines \d+ delayed \d+ rss (\d+) kB\n)");
  std::vector<int> frames;
  // Walks over every readout in the output; the groups are the frame, the object count and the
  // resident memory in kB.
  for (std::sregex_iterator i(r.out.begin(), r.out.end(), line), end; i != end; ++i) {
    frames.push_back(std::stoi((*i)[1]));
    EXPECT_GT(std::stoi((*i)[2]), 100) << "a level has its rooms' objects";
    EXPECT_GT(std::stoi((*i)[3]), 1000) << "the resident memory is read";
  }
  // 25 is no multiple of 10, so the last entry shows that the closing readout comes on its own.
  EXPECT_EQ(frames, (std::vector<int>{0, 10, 20, 25})) << r.out;
  EXPECT_EQ(r.out.find("non-finite"), std::string::npos) << r.out;

  // The third case has a valid count and is refused only because --headless is absent.
  for (const char* bad : {"--headless --soak-stats 0", "--headless --soak-stats x", "--soak-stats 10"}) {
    Result b = run(bad);
    EXPECT_EQ(b.status, 2) << bad;
    EXPECT_NE(b.out.find("--soak-stats: "), std::string::npos) << bad << "\n" << b.out;
  }
}

// An empty argument (a script's unset variable in quotes) is refused by what it is.
TEST(CommandLine, AnEmptyArgumentIsNamedAsOne) {
  // The escaped quotes reach the shell, which turns them into a real empty argument; a plain gap
  // would vanish.
  Result r = run("--headless \"\" --frames 1");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("gridkeep: \"\": an empty argument"), std::string::npos) << r.out;
}

TEST(CommandLine, BadArgumentsAreNamed) {
  struct {
    const char* args;
    const char* expected;
  } cases[] = {
      {"--headless --scene x", "--scene: expected a build index"},
      {"--headless --scene 99", "--scene: there is no scene with build index 99"},
      {"--headless --frames 0", "--frames: expected a frame count"},
      {"--headless --seed -4", "--seed: expected a whole number"},
      {"--headless --dump-state", "--dump-state: needs a value"},
      {"--bogus", "--bogus: unknown argument"},
      {"--headless --input /nonexistent/script.txt", "--input: cannot read"},
      {"--headless --scene 2 --input /dev/zero", "--input: cannot read /dev/zero: it is not a regular file"},
      {"--headless --screenshot x.png", "--screenshot: a headless run draws no picture"},
  };
  // Each expected text begins with the option at fault, so a refusal that blames another one
  // fails. The /dev/zero case needs the file's kind checked before reading, as its data never
  // ends.
  for (const auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(CommandLine, InputScriptFaultsNameTheLine) {
  fs::path dir = tempDir("input");
  // The first line is valid, so the reported number has to be 2 and not just the first line. The
  // unnamed stream closes at the end of the statement, so the file is complete before the program
  // starts.
  std::ofstream(dir / "in.txt") << "1 press <Keyboard>/d\n2 squeeze <Keyboard>/d\n";
  Result r = run("--headless --scene 2 --input " + (dir / "in.txt").string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("in.txt:2: action:"), std::string::npos) << r.out;
  fs::remove_all(dir);
}

// The dump is refused for a target that is no regular file, which is left as it was, and
// nothing is left beside it.
TEST(CommandLine, TheDumpNeverReplacesAFolderOrADevice) {
  fs::path dir = tempDir("dump_targets");
  fs::create_directories(dir / "folder");
  // Opening a fifo for writing blocks while nobody reads it, so a program that simply opened its
  // target would hang here.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A device of our own (the null device's numbers), where the right to make one is
  // given: a fault here must not replace the machine's /dev/null.
  std::vector<std::string> targets{(dir / "folder").string(), (dir / "fifo").string()};
  // Making a device usually needs root. Without that right the target is left out and the test
  // goes on with the other two.
  if (::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) targets.push_back((dir / "null").string());
  for (const std::string& target : targets) {
    Result r = run("--headless --scene 2 --seed 1 --dump-state " + target);
    // Status 1 and not 2, because the argument itself is well formed and it is the target that
    // fails.
    EXPECT_EQ(r.status, 1) << target << "\n" << r.out;
    EXPECT_NE(r.out.find("--dump-state: " + target + ": "), std::string::npos) << r.out;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  // Fewer than three targets means the device was never made, so there is nothing to check.
  EXPECT_TRUE(targets.size() < 3 || fs::is_character_file(dir / "null"));
  size_t entries = 0;
  // Adds one per directory entry, as no entry has an empty name. The total must be just the
  // targets, two or three, so a leftover file of any name shows up.
  for (const auto& e : fs::directory_iterator(dir)) entries += bool(e.path().filename().string().size());
  EXPECT_EQ(entries, targets.size()) << "a temporary file is left";
  fs::remove_all(dir);
}

// A link loop in the content folder is a content fault with its path, headless and in a
// window run (where the folder is read on a thread of its own).
TEST(CommandLine, ALinkLoopInTheContentIsReported) {
  fs::path dir = tempDir("content_loop");
  fs::create_directories(dir / "templates");
  fs::create_symlink("b.json", dir / "templates/a.json");
  fs::create_symlink("a.json", dir / "templates/b.json");
  for (const char* mode : {"--headless", "--check-content", "--frames 1"}) {
    // Passed as a whole command because the variables must stand before the program's name. SDL's
    // dummy drivers let the window run work on a machine with no display or sound.
    Result r = run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(GRIDKEEP_BINARY) + " " + mode +
                       " --content " + dir.string(),
                   /*whole=*/true);
    EXPECT_EQ(r.status, 1) << mode << "\n" << r.out;
    EXPECT_NE(r.out.find("templates/a.json:0: cannot read the file: Too many levels of symbolic links"),
              std::string::npos)
        << mode << "\n" << r.out;
  }
  fs::remove_all(dir);
}

TEST(CommandLine, BrokenContentIsReportedWithFileLineAndField) {
  fs::path dir = tempDir("content");
  fs::create_directories(dir / "scenes");
  // The line breaks matter: minRoomCount stands on the fifth line, which the message must name.
  // Its 12 rooms are more than the 9 cells reported, and the rest of the scene is there to get the
  // check that far.
  std::ofstream(dir / "scenes" / "menu.json") << "{\"buildIndex\": 0, \"name\": \"Menu\", \"objects\": [\n"
                                                 "  {\"name\": \"Gen\", \"components\": [{\"type\": \"LevelGenerator\",\n"
                                                 "   \"algorithm\": 1, \"minLevelSizeX\": 3, \"maxLevelSizeX\": 4,\n"
                                                 "   \"minLevelSizeY\": 3, \"maxLevelSizeY\": 4,\n"
                                                 "   \"minRoomCount\": 12, \"maxRoomCount\": 20}]}]}\n";
  Result r = run("--check-content --content " + dir.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("scenes/menu.json:5: LevelGenerator.minRoomCount: is more than the 9 interior cells"),
            std::string::npos)
      << r.out;
  fs::remove_all(dir);
}

TEST(CommandLine, TheShippedContentChecksClean) {
  // No --content is given, so the program checks the folder it uses by default.
  Result r = run("--check-content");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("content OK"), std::string::npos);
}

}  // namespace
