/*
 * Declares an image's tunable fields and works out its drawn colour from two stored colours.
 */
#include "host/ui/ui_image.h"

#include "host/content.h"

namespace host {

void UiImage::visitFields(FieldVisitor& v) {
  v.field("sprite", sprite).doc("a plain rectangle when empty");
  v.field("color", color).check<colorFault>(kColorForm);
  v.field("fillAmount", fillAmount).range(0, 1).doc("filled from the left");
  v.field("preserveAspect", preserveAspect);
}

Color UiImage::drawnColor() const {
  // Alpha multiplies too: 0.5 under a tint of 0.5 draws 0.25.
  const Color c = colorValue();
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace host
