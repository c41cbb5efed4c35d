// What a component's type is to a pass over many components (a sprite, a text, ...), found
// once a type with dynamic_cast and then looked up by the type: a drawer that sorts every
// component of a level into its kinds asks dynamic_cast a few dozen times, not thousands.
#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

#include "host/component.h"

namespace host {

template <class Kind>
class TypeKinds {
 public:
  // classify(c) tells the kind of c's type the first time the type is seen.
  template <class Classify>
  Kind of(const Component& c, Classify classify) {
    const std::type_info* type = &typeid(c);
    for (const auto& [t, k] : seen_)
      if (t == type) return k;
    const Kind k = classify(c);
    seen_.emplace_back(type, k);
    return k;
  }

 private:
  // By the address of the type's type_info: one type may have more than one (then it is
  // classified once for each), but two types never share one.
  std::vector<std::pair<const std::type_info*, Kind>> seen_;
};

}  // namespace host
