// Which renderer the window gets, decided before any renderer exists. An accelerated
// renderer is only worth trying where there is a GPU: on a machine without one SDL would
// hand us OpenGL on a software rasterizer, and merely finding that out costs nearly half a
// second and loads the rasterizer's compiler (tens of MB). So:
//   - SDL_RENDER_DRIVER names a driver: that one ("software" goes straight to the software
//     renderer on the window's own pixels; any other is taken as SDL makes it);
//   - no GPU device node (/dev/dri/renderD*, /dev/dri/card*, /dev/nvidia*, /dev/dxg): the
//     software renderer straight away;
//   - GPU nodes, but an earlier start found OpenGL on a software rasterizer with the same
//     nodes (the settings' "softwareGl"): the software renderer straight away;
//   - otherwise: try the accelerated renderer and keep it unless it turns out to be on a
//     software rasterizer (then the software renderer, and the finding is remembered).
// Pure: the facts are gathered by the caller, so every case is tested without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

enum class RendererPlan {
  Software,     // SDL's software renderer on the window's own pixels; no GL is touched
  Accelerated,  // an accelerated renderer, dropped for the software one on a software rasterizer
  Named,        // the driver SDL_RENDER_DRIVER names, as SDL makes it
};

struct RendererFacts {
  std::vector<std::string> gpuNodes;  // GPU device nodes present (paths)
  std::string driverOverride;         // SDL_RENDER_DRIVER ("" when unset or empty)
  std::optional<float> softwareGl;    // the settings' "softwareGl", when stored
  bool nodesMeanGpu = true;           // false where device nodes tell nothing (not Linux)
};

struct RendererChoice {
  RendererPlan plan = RendererPlan::Accelerated;
  std::string reason;  // for the log line: why this plan
};

RendererChoice chooseRenderer(const RendererFacts& facts);

// The GPU device nodes under dev ("/dev"): dri/renderD*, dri/card*, nvidia*, dxg; sorted.
std::vector<std::string> findGpuNodes(const std::string& dev = "/dev");

// A fingerprint of a set of nodes, stored as the settings' "softwareGl": an integer below
// 2^24 (a float holds it exactly), never 0.
float nodesFingerprint(const std::vector<std::string>& nodes);

// The settings key of the remembered finding.
inline constexpr const char* kSoftwareGlKey = "softwareGl";

}  // namespace host
