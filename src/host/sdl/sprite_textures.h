// The sprite atlas as SDL textures, and the player of a DrawList's world part onto an
// SDL renderer (a window's target texture, or a software renderer on a surface).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/render/draw_list.h"
#include "host/render/sprite_library.h"

namespace host {

class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Uploads every atlas page; false (and error) when the renderer refuses one.
  bool upload(SDL_Renderer* renderer, const SpriteLibrary& library, std::string& error);
  void release();
  // After a render reset: the old pages dropped (with `texturesGone` they are already freed)
  // and, with a library, every page made again on `renderer` from its pixels; the library
  // must have the sprites of the old one in the same places.
  bool remake(SDL_Renderer* renderer, bool texturesGone, const SpriteLibrary* library, std::string& error);
  // Draws the list's background and world items onto the renderer's current target.
  void drawWorld(SDL_Renderer* renderer, const DrawList& list) const;
  // Draws some of the world items, by index in drawing order, onto the current target.
  void drawItems(SDL_Renderer* renderer, const std::vector<DrawItem>& items, const std::vector<uint32_t>& which) const;
  // Draws the UI images onto the window's output (scale: output pixels a window pixel).
  void drawUi(SDL_Renderer* renderer, const std::vector<UiQuad>& quads, float scale, float windowHeight) const {
    drawUi(renderer, quads.data(), quads.size(), scale, windowHeight);
  }
  void drawUi(SDL_Renderer* renderer, const UiQuad* quads, size_t count, float scale, float windowHeight) const;

 private:
  void drawRange(SDL_Renderer* renderer, const DrawItem* items, const uint32_t* which, size_t count) const;

  const SpriteLibrary* library_ = nullptr;
  std::vector<SDL_Texture*> pages_;
  mutable std::vector<Rgba8> pageTint_;  // the pages' tints while drawing
};

// Circles of the on-screen controls, in the renderer's output pixels (scale: output
// pixels a window pixel).
void drawGuiCircles(SDL_Renderer* renderer, const std::vector<GuiCircle>& circles, float scale, float windowHeight);

}  // namespace host
