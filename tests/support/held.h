// What a fixture holds across frames: a scene object or a component, by handle, checked
// wherever it is used. A regression that destroys it then fails the test at hand, naming
// what went, instead of crashing the whole test binary on a dangling pointer.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "host/component.h"
#include "host/handle.h"
#include "host/scene_object.h"

// Thrown by a use of a held object that is gone; GoogleTest fails the running test with its
// message and goes on with the next.
struct HeldObjectGone : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// T is host::SceneObject or a component type.
template <class T>
class Held {
  static constexpr bool kObject = std::is_same_v<T, host::SceneObject>;
  using HandleType = std::conditional_t<kObject, host::ObjectHandle, host::Handle<T>>;

 public:
  Held() = default;
  Held(T* p) { *this = p; }  // NOLINT: stands in for the raw pointer it replaces
  Held& operator=(T* p) {
    held_ = p != nullptr;
    if constexpr (kObject) {
      handle_ = p ? p->handle() : host::ObjectHandle();
      name_ = p ? p->name() : "";
    } else {
      handle_ = p ? p->template handleAs<T>() : HandleType();
      name_ = p ? std::string(p->typeName()) + " of " + p->object().name() : "";
    }
    return *this;
  }

  // Null when nothing is held or what was held is gone, without failing.
  T* get() const { return handle_.get(); }
  // The held object, alive; otherwise the test fails here.
  T& alive() const {
    T* p = handle_.get();
    if (!p) throw HeldObjectGone(held_ ? "the fixture's " + name_ + " is gone" : "the fixture holds nothing here");
    return *p;
  }
  T* operator->() const { return &alive(); }
  T& operator*() const { return alive(); }
  operator T*() const { return held_ ? &alive() : nullptr; }  // NOLINT: as the raw pointer did

  HandleType handle() const { return handle_; }

 private:
  HandleType handle_;
  std::string name_;
  bool held_ = false;
};
