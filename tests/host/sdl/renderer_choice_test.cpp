// Which renderer the window gets, decided without a window: the GPU device nodes, the
// SDL_RENDER_DRIVER override and the finding remembered from an earlier start.
#ifdef GRIDKEEP_HAVE_SDL

#include "host/sdl/renderer_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using host::RendererPlan;

// The cases fix an order of precedence: the driver override first, then a remembered software
// finding, then the device nodes. A finding counts only while its fingerprint equals that of the
// present nodes, so changed hardware gets a new try.
TEST(RendererChoice, DeviceNodesTheOverrideAndTheRememberedFindingDecide) {
  const std::vector<std::string> gpu = {"/dev/dri/card0", "/dev/dri/renderD128"};
  const float seen = host::nodesFingerprint(gpu);
  const float other = host::nodesFingerprint({"/dev/dri/card1"});
  // An empty remembered value means no earlier finding. With nodesMeanGpu false, an empty node
  // list proves nothing, so the accelerated renderer is still tried.
  struct Case {
    const char* name;
    std::vector<std::string> nodes;
    std::string driver;
    std::optional<float> remembered;
    bool nodesMeanGpu;
    RendererPlan plan;
  } cases[] = {
      {"no GPU device: software at once", {}, "", std::nullopt, true, RendererPlan::Software},
      {"a GPU: try the accelerated renderer", gpu, "", std::nullopt, true, RendererPlan::Accelerated},
      {"an NVIDIA node alone is a GPU too", {"/dev/nvidia0"}, "", std::nullopt, true, RendererPlan::Accelerated},
      {"WSL's GPU node too", {"/dev/dxg"}, "", std::nullopt, true, RendererPlan::Accelerated},
      {"software GL found before on these nodes", gpu, "", seen, true, RendererPlan::Software},
      {"found on other nodes: try again", gpu, "", other, true, RendererPlan::Accelerated},
      {"the override software, GPU or not", gpu, "software", std::nullopt, true, RendererPlan::Software},
      {"SDL reads driver names in any case", {}, "Software", std::nullopt, true, RendererPlan::Software},
      {"the override names GL without a GPU", {}, "opengl", std::nullopt, true, RendererPlan::Named},
      {"the override beats the remembered finding", gpu, "opengles2", seen, true, RendererPlan::Named},
      {"no device nodes to go by (not Linux)", {}, "", std::nullopt, false, RendererPlan::Accelerated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All the facts come from the table, not from the devices or environment of the machine
    // running the test.
    host::RendererFacts facts;
    facts.gpuNodes = c.nodes;
    facts.driverOverride = c.driver;
    facts.softwareGl = c.remembered;
    facts.nodesMeanGpu = c.nodesMeanGpu;
    const host::RendererChoice choice = host::chooseRenderer(facts);
    EXPECT_EQ(choice.plan, c.plan);
    // Every software start says why in the log line.
    if (choice.plan == RendererPlan::Software) {
      EXPECT_FALSE(choice.reason.empty());
    }
  }
}

// The fingerprint is kept as a float, so it must survive that type without rounding as well as
// depend on the whole set of nodes.
TEST(RendererChoice, FingerprintsTellNodeSetsApartAndFitAFloat) {
  const float a = host::nodesFingerprint({"/dev/dri/card0", "/dev/dri/renderD128"});
  EXPECT_EQ(a, host::nodesFingerprint({"/dev/dri/renderD128", "/dev/dri/card0"}));  // order does not matter
  EXPECT_NE(a, host::nodesFingerprint({"/dev/dri/card0"}));
  EXPECT_NE(a, host::nodesFingerprint({"/dev/dri/card0", "/dev/dri/renderD128", "/dev/nvidia0"}));
  // Names run together must not collide with one name.
  EXPECT_NE(host::nodesFingerprint({"/dev/a", "b"}), host::nodesFingerprint({"/dev/ab"}));
  // 16777216 is 2 to the 24th, and below it a float holds each whole number exactly. The empty
  // list is included because it too must give a value above zero.
  for (float f : {a, host::nodesFingerprint({}), host::nodesFingerprint({"/dev/dxg"})}) {
    EXPECT_GT(f, 0);
    EXPECT_LT(f, 16777216.0f);
    // The cast drops any fraction, so a value such as 2.5 would come back as 2 and fail.
    EXPECT_EQ(f, float(uint32_t(f)));  // a whole number: written and read back exactly
  }
}

TEST(RendererChoice, FindsTheGpuNodesOfADeviceFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path dev = fs::temp_directory_path() / ("gridkeep-dev-" + std::to_string(getpid()));
  // Clears leftovers of an earlier run that had the same process id; the next check needs the
  // folder to be missing.
  fs::remove_all(dev);
  EXPECT_TRUE(host::findGpuNodes(dev.string()).empty()) << "a missing folder has none";
  // by-path is a folder inside dri that must not be reported as a node.
  fs::create_directories(dev / "dri" / "by-path");
  // Empty ordinary files stand in for devices, so the search has to go by name and place. The last
  // three are decoys: cardboard begins like a card node but lies outside dri.
  for (const char* f : {"dri/card0", "dri/renderD128", "nvidia0", "nvidiactl", "dxg", "null", "tty1", "cardboard"})
    std::ofstream(dev / f) << "";
  const std::vector<std::string> nodes = host::findGpuNodes(dev.string());
  // The vectors are compared element by element, so the order counts too: full paths, sorted, with
  // nvidia0 before nvidiactl.
  const std::vector<std::string> want = {(dev / "dri/card0").string(), (dev / "dri/renderD128").string(),
                                         (dev / "dxg").string(), (dev / "nvidia0").string(),
                                         (dev / "nvidiactl").string()};
  EXPECT_EQ(nodes, want);
  // Takes away everything that was reported and leaves null, tty1 and cardboard, so the folder
  // still exists and has entries but no GPU node.
  fs::remove_all(dev / "dri");
  fs::remove(dev / "nvidia0");
  fs::remove(dev / "nvidiactl");
  fs::remove(dev / "dxg");
  EXPECT_TRUE(host::findGpuNodes(dev.string()).empty()) << "only a card or render node under dri/ counts";
  fs::remove_all(dev);
}

}  // namespace

#endif  // GRIDKEEP_HAVE_SDL
