// Turns the World's canvases into the UI part of a DrawList: the images as UiQuads and the
// texts as screen texts after the other screen texts. Canvases draw by sort order (then
// creation order), each in hierarchy order, parents before children; a canvas inside
// another draws with its own sort order. Inactive objects and switched-off components draw
// nothing, and neither do their children when the object is inactive. Every UI text draws
// over every UI image.
#pragma once

#include "host/render/draw_list.h"
#include "host/render/sprite_library.h"

namespace host {

class World;

void appendUi(const World& world, const SpriteLibrary& library, int windowW, int windowH, DrawList& out);

}  // namespace host
