/*
 * Turns strings into textures through two caches: render() looks its text up first, and only on a
 * miss gets an open font from font(), draws a surface and uploads it. Fonts stay open until the
 * destructor, while textures age by a counter that endFrame() advances, so old text goes only if
 * endFrame() is called. The cache owns the textures it hands out, so callers should ask again each
 * frame rather than keep one.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr long kKeepFrames = 180;

// The first .ttf in a folder whose name has the weight (Bold or Regular).
std::string findIn(const std::string& dir, bool bold) {
  std::error_code ec;
  std::string fallback;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".ttf" || name.find("Italic") != std::string::npos) continue;
    if (name.find(bold ? "Bold" : "Regular") != std::string::npos) return entry.path().string();
    // A bold request can end with this folder's regular face, which fontPath then takes before
    // looking for a bold one in a later folder.
    if (fallback.empty() && name.find("Bold") == std::string::npos) fallback = entry.path().string();
  }
  return fallback;
}
}  // namespace

std::string TextCache::fontPath(bool bold) {
  for (const char* dir : {"/usr/share/fonts/truetype/andika", "/usr/share/fonts/truetype/quicksand",
                          "/usr/share/fonts/opentype/quicksand"})
    if (std::string path = findIn(dir, bold); !path.empty()) return path;
  std::string dejavu =
      std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans") + (bold ? "-Bold" : "") + ".ttf";
  return std::filesystem::exists(dejavu) ? dejavu : "";
}

TextCache::TextCache(SDL_Renderer* renderer) : m_renderer(renderer) {
  m_ready = TTF_Init() == 0;
  if (!m_ready) Log::error("render", std::string("text is off: ") + TTF_GetError());
}

// Fonts are closed before TTF_Quit, and the renderer must still exist, since destroying an SDL
// renderer frees its textures too.
TextCache::~TextCache() {
  for (auto& [key, e] : m_texts) SDL_DestroyTexture(e.rendered.texture);
  for (auto& [key, f] : m_fonts)
    if (f) TTF_CloseFont(f);
  if (m_ready) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  static bool reported = false;
  std::string path = fontPath(bold);
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!f && !reported) {
    reported = true;
    Log::error("render", path.empty() ? "no font installed (fonts-sil-andika or fonts-dejavu-core)"
                                      : path + ": " + TTF_GetError());
  }
  // A failure is stored as null too, so the file is not tried again for this size and weight.
  return m_fonts[key] = f;
}

TextCache::Rendered TextCache::render(const std::string& text, int pixelSize, int wrapWidth, int hAlign,
                                      bool bold) {
  if (!m_ready || text.empty() || pixelSize <= 0) return {};
  // Capped before the key is built, so sizes 1200 and 1500 share one entry.
  pixelSize = std::min(pixelSize, 1000);
  Key key{text, pixelSize, wrapWidth, hAlign, bold};
  Entry& e = m_texts[key];
  e.lastUsed = m_frame;
  if (e.rendered.texture) return e.rendered;
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return {};
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface;
  if (wrapWidth > 0) {
    // Alignment is a setting of the font, which texts with other alignments share, so it is set
    // before each wrapped drawing.
    TTF_SetFontWrappedAlign(f, hAlign == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : hAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                             : TTF_WRAPPED_ALIGN_RIGHT);
    surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  } else {
    surface = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  }
  if (!surface) return {};
  e.rendered = {SDL_CreateTextureFromSurface(m_renderer, surface), surface->w, surface->h};
  if (e.rendered.texture) SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(surface);
  return e.rendered;
}

void TextCache::endFrame() {
  ++m_frame;
  for (auto it = m_texts.begin(); it != m_texts.end();) {
    // Text last used in frame 10 survives frame 190 and goes at 191.
    if (m_frame - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.rendered.texture);
      it = m_texts.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
