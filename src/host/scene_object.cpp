/*
 * Keeps an object's state and works out its world transform on demand. Setting a local value only
 * marks the object and its descendants dirty; the next worldTransform() rebuilds the cache by way
 * of the parents. Active, waiting, tag, parent and component changes are stored first and then
 * reported to the World, so it is called with the new state in place.
 */
#include "host/scene_object.h"

#include "host/world.h"

namespace host {

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active || dead_) return;
  activeSelf_ = active;
  world_->activeChanged(*this);
}

void SceneObject::setWaiting(bool waiting) {
  if (waitingSelf_ == waiting || dead_) return;
  waitingSelf_ = waiting;
  world_->waitingChanged(*this);
}

void SceneObject::setTag(std::string t) {
  tag_ = std::move(t);
  world_->tagChanged(*this);
}

void SceneObject::setSurviveLoads() {
  // Only a top-level object can survive on its own; a child goes with its parent.
  surviveLoads_ = true;
}

const WorldTransform& SceneObject::worldTransform() const {
  if (!worldDirty_) return worldCache_;
  WorldTransform local{rotationFromEuler(localEuler_) * scaleMatrix(localScale_), localPosition_};
  if (SceneObject* p = parent_.get()) {
    // Asking the parent first cleans every ancestor, so a clean object has no dirty one above it.
    // markTransformDirty() relies on that when it stops early.
    const WorldTransform& pt = p->worldTransform();
    worldCache_ = {pt.basis * local.basis, pt.basis * local.origin + pt.origin};
  } else {
    worldCache_ = local;
  }
  worldDirty_ = false;
  return worldCache_;
}

void SceneObject::markTransformDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  ++transformVersion_;
  for (const ObjectHandle& h : children_)
    if (SceneObject* c = h.get()) c->markTransformDirty();
}

void SceneObject::setPosition(Vec3 world) {
  SceneObject* p = parent_.get();
  if (!p) {
    setLocalPosition(world);
    return;
  }
  const WorldTransform& pt = p->worldTransform();
  // Undoes the parent's offset, then its rotation and scale: under an unrotated parent at x 10
  // with scale 2, world x 14 becomes local x 2.
  setLocalPosition(inverse(pt.basis) * (world - pt.origin));
}

Vec3 SceneObject::eulerAngles() const {
  SceneObject* p = parent_.get();
  return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

void SceneObject::setEulerAngles(Vec3 world) {
  SceneObject* p = parent_.get();
  setLocalEulerAngles(p ? world - p->eulerAngles() : world);
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
  WorldTransform t = worldTransform();
  return t.basis * local + t.origin;
}

void SceneObject::setParent(ObjectHandle parent, bool keepWorld) {
  if (parent == parent_ || dead_) return;
  for (SceneObject* p = parent.get(); p; p = p->parent_.get())
    if (p == this) return;  // would make a cycle
  // Both are taken before parent_ changes, because they are derived through it. The local scale is
  // left alone, so the world scale may change even with keepWorld.
  Vec3 pos = position();
  Vec3 euler = eulerAngles();
  ObjectHandle old = parent_;
  parent_ = parent;
  worldDirty_ = false;  // so that marking reaches the whole subtree
  markTransformDirty();
  if (keepWorld) {
    setPosition(pos);
    setEulerAngles(euler);
  }
  world_->parentChanged(*this, old);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (const auto& h : children_)
    if (SceneObject* c = h.get(); c && c->name_ == name) return c;
  return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
  const SceneObject* o = this;
  // "Arm/Hand" looks up "Arm", then "Hand" below it. Only the first child of a given name is
  // followed: a second "Arm" is not tried when the first has no "Hand".
  while (!path.empty() && o) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    o = o->findChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

ObjectHandle SceneObject::handle() const { return dead_ ? ObjectHandle() : ObjectHandle(slot_, generation_); }

Component* SceneObject::addComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  components_.push_back(std::move(c));
  world_->registerComponent(*this, *raw);
  return raw;
}

}  // namespace host
