// A scene load spread over frames, with a progress a loading screen can show.
//
// The World builds a scene in one go (World::loadScene, at the end of a frame), so the
// build itself cannot be split. What is spread over frames is the preparation before it:
// the scene's definition tree (its objects, their children and the templates nested in
// them) is walked and checked a few nodes a frame, nodesPerFrame at most. While that runs,
// progress() climbs from 0 to 0.9 in step with the share of nodes walked; when every node
// has been walked the next advance() activates the scene (asks the World to load it at the
// end of that frame) and, once the World has done so, progress() is 1 and done() is true.
//
// Only the owner drives it: call advance() once a frame. It holds the World by reference and
// must not outlive it.
#pragma once

#include <cstddef>
#include <vector>

namespace host {

class World;
struct ObjectDef;
struct SceneDef;

class AsyncSceneLoad {
 public:
  static constexpr int kDefaultNodesPerFrame = 4;  // definition nodes walked a frame
  static constexpr float kPreparedProgress = 0.9f;  // progress once prepared, before activation

  // Starts the load of the scene with that build index. A missing scene is logged and the
  // load counts as failed (done, nothing activated).
  AsyncSceneLoad(World& world, int buildIndex, int nodesPerFrame = kDefaultNodesPerFrame);

  // One frame's share of the work; after the last node, the activation.
  void advance();

  // 0..0.9 while preparing, 0.9 while the activation waits for the World, then 1.
  float progress() const;
  bool done() const;
  bool failed() const { return scene_ == nullptr; }
  bool activated() const { return activated_; }
  int buildIndex() const { return buildIndex_; }
  size_t nodesTotal() const { return total_; }
  size_t nodesWalked() const { return walked_; }

 private:
  World& world_;
  int buildIndex_;
  int nodesPerFrame_;
  const SceneDef* scene_ = nullptr;
  std::vector<const ObjectDef*> pending_;  // nodes still to walk, last first
  size_t total_ = 0, walked_ = 0;
  bool activated_ = false;
};

}  // namespace host
