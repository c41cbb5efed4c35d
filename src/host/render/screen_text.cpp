#include "host/render/screen_text.h"

namespace host {

void ScreenText::validate(FieldErrors& e) const { validateText(e, kMaxScreenFontSize, "window pixels"); }

}  // namespace host
