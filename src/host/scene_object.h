// A scene object: name, tag, layer, active flag, transform, children and components.
// The World owns every object; reach one across frames only through an ObjectHandle.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {

class World;

struct WorldTransform {
  Mat3 basis;  // rotation and scale
  Vec3 origin;
};

class SceneObject {
 public:
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  const std::string& layer() const { return layer_; }
  void setLayer(std::string l) { layer_ = std::move(l); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // A waiting object, and everything below it, stands still: the World calls none of its
  // components' per-step hooks, resumes none of their routines and runs none of their
  // delayed calls, and the simulation holds its bodies where they are. Game-time waits
  // do not run down meanwhile: they are pushed back by the time waited when it wakes. It is
  // created, activated and started as usual. For parts of a level far from the player.
  bool waitingSelf() const { return waitingSelf_; }
  bool waiting() const { return waiting_; }
  void setWaiting(bool waiting);

  // Marked by a destroy() that has not taken effect yet.
  bool destroyPending() const { return destroyPending_; }
  // Kept through scene loads.
  bool surviveLoads() const { return surviveLoads_; }
  void setSurviveLoads();

  // Transform. Local values are relative to the parent; world values are derived.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markTransformDirty();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    markTransformDirty();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    markTransformDirty();
  }
  // Kept until this object's or an ancestor's transform or parent changes.
  const WorldTransform& worldTransform() const;
  // Changes whenever the kept world transform is given up (this object's or an ancestor's
  // transform or parent changed). Read just after worldTransform(): while it stays the same,
  // so do the world transform and the world rotation, so a per-step pass can tell an object
  // that did not move from one that did without working anything out.
  uint64_t transformVersion() const { return transformVersion_; }
  Vec3 position() const { return worldTransform().origin; }
  void setPosition(Vec3 world);
  // World rotation; exact for rotations about one axis at a time, which is all the game uses.
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 world);
  Vec3 transformPoint(Vec3 local) const;

  ObjectHandle parent() const { return parent_; }
  SceneObject* parentObject() const { return parent_.get(); }
  // Re-parents; keeps the world position when keepWorld is set.
  void setParent(ObjectHandle parent, bool keepWorld = true);
  const std::vector<ObjectHandle>& children() const { return children_; }
  // Direct child by exact name, or null.
  SceneObject* findChild(std::string_view name) const;
  // Descendant by a path of names ("Arm/Hand"); "" is this object.
  SceneObject* findPath(std::string_view path) const;

  ObjectHandle handle() const;
  // Its place in the World's object table: unique among live objects, reused after one goes
  // (with a new handle), so per-object caches can be plain arrays checked against handle().
  uint32_t slot() const { return slot_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  Handle<T> getHandle() const {
    T* c = getComponent<T>();
    return c ? c->template handleAs<T>() : Handle<T>();
  }
  template <class T>
  T* getComponentInChildren() const;
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(std::make_unique<T>()));
  }
  Component* addComponent(std::unique_ptr<Component> c);

  World& world() const { return *world_; }

 private:
  friend class World;
  World* world_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string layer_ = "Default";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool surviveLoads_ = false;
  bool dead_ = false;
  bool dying_ = false;  // destroy hooks are running
  bool waitingSelf_ = false;
  bool waiting_ = false;      // this or an ancestor waits
  uint64_t transformVersion_ = 0;  // counts the times worldDirty_ was set; beside the flags a per-step pass reads with it
  double waitingSince_ = 0;   // game time it began to wait
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  // The world transform as last worked out; dirty means it must be worked out again. A dirty
  // object's descendants are always dirty too, so marking can stop at a dirty one.
  mutable WorldTransform worldCache_;
  mutable bool worldDirty_ = true;
  void markTransformDirty();
  ObjectHandle parent_;
  std::vector<ObjectHandle> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::getComponentInChildren() const {
  if (T* t = getComponent<T>()) return t;
  for (const auto& h : children_)
    if (SceneObject* c = h.get())
      if (T* t = c->getComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace host
