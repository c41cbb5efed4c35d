// Reading content object trees as they will be built: a template instance stands for its
// innermost template's root, unless the instance overrides the name, position or layer.
#pragma once

#include <string>

#include "host/content.h"

namespace defs {

// What an object is built from: a template instance is its innermost template's root.
inline const host::ObjectDef& real(const host::ObjectDef& d) {
  const host::ObjectDef* r = &d;
  while (r->nested) r = &r->nested->root;
  return *r;
}
inline std::string nameOf(const host::ObjectDef& d) {
  const host::ObjectDef* r = &d;
  while (r->nested && !r->overrideName) r = &r->nested->root;
  return r->name;
}
inline host::Vec2 localPos(const host::ObjectDef& d) {
  const host::ObjectDef* r = &d;
  while (r->nested && !r->overridePosition) r = &r->nested->root;
  return {r->position.x, r->position.y};
}
inline std::string layerOf(const host::ObjectDef& d) {
  const host::ObjectDef* r = &d;
  while (r->nested && !r->overrideLayer) r = &r->nested->root;
  return r->layer;
}
// The prototype of the first component of that kind on the object, or null.
template <class T>
const T* component(const host::ObjectDef& d) {
  for (const host::ComponentDef& cd : real(d).components)
    if (auto* t = dynamic_cast<const T*>(cd.prototype.get())) return t;
  return nullptr;
}

}  // namespace defs
