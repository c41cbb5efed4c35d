// Whole-factor scaling of 32-bit pixels by replication: each source pixel becomes a block of
// factor x factor pixels, as nearest-neighbour scaling does at a whole factor. The window
// back-end scales the view into the window with it on the software renderer.
#pragma once

#include <cstdint>

#include "host/render/damage_grid.h"

namespace host {

// Writes the part `area` (destination pixels) of the source scaled by `factor` and placed
// with its top-left corner at (originX, originY) of the destination. `area` must lie inside
// the scaled source. Pitches count pixels.
void replicatePixels(const uint32_t* source, int sourcePitch, int factor, uint32_t* destination,
                     int destinationPitch, int originX, int originY, const PixelRect& area);

// Moves a picture of w x h pixels (pitch w) in place by (dx, dy) the other way: the pixel at
// (x + dx, y + dy) comes to (x, y). What has nothing to come from keeps what it held.
void shiftPixels(uint32_t* pixels, int w, int h, int dx, int dy);

}  // namespace host
