#pragma once

#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace engine {

/// Text rendered white into textures (tinted when drawn), by string, pixel
/// size, wrap width, alignment and weight. The font is Andika, else Quicksand,
/// else DejaVu Sans. Textures not drawn for a while are dropped.
class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  /// hAlign: 0 left, 1 centre, 2 right (of wrapped lines). wrapWidth 0: one line.
  Rendered render(const std::string& text, int pixelSize, int wrapWidth, int hAlign, bool bold);
  void endFrame();

  /// The font file used, or "" when none is installed.
  static std::string fontPath(bool bold);

 private:
  TTF_Font* font(int pixelSize, bool bold);
  struct Entry {
    Rendered rendered;
    long lastUsed = 0;
  };
  using Key = std::tuple<std::string, int, int, int, bool>;

  SDL_Renderer* m_renderer;
  bool m_ready = false;
  std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
  std::map<Key, Entry> m_texts;
  long m_frame = 0;
};

}  // namespace engine
