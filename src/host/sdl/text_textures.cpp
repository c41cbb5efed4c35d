/*
 * Renders text items to textures through SDL2_ttf and copies them to the renderer, keeping both
 * textures and open font sizes for reuse. After open, a draw runs from beginDraw through drawText,
 * box or drawTextAsClipped to endDraw. Those three go through place, which turns the placed line
 * height into a point size, gets the texture from rendered and works out its rectangle. draws_ is
 * the clock of both caches: beginDraw advances it, lookups stamp entries with it, and endDraw
 * drops those stamped too long ago.
 */
#include "host/sdl/text_textures.h"

#include <algorithm>
#include <cmath>

#include "host/log.h"
#include "host/render/button_glyphs.h"

namespace host {

namespace {
constexpr int kMeasureSize = 100;  // point size the font's proportions are measured at

int wrappedAlign(TextAnchor a) {
  switch (a) {
    case TextAnchor::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAnchor::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAnchor::Center: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}
// A line written "**like this**" is a title: drawn bold, without its stars.
bool isTitle(std::string_view line) {
  // The length test keeps the two star pairs from overlapping: "***" would pass both comparisons,
  // yet renderRich takes four characters off a title. "****" passes and leaves an empty line.
  return line.size() >= 4 && line.substr(0, 2) == "**" && line.substr(line.size() - 2) == "**";
}

// One line: runs of text and pad glyphs side by side on one surface (null for an empty line).
SDL_Surface* renderLine(TTF_Font* font, TTF_Font* letterFont, std::string_view line, SDL_Color fg, bool title) {
  if (line.empty()) return nullptr;
  const int height = std::max(1, TTF_FontHeight(font));
  // A line height of 40 gives a glyph of 38 and a gap of 4, so the glyph takes 46 pixels of width.
  const int glyphSize = std::max(4, int(std::lround(float(height) * 0.95f)));
  const int gap = std::max(1, glyphSize / 8);
  struct Piece {
    SDL_Surface* s = nullptr;
    uint32_t glyph = 0;
  };
  // The surface's width is known only once each text run has been rendered, so the runs wait here
  // until the second loop copies and frees them.
  std::vector<Piece> pieces;
  int width = 0;
  TTF_SetFontStyle(font, title ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  for (const GlyphRun& run : splitGlyphs(line)) {
    if (run.glyph) {
      pieces.push_back({nullptr, run.glyph});
      width += glyphSize + 2 * gap;
    } else if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, run.text.c_str(), fg)) {
      // A run that fails to render adds neither a piece nor width, which keeps both loops in step.
      pieces.push_back({t, 0});
      width += t->w;
    }
  }
  // The style stays with the font, which other texts of this size share, so bold must not outlast
  // the line.
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), height, 32, SDL_PIXELFORMAT_ARGB8888);
  int x = 0;
  // Runs even when the surface could not be made, because the rendered runs still have to be
  // freed.
  for (Piece& p : pieces) {
    if (p.s) {
      if (out) {
        SDL_Rect dst{x, 0, p.s->w, p.s->h};
        // Copies colour and alpha as they are. Blending onto the empty surface would darken the
        // soft edges, and they are blended once more when the texture is drawn.
        SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(p.s, nullptr, out, &dst);
      }
      x += p.s->w;
      SDL_FreeSurface(p.s);
      continue;
    }
    if (out) {
      const std::vector<uint32_t> px = paintGlyph(p.glyph, glyphSize);
      // The surface uses the memory of px instead of a copy, so it must be freed before px goes
      // out of scope.
      SDL_Surface* g = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px.data()), glyphSize, glyphSize, 32,
                                                          glyphSize * 4, SDL_PIXELFORMAT_ARGB8888);
      if (g) {
        const std::string_view letter = glyphLetter(p.glyph);
        if (!letter.empty() && letterFont) {
          const uint32_t lc = glyphLetterColor(p.glyph);
          const SDL_Color col{Uint8(lc >> 16), Uint8(lc >> 8), Uint8(lc), 255};
          TTF_SetFontStyle(letterFont, TTF_STYLE_BOLD);
          if (SDL_Surface* l = TTF_RenderUTF8_Blended(letterFont, std::string(letter).c_str(), col)) {
            SDL_Rect dst{(glyphSize - l->w) / 2, (glyphSize - l->h) / 2, l->w, l->h};
            // Blended, unlike the plain copies around it, so the painted glyph shows around the
            // letter.
            SDL_SetSurfaceBlendMode(l, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(l, nullptr, g, &dst);
            SDL_FreeSurface(l);
          }
          TTF_SetFontStyle(letterFont, TTF_STYLE_NORMAL);
        }
        SDL_Rect dst{x + gap, (height - glyphSize) / 2, glyphSize, glyphSize};
        SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(g, nullptr, out, &dst);
        SDL_FreeSurface(g);
      }
    }
    x += glyphSize + 2 * gap;
  }
  return out;
}

