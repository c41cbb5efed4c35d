// Weak handles to scene objects and components. A handle tests false once what it names
// has been destroyed: slots are checked by generation, and generations are never reused,
// not even by a later World.
#pragma once

#include <cassert>
#include <cstdint>

namespace host {

class SceneObject;
class Component;

namespace detail {
SceneObject* lookupObject(uint32_t index, uint32_t generation);
Component* lookupComponent(uint32_t index, uint32_t generation);
}  // namespace detail

class ObjectHandle {
 public:
  ObjectHandle() = default;
  SceneObject* get() const { return generation_ ? detail::lookupObject(index_, generation_) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  SceneObject* operator->() const {
    SceneObject* o = get();
    assert(o && "use of a destroyed or empty object handle");
    return o;
  }
  SceneObject& operator*() const { return *operator->(); }
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
  void reset() { *this = ObjectHandle(); }

 private:
  friend class World;
  friend class SceneObject;
  ObjectHandle(uint32_t i, uint32_t g) : index_(i), generation_(g) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 is the empty handle
};

// Untyped component handle.
class ComponentRef {
 public:
  ComponentRef() = default;
  Component* get() const { return generation_ ? detail::lookupComponent(index_, generation_) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const ComponentRef&, const ComponentRef&) = default;

 private:
  friend class World;
  friend class Component;
  ComponentRef(uint32_t i, uint32_t g) : index_(i), generation_(g) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(ComponentRef r) : ref_(r) {}
  T* get() const { return static_cast<T*>(ref_.get()); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* c = get();
    assert(c && "use of a destroyed or empty component handle");
    return c;
  }
  T& operator*() const { return *operator->(); }
  ComponentRef ref() const { return ref_; }
  friend bool operator==(const Handle&, const Handle&) = default;
  void reset() { ref_ = ComponentRef(); }

 private:
  ComponentRef ref_;
};

}  // namespace host
