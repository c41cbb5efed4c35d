/*
 * Picks a renderer plan from gathered facts, the first matching rule winning, and supplies two of
 * those facts: the list of GPU nodes and a number that identifies it.
 */
#include "host/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace host {

namespace {
bool sameText(const std::string& a, const char* b) {
  const std::string bs(b);
  // The sizes are compared first because std::equal reads as many characters from bs as a holds.
  // The casts keep negative char values out of tolower, where they are undefined.
  return a.size() == bs.size() && std::equal(a.begin(), a.end(), bs.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

RendererChoice chooseRenderer(const RendererFacts& facts) {
  if (!facts.driverOverride.empty()) {
    // SDL matches driver names without regard to case.
    if (sameText(facts.driverOverride, "software")) return {RendererPlan::Software, "SDL_RENDER_DRIVER=software"};
    return {RendererPlan::Named, "SDL_RENDER_DRIVER=" + facts.driverOverride};
  }
  if (!facts.nodesMeanGpu) return {RendererPlan::Accelerated, ""};
  if (facts.gpuNodes.empty()) return {RendererPlan::Software, "no GPU device"};
  // Exact float comparison works because fingerprints are whole numbers below 2^24. A changed set
  // of nodes normally gives another number, so the accelerated renderer is tried again.
  if (facts.softwareGl && *facts.softwareGl == nodesFingerprint(facts.gpuNodes))
    return {RendererPlan::Software, "OpenGL was a software rasterizer at an earlier start"};
  return {RendererPlan::Accelerated, ""};
}

std::vector<std::string> findGpuNodes(const std::string& dev) {
  namespace fs = std::filesystem;
  std::vector<std::string> nodes;
  auto scan = [&](const fs::path& dir, std::initializer_list<const char*> prefixes) {
    std::error_code ec;
    // A missing or unreadable directory sets ec and adds no nodes instead of throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      for (const char* p : prefixes)
        if (name.rfind(p, 0) == 0) {
          nodes.push_back(it->path().string());
          break;
        }
    }
  };
  scan(fs::path(dev) / "dri", {"renderD", "card"});
  scan(fs::path(dev), {"nvidia", "dxg"});
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

float nodesFingerprint(const std::vector<std::string>& nodes) {
  uint32_t h = 2166136261u;  // FNV-1a over the sorted names, each ended by a 0
  std::vector<std::string> sorted = nodes;
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& n : sorted) {
    for (unsigned char c : n) h = (h ^ c) * 16777619u;
    // The closing 0 keeps name boundaries in the hash, so "ab", "c" and "a", "bc" are fed in as
    // different sequences.
    h = (h ^ 0u) * 16777619u;
  }
  // Folds the top 8 bits into the low 24 so that they still count after the mask.
  h = (h ^ (h >> 24)) & 0xFFFFFFu;
  return float(h == 0 ? 1 : h);
}

}  // namespace host