// Text with title lines or pad glyphs: each line drawn on its own, stacked and aligned on
// one surface.
SDL_Surface* renderRich(TTF_Font* font, TTF_Font* letterFont, const std::string& text, SDL_Color fg,
                        TextAnchor anchor) {
  std::vector<SDL_Surface*> lines;
  const int skip = std::max(1, TTF_FontLineSkip(font));
  int width = 1;
  size_t from = 0;
  // The comparison includes the end, so text after a final new line counts as an empty line: "a\n"
  // gives two lines.
  while (from <= text.size()) {
    size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    std::string_view line(text.data() + from, to - from);
    const bool title = isTitle(line);
    if (title) line = line.substr(2, line.size() - 4);
    SDL_Surface* s = renderLine(font, letterFont, line, fg, title);
    if (s) width = std::max(width, s->w);
    // A null is kept too, so an empty line still takes up its row.
    lines.push_back(s);
    from = to + 1;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, skip * int(lines.size()), 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
  for (size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* s = lines[i];
    if (!s) continue;
    if (out) {
      // With a width of 100 and a line of 60, x is 0 for left, 40 for right and 20 for centre.
      const int x = anchor == TextAnchor::Left ? 0 : anchor == TextAnchor::Right ? width - s->w : (width - s->w) / 2;
      SDL_Rect dst{x, int(i) * skip, s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, out, &dst);
    }
    SDL_FreeSurface(s);
  }
  return out;
}
}  // namespace

// Fonts are closed while the library still runs, so TTF_Quit comes last. The renderer must still
// exist here unless forget() has emptied the textures.
TextTextures::~TextTextures() {
  clear();
  closeFonts();
  if (ttfStarted_) TTF_Quit();
}

void TextTextures::closeFonts() {
  for (auto& [size, f] : fonts_) TTF_CloseFont(f.font);
  fonts_.clear();
}

// May be called again for another font: neither cache has the font path in its key, so both are
// emptied first. The library is started just once.
bool TextTextures::open(const std::string& fontPath) {
  clear();
  closeFonts();
  ready_ = false;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      Log::write(std::string("text: cannot start the font library, no text is drawn: ") + TTF_GetError());
      return false;
    }
    ttfStarted_ = true;
  }
  TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), kMeasureSize);
  if (!probe) {
    Log::write("text: cannot open the font " + fontPath + ", no text is drawn: " + TTF_GetError());
    return false;
  }
  path_ = fontPath;
  // A font 120 pixels high at 100 points gives 1.2, so place asks for 30 points when a line is to
  // be 36 pixels high.
  heightPerPoint_ = float(std::max(1, TTF_FontHeight(probe))) / float(kMeasureSize);
  // The probe becomes an ordinary cached size, closed by dropStale if nothing uses it.
  fonts_[kMeasureSize] = {probe, draws_};
  ready_ = true;
  return true;
}

void TextTextures::clear() {
  for (auto& [key, r] : textures_)
    if (r.texture) SDL_DestroyTexture(r.texture);
  textures_.clear();
}

// A size that fails to open is not remembered, so the next call tries again. Opening another size
// leaves earlier pointers valid; they end when dropStale or closeFonts closes the font.
TTF_Font* TextTextures::fontAt(int pointSize) {
  auto it = fonts_.find(pointSize);
  if (it == fonts_.end()) {
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pointSize);
    if (!f) return nullptr;
    it = fonts_.emplace(pointSize, Font{f, draws_}).first;
  }
  it->second.lastUsed = draws_;
  return it->second.font;
}

