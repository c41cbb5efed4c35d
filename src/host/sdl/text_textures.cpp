#include "host/sdl/text_textures.h"

#include <algorithm>
#include <cmath>

#include "host/log.h"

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
}  // namespace

TextTextures::~TextTextures() {
  clear();
  closeFonts();
  if (ttfStarted_) TTF_Quit();
}

void TextTextures::closeFonts() {
  for (auto& [size, f] : fonts_) TTF_CloseFont(f.font);
  fonts_.clear();
}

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
  heightPerPoint_ = float(std::max(1, TTF_FontHeight(probe))) / float(kMeasureSize);
  fonts_[kMeasureSize] = {probe, draws_};
  ready_ = true;
  return true;
}

void TextTextures::clear() {
  for (auto& [key, r] : textures_)
    if (r.texture) SDL_DestroyTexture(r.texture);
  textures_.clear();
}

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

const TextTextures::Rendered& TextTextures::rendered(SDL_Renderer* renderer, const TextItem& t, int pointSize) {
  const Rgba8 c = t.color;
  Key key{t.text, pointSize, uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a, t.anchor};
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.lastUsed = draws_;
    return it->second;
  }
  Rendered r;
  r.lastUsed = draws_;
  std::string fault;
  if (TTF_Font* font = fontAt(pointSize)) {
    const SDL_Color fg{c.r, c.g, c.b, 255};
    SDL_Surface* s = nullptr;
    if (t.text.find('\n') != std::string::npos) {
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
  if (!ready_) return;
  ++draws_;
  const SDL_Rect view{frame.left, frame.top, frame.width, frame.height};
  bool clipped = false;
  for (const TextItem& t : texts) {
    if (t.text.empty()) continue;
    const PlacedText placed = placeText(t, frame);
    const int pointSize = int(std::lround(float(placed.lineHeight) / heightPerPoint_));
    if (pointSize < 1 || pointSize > kLargestPointSize) continue;
    const Rendered& r = rendered(renderer, t, pointSize);
    if (!r.texture) continue;
    const TextBox box = textBox(placed, t.anchor, r.w, r.h);
    if (const bool clip = !t.screenSpace; clip != clipped) {
      clipped = clip;
      SDL_RenderSetClipRect(renderer, clipped ? &view : nullptr);
    }
    const SDL_Rect dst{box.left, box.top, r.w, r.h};
    SDL_RenderCopy(renderer, r.texture, nullptr, &dst);
  }
  if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
  dropStale();
}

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
