/*
 * Turns each atlas page into one SDL texture and draws sprites as rectangles cut from those pages.
 * A successful upload keeps the library's address, and later draws look up a sprite's page and
 * source rectangle through it, so the library must outlive its use here. World and UI drawing
 * share the page textures and rely on one rule: between calls every page has a white, opaque tint.
 * With no library held, the world is just its background and UI quads become plain coloured
 * rectangles. The circles need no texture.
 */
#include "host/sdl/sprite_textures.h"

#include <cmath>

namespace host {

SpriteTextures::~SpriteTextures() { release(); }

void SpriteTextures::release() {
  for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
  pages_.clear();
  library_ = nullptr;
}

bool SpriteTextures::remake(SDL_Renderer* renderer, bool texturesGone, const SpriteLibrary* library,
                            std::string& error) {
  // The handles are forgotten first when the textures are already freed; otherwise release() would
  // destroy them a second time. A null library then leaves this object empty and counts as
  // success.
  if (texturesGone) pages_.clear();
  release();
  return !library || upload(renderer, *library, error);
}

bool SpriteTextures::upload(SDL_Renderer* renderer, const SpriteLibrary& library, std::string& error) {
  release();
  for (const AtlasPage& page : library.pages()) {
    // A library may have dropped its pixels, and SDL would read past the end of a short buffer. On
    // failure the pages made so far are freed too, so a partial atlas is never kept.
    if (page.pixels.size() != size_t(page.width) * size_t(page.height)) {
      error = "the sprites' pixels are no longer there (freed after an earlier upload)";
      release();
      return false;
    }
    // Rgba8 is r, g, b, a in memory: SDL's RGBA32 on either byte order.
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
    if (!t) {
      error = std::string("cannot create an atlas texture: ") + SDL_GetError();
      release();
      return false;
    }
    SDL_UpdateTexture(t, nullptr, page.pixels.data(), page.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    pages_.push_back(t);
  }
  // Set only once every page exists, because drawing takes a non-null library to mean that any
  // page number it gives is a valid index into pages_.
  library_ = &library;
  return true;
}

void SpriteTextures::drawWorld(SDL_Renderer* renderer, const DrawList& list) const {
  SDL_SetRenderDrawColor(renderer, list.background.r, list.background.g, list.background.b, 255);
  SDL_RenderClear(renderer);
  if (!library_) return;
  drawRange(renderer, list.world.data(), nullptr, list.world.size());
}

// Unlike drawWorld, this does not clear the target, so the background under the chosen items is up
// to the caller.
void SpriteTextures::drawItems(SDL_Renderer* renderer, const std::vector<DrawItem>& items,
                               const std::vector<uint32_t>& which) const {
  if (library_) drawRange(renderer, items.data(), which.data(), which.size());
}

// A null `which` draws the items in order; otherwise it holds the indices to draw. For tints
// white, red, red, white on one page, the texture state is set twice: at the first red and at the
// last white.
void SpriteTextures::drawRange(SDL_Renderer* renderer, const DrawItem* items, const uint32_t* which, size_t count) const {
  // Tints are texture state; set a page's only when it changes.
  pageTint_.assign(pages_.size(), Rgba8{255, 255, 255, 255});
  for (size_t i = 0; i < count; ++i) {
    const DrawItem& item = items[which ? which[i] : i];
    const SpriteInfo& s = library_->info(item.sprite);
    SDL_Texture* t = pages_[size_t(s.page)];
    Rgba8& tint = pageTint_[size_t(s.page)];
    if (!(item.tint == tint)) {
      SDL_SetTextureColorMod(t, item.tint.r, item.tint.g, item.tint.b);
      SDL_SetTextureAlphaMod(t, item.tint.a);
      tint = item.tint;
    }
    SDL_Rect src{s.x, s.y, s.w, s.h};
    SDL_Rect dst{item.x, item.y, item.w, item.h};
    if (item.angle == 0 && !item.mirrored) {
      SDL_RenderCopy(renderer, t, &src, &dst);
    } else {
      // SDL measures the rotation centre from the destination's top-left corner, in whole pixels.
      SDL_Point centre{int(std::lround(item.pivotX)), int(std::lround(item.pivotY))};
      SDL_RenderCopyEx(renderer, t, &src, &dst, double(item.angle), &centre,
                       item.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
  }
  // Pages left tinted go back to white, which the next call assumes as its starting state.
  for (size_t p = 0; p < pages_.size(); ++p)
    if (!(pageTint_[p] == Rgba8{255, 255, 255, 255})) {
      SDL_SetTextureColorMod(pages_[p], 255, 255, 255);
      SDL_SetTextureAlphaMod(pages_[p], 255);
    }
}

void SpriteTextures::drawUi(SDL_Renderer* renderer, const UiQuad* quads, size_t count, float scale,
                            float windowHeight) const {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (size_t i = 0; i < count; ++i) {
    const UiQuad& q = quads[i];
    // Placed from the window's lower-left corner; the renderer counts from the top.
    SDL_FRect dst{q.x * scale, (windowHeight - q.y - q.h) * scale, q.w * scale, q.h * scale};
    if (q.sprite < 0 || !library_) {
      SDL_SetRenderDrawColor(renderer, q.color.r, q.color.g, q.color.b, q.color.a);
      SDL_RenderFillRectF(renderer, &dst);
      continue;
    }
    const SpriteInfo& s = library_->info(q.sprite);
    SDL_Texture* t = pages_[size_t(s.page)];
    // sourceWidth is the share of the sprite shown, from its left edge: 0.25 of a 40 pixel sprite
    // gives 10 columns. They are stretched over the quad's full width.
    const int srcW = int(std::lround(float(s.w) * q.sourceWidth));
    if (srcW <= 0) continue;
    SDL_Rect src{s.x, s.y, srcW, s.h};
    SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(t, q.color.a);
    SDL_RenderCopyF(renderer, t, &src, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
}

void drawGuiCircles(SDL_Renderer* renderer, const std::vector<GuiCircle>& circles, float scale, float windowHeight) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Rect> spans;
  std::vector<SDL_Point> points;
  for (const GuiCircle& c : circles) {
    // Circles are placed from the window's lower-left corner; the renderer counts from the top.
    const float cx = c.x * scale, cy = (windowHeight - c.y) * scale, r = c.radius * scale;
    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
    const int ri = int(std::ceil(r));
    if (c.filled) {
      spans.clear();
      for (int dy = -ri; dy <= ri; ++dy) {
        // Half the chord at this row: radius 5 at dy 3 gives 4. As ri is rounded up, the outer
        // rows can lie beyond the radius (4.5 against 5), hence the clamp before the root.
        float half = std::sqrt(std::max(0.0f, r * r - float(dy * dy)));
        if (half <= 0) continue;
        int x0 = int(std::lround(cx - half)), x1 = int(std::lround(cx + half));
        // One span per row without overlap, so a translucent colour is blended once per pixel.
        spans.push_back(SDL_Rect{x0, int(std::lround(cy)) + dy, x1 - x0, 1});
      }
      SDL_RenderFillRects(renderer, spans.data(), int(spans.size()));
    } else {
      points.clear();
      // About 2 pi r points, roughly one per pixel of the outline: radius 10 gives 63. Small
      // circles get at least 16.
      const int steps = std::max(16, int(r * 6.3f));
      for (int i = 0; i < steps; ++i) {
        float a = float(i) * 6.2831853f / float(steps);
        points.push_back(SDL_Point{int(std::lround(cx + r * std::cos(a))), int(std::lround(cy + r * std::sin(a)))});
      }
      SDL_RenderDrawPoints(renderer, points.data(), int(points.size()));
    }
  }
}

}  // namespace host
