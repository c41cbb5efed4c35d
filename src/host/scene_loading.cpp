#include "host/scene_loading.h"

#include <algorithm>
#include <string>

#include "host/content.h"
#include "host/log.h"
#include "host/world.h"

namespace host {

namespace {

// The children of a node: those of the template nested in it (the node is that template's
// root), then its own.
template <class F>
void forEachChild(const ObjectDef& d, F f) {
  if (d.nested && d.nested->built) forEachChild(d.nested->root, f);
  for (const ObjectDef& c : d.children) f(c);
}

size_t countNodes(const ObjectDef& d) {
  size_t n = 1;
  forEachChild(d, [&](const ObjectDef& c) { n += countNodes(c); });
  return n;
}

}  // namespace

AsyncSceneLoad::AsyncSceneLoad(World& world, int buildIndex, int nodesPerFrame)
    : world_(world), buildIndex_(buildIndex), nodesPerFrame_(std::max(1, nodesPerFrame)) {
  const Content* content = world.content();
  scene_ = content ? content->sceneByIndex(buildIndex) : nullptr;
  if (!scene_) {
    Log::write("scene loading: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  for (auto it = scene_->objects.rbegin(); it != scene_->objects.rend(); ++it) {
    pending_.push_back(&*it);
    total_ += countNodes(*it);
  }
}

void AsyncSceneLoad::advance() {
  if (!scene_ || activated_) return;
  if (pending_.empty()) {
    // Everything is prepared: the World builds the scene at the end of this frame.
    activated_ = true;
    world_.loadScene(buildIndex_);
    return;
  }
  for (int i = 0; i < nodesPerFrame_ && !pending_.empty(); ++i) {
    const ObjectDef* d = pending_.back();
    pending_.pop_back();
    ++walked_;
    // A nested template that failed to build leaves a hole in the scene: say so now rather
    // than after the switch.
    if (d->nested && !d->nested->built)
      Log::write("scene loading: \"" + d->nested->path + "\" in scene \"" + scene_->name + "\" is not built");
    // Children go on the stack last-first, so the walk keeps the scene's order.
    std::vector<const ObjectDef*> kids;
    forEachChild(*d, [&](const ObjectDef& c) { kids.push_back(&c); });
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending_.push_back(*it);
  }
}

float AsyncSceneLoad::progress() const {
  if (done()) return scene_ ? 1.0f : 0.0f;
  if (total_ == 0) return kPreparedProgress;
  return kPreparedProgress * float(walked_) / float(total_);
}

bool AsyncSceneLoad::done() const { return !scene_ || (activated_ && !world_.sceneLoadPending()); }

}  // namespace host