// A miss is rendered and stored even when it fails, so a text that cannot be drawn is not tried
// again at each draw. The reference holds until the entry is erased, since adding to a std::map
// moves no entries.
const TextTextures::Rendered& TextTextures::rendered(SDL_Renderer* renderer, const TextItem& t, int pointSize) {
  const Rgba8 c = t.color;
  const uint32_t rgba = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
  auto it = textures_.find(KeyView{t.text, pointSize, rgba, t.anchor});
  if (it != textures_.end()) {
    it->second.lastUsed = draws_;
    return it->second;
  }
  Key key{t.text, pointSize, rgba, t.anchor};
  Rendered r;
  r.lastUsed = draws_;
  std::string fault;
  if (TTF_Font* font = fontAt(pointSize)) {
    // Rendered opaque; the item's alpha is applied to the whole texture below, so pad glyphs with
    // their own colours fade along with the text.
    const SDL_Color fg{c.r, c.g, c.b, 255};
    SDL_Surface* s = nullptr;
    if (t.text.find("**") != std::string::npos || hasButtonGlyph(t.text)) {
      // Letters on glyphs use 65 percent of the text's size: 40 points give 26. The lower bound
      // matters at 1 point, where the division gives 0.
      s = renderRich(font, fontAt(std::max(1, pointSize * 13 / 20)), t.text, fg, t.anchor);
    } else if (t.text.find('\n') != std::string::npos) {
      // Set at each use, because the font keeps the alignment of the last text that shared it.
      TTF_SetFontWrappedAlign(font, wrappedAlign(t.anchor));
      s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), fg, 0);  // 0: break at new lines only
    } else {
      s = TTF_RenderUTF8_Blended(font, t.text.c_str(), fg);
    }
    if (s) {
      r.texture = SDL_CreateTextureFromSurface(renderer, s);
      r.w = s->w;
      r.h = s->h;
      SDL_FreeSurface(s);
      if (r.texture) {
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(r.texture, c.a);
      } else {
        fault = SDL_GetError();
      }
    } else {
      fault = TTF_GetError();
    }
  } else {
    fault = TTF_GetError();
  }
  if (!fault.empty() && !renderFaultLogged_) {
    // Once: a text that cannot be drawn stays undrawn (kept as such), the game goes on.
    renderFaultLogged_ = true;
    Log::write("text: cannot draw \"" + t.text + "\" at " + std::to_string(pointSize) + " points: " + fault);
  }
  return textures_.emplace(std::move(key), r).first->second;
}

void TextTextures::draw(SDL_Renderer* renderer, const std::vector<TextItem>& texts, const ViewFrame& frame) {
  beginDraw();
  for (const TextItem& t : texts) drawText(renderer, t, frame);
  endDraw(renderer);
}

// Without a font the clock stands still, and endDraw skips the clean-up that depends on it.
void TextTextures::beginDraw() {
  if (ready_) ++draws_;
}

const TextTextures::Rendered* TextTextures::place(SDL_Renderer* renderer, const TextItem& t, const ViewFrame& frame,
                                                  SDL_Rect& dst) {
  if (!ready_ || t.text.empty()) return nullptr;
  const PlacedText placed = placeText(t, frame);
  const int pointSize = int(std::lround(float(placed.lineHeight) / heightPerPoint_));
  if (pointSize < 1 || pointSize > kLargestPointSize) return nullptr;
  // The box needs the rendered size, so rendering comes before the placing.
  const Rendered& r = rendered(renderer, t, pointSize);
  if (!r.texture) return nullptr;
  const TextBox box = textBox(placed, t.anchor, r.w, r.h);
  dst = {box.left, box.top, r.w, r.h};
  return &r;
}

// On false, out is left untouched. True with an empty rectangle is possible for a world text
// outside the view.
bool TextTextures::box(SDL_Renderer* renderer, const TextItem& t, const ViewFrame& frame, PixelRect& out) {
  SDL_Rect dst;
  if (!place(renderer, t, frame, dst)) return false;
  out = {dst.x, dst.y, dst.w, dst.h};
  if (!t.screenSpace) out = intersect(out, {frame.left, frame.top, frame.width, frame.height});
  return true;
}

void TextTextures::clipToView(SDL_Renderer* renderer, bool clip, const ViewFrame& frame) {
  // The frame is read only when the state changes; passing another one while the clip is on has no
  // effect.
  if (clip == clipped_) return;
  clipped_ = clip;
  const SDL_Rect view{frame.left, frame.top, frame.width, frame.height};
  SDL_RenderSetClipRect(renderer, clipped_ ? &view : nullptr);
}

void TextTextures::drawText(SDL_Renderer* renderer, const TextItem& t, const ViewFrame& frame) {
  SDL_Rect dst;
  const Rendered* r = place(renderer, t, frame, dst);
  if (!r) return;
  // Comes after place has succeeded, so a text that draws nothing leaves the clip as it was.
  clipToView(renderer, !t.screenSpace, frame);
  SDL_RenderCopy(renderer, r->texture, nullptr, &dst);
}

void TextTextures::drawTextAsClipped(SDL_Renderer* renderer, const TextItem& t, const ViewFrame& frame) {
  SDL_Rect dst;
  if (const Rendered* r = place(renderer, t, frame, dst)) SDL_RenderCopy(renderer, r->texture, nullptr, &dst);
}

void TextTextures::endDraw(SDL_Renderer* renderer) {
  // Not tied to ready_, because clipToView can set the clip without a font.
  if (clipped_) SDL_RenderSetClipRect(renderer, nullptr);
  clipped_ = false;
  if (ready_) dropStale();
}

// An entry last used at draw 10 survives the end of draw 100, a difference of 90, and goes at the
// end of draw 101. Stamps are copies of draws_, so the unsigned difference cannot wrap.
void TextTextures::dropStale() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (draws_ - it->second.lastUsed > kKeepDraws) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (draws_ - it->second.lastUsed > kKeepDraws) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace host
