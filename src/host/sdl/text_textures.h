// The texts of a DrawList, drawn with SDL2_ttf at the window's own resolution after the
// view is scaled. A rendered text is kept as a texture by (text, pixel size, colour,
// anchor) while it is in use; one left unused for kKeepDraws draws is dropped, and so is a
// font size nobody draws at any more. Without a font nothing is drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/render/damage_grid.h"
#include "host/render/draw_list.h"
#include "host/render/view_frame.h"

namespace host {

class TextTextures {
 public:
  static constexpr uint64_t kKeepDraws = 90;   // draws an unused texture or font size is kept
  static constexpr int kLargestPointSize = 2000;  // output pixels; larger texts are not drawn

  TextTextures() = default;
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // Starts SDL2_ttf and opens the font. On a fault logs one line and returns false; texts
  // then draw nothing.
  bool open(const std::string& fontPath);
  bool ready() const { return ready_; }
  // Draws the texts onto the renderer's current target, the window's output; world texts
  // are clipped to the view.
  void draw(SDL_Renderer* renderer, const std::vector<TextItem>& texts, const ViewFrame& frame);
  // The same one text at a time, for texts drawn between other things (the UI's images):
  // beginDraw, any number of drawText, then endDraw.
  void beginDraw();
  void drawText(SDL_Renderer* renderer, const TextItem& t, const ViewFrame& frame);
  void endDraw(SDL_Renderer* renderer);
  // Whether a text draws, and the output pixels it covers then (world texts clipped to the
  // view: maybe none), rendering it now if it is not kept yet. Between beginDraw and endDraw.
  bool box(SDL_Renderer* renderer, const TextItem& t, const ViewFrame& frame, PixelRect& out);
  // A world text leaves the renderer clipped to the view until a screen text or endDraw;
  // whatever is drawn between texts is clipped with them. Sets that state directly, for a
  // caller that draws only some of the texts and must keep the clip of the rest.
  void clipToView(SDL_Renderer* renderer, bool clip, const ViewFrame& frame);
  // Draws a text within the clip rectangle the caller has set, leaving the clip alone.
  void drawTextAsClipped(SDL_Renderer* renderer, const TextItem& t, const ViewFrame& frame);
  // Drops every texture (the renderer lost them, or is about to go).
  void clear();
  // Forgets every texture without destroying it: the renderer that had them is gone and
  // took them along.
  void forget() { textures_.clear(); }
  size_t cachedTextures() const { return textures_.size(); }
  size_t openFonts() const { return fonts_.size(); }

 private:
  struct Key {
    std::string text;
    int pointSize;
    uint32_t rgba;
    TextAnchor anchor;
    auto operator<=>(const Key&) const = default;
  };
  // A key looked up without copying its text.
  struct KeyView {
    std::string_view text;
    int pointSize;
    uint32_t rgba;
    TextAnchor anchor;
  };
  struct KeyOrder {
    using is_transparent = void;
    using Tied = std::tuple<std::string_view, int, uint32_t, TextAnchor>;
    static Tied tied(const Key& k) { return {k.text, k.pointSize, k.rgba, k.anchor}; }
    static Tied tied(const KeyView& k) { return {k.text, k.pointSize, k.rgba, k.anchor}; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return tied(a) < tied(b);
    }
  };
  struct Rendered {
    SDL_Texture* texture = nullptr;  // null when the text could not be rendered
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  struct Font {
    TTF_Font* font = nullptr;
    uint64_t lastUsed = 0;
  };
  TTF_Font* fontAt(int pointSize);
  const Rendered& rendered(SDL_Renderer* renderer, const TextItem& t, int pointSize);
  // The rendered text and where it goes, or null when it draws nothing.
  const Rendered* place(SDL_Renderer* renderer, const TextItem& t, const ViewFrame& frame, SDL_Rect& dst);
  void dropStale();
  void closeFonts();

  std::string path_;
  bool ttfStarted_ = false;
  bool ready_ = false;
  bool renderFaultLogged_ = false;
  bool clipped_ = false;  // the clip rectangle of world texts is set
  float heightPerPoint_ = 1;  // the font's line height over its point size
  std::map<int, Font> fonts_;
  std::map<Key, Rendered, KeyOrder> textures_;
  uint64_t draws_ = 0;
};

}  // namespace host
