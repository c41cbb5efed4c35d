// Tuning fields. Each behaviour lists its fields once in visitFields(); loading from
// content, copying from a prototype, resolving references and the state dump all walk
// that one list.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "host/handle.h"
#include "host/math.h"

namespace host {

struct TemplateDef;

// A reference to a template file, resolved when content is loaded.
struct TemplateRef {
  const TemplateDef* def = nullptr;
  explicit operator bool() const { return def != nullptr; }
};

// A reference to a scene object, written in content as a path of object names and
// resolved when the template or scene is instantiated.
struct ObjectRef {
  std::string path;
  ObjectHandle handle;
  SceneObject* get() const { return handle.get(); }
  explicit operator bool() const { return bool(handle); }
  SceneObject* operator->() const { return handle.operator->(); }
};

using FieldPtr = std::variant<bool*, int*, float*, std::string*, Vec2*, Vec3*, ObjectRef*, TemplateRef*,
                              std::vector<TemplateRef>*, std::vector<std::string>*, std::vector<int>*,
                              std::vector<float>*>;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void visit(const char* name, FieldPtr field) = 0;

  template <class T>
  void field(const char* name, T& value) {
    visit(name, FieldPtr(&value));
  }
};

}  // namespace host
