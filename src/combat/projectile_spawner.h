// The spawners' shared behaviour: Shoot, called by an animation event of the object that
// carries the spawner (nothing in the code calls it), clears the spawner's own local
// rotation and creates its template at its point, turned as its parent is. Each spawner
// names its template field (Self::kTemplateField) and points at it (Self::shotField()).
#pragma once

#include <string_view>

#include "combat/projectile_hits.h"
#include "host/component.h"
#include "host/content.h"
#include "host/fields.h"

template <class Self>
class ProjectileSpawner : public host::Component {
 public:
  void Shoot() { projectile::shootFrom(object(), shot()); }

  void visitFields(host::FieldVisitor& v) override { v.field(Self::kTemplateField, shot()); }
  void validate(host::FieldErrors& e) const override {
    if (!shot()) e.fail(Self::kTemplateField, "needs the template that Shoot creates");
  }
  bool callOperation(std::string_view name) override {
    static const host::Operation<Self> ops[] = {{"Shoot", &Self::Shoot}};
    return host::callNamed(static_cast<Self*>(this), ops, name);
  }

 private:
  host::TemplateRef& shot() { return static_cast<Self&>(*this).*Self::shotField(); }
  const host::TemplateRef& shot() const { return static_cast<const Self&>(*this).*Self::shotField(); }
};
