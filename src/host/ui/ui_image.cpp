#include "host/ui/ui_image.h"

#include "host/content.h"

namespace host {

void UiImage::visitFields(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("fillAmount", fillAmount);
  v.field("preserveAspect", preserveAspect);
}

void UiImage::validate(FieldErrors& e) const {
  checkColorField(e, "color", color);
  if (!(fillAmount >= 0 && fillAmount <= 1)) e.fail("fillAmount", "must be from 0 to 1");
}

Color UiImage::drawnColor() const {
  const Color c = colorValue();
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace host
