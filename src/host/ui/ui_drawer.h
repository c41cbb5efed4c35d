// Turns the World's canvases into the UI part of a DrawList: the images as UiQuads and the
// texts as UiTexts, both in one drawing order. Canvases draw by sort order (then creation
// order), each in hierarchy order, parents before children, an object's components in
// their order; a canvas inside another draws with its own sort order. A text keeps its
// place in that order, so whatever draws later (a child panel, a canvas of a higher sort
// order) covers it. Inactive objects and switched-off components draw nothing, and neither
// do their children when the object is inactive.
#pragma once

#include "host/render/draw_list.h"
#include "host/render/sprite_library.h"

namespace host {

class World;

void appendUi(const World& world, const SpriteLibrary& library, int windowW, int windowH, DrawList& out);

}  // namespace host
