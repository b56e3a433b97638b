#pragma once

#include <vector>

#include "platform/canvas/Painter.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;
struct SDL_Surface;

namespace engine {

class SpriteCache;

/// Draws with SDL_RenderGeometry: canvas units to pixels by the current
/// canvas's scale factor, y flipped, origin at the target's centre.
class SdlPainter : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts);
  ~SdlPainter() override;  // out of line: SDL_Vertex is complete only there

  /// Starts a frame on a target of the given pixel size, filled with clear (at the first
  /// drawing, and not at all when that is an opaque picture over the whole target). The software
  /// renderer's target surface, when known, is drawn on straight for what it blends slowly.
  void begin(int width, int height, Color clear, SDL_Surface* target = nullptr);
  /// Ends the frame (a frame that drew nothing is filled with the clear colour).
  void end() { clearUnlessCovered(false); }
  /// Pixels per canvas unit for what follows (the screen canvas's scale factor).
  void setScale(float pixelsPerUnit) { m_scale = pixelsPerUnit; }

  void drawTriangles(const std::vector<PaintVertex>& vertices, const Sprite& sprite = {},
                     Vec2 spriteExtent = {}) override;
  void drawQuad(const Vec2 corners[4], Color tint, const Sprite& sprite = {}) override;
  /// The software renderer fills each shape as runs of pixels, one call per shape; others draw
  /// all as fans in one geometry call.
  void drawShapes(const std::vector<Vec2>& points, const std::vector<PaintShape>& shapes) override;
  void drawText(const TextRun& run) override;
  Vec2 spriteSize(const Sprite& sprite) override;
  /// Renders a label's text ahead of its first frame (fonts open, texture made), drawing nothing.
  void prepareText(const TextRun& run, float pixelsPerUnit);
  float pixelsPerUnit() const override { return m_scale; }

 private:
  Vec2 toPixels(Vec2 p) const;
  /// The label's text texture at the current scale, and canvas units per texel.
  TextCache::Rendered renderText(const TextRun& run, float& unitsPerTexel);
  void submit(SDL_Texture* texture, const std::vector<PaintVertex>& vertices, bool flipV);
  /// Draws the software renderer's pending runs of pixels (m_runs) in one colour.
  void fillRuns(Color color);
  /// Adds the runs of pixels whose centres lie inside a pixel-space outline (even-odd).
  void addRuns(const Vec2* outline, int count);
  /// Draws a sprite's rectangle (turned or mirrored) with a copy, from a raster in its tint when there
  /// is one; false when the corners are skewed or it has no texture.
  bool copySprite(const Vec2 corners[4], Color tint, const Sprite& sprite);
  /// Draws a textured rectangle (turned or mirrored) with a copy; false when the corners are skewed.
  bool copyRectangle(SDL_Texture* texture, const Vec2 corners[4], Color tint);
  /// For a sprite of one plain colour: that colour multiplied into the modulate colour (the one before
  /// kept), so that it is drawn as a fill; false for any other sprite.
  bool plainModulate(const Sprite& sprite, Color& kept);
  /// Opaque textures drawn at full alpha need no blending; true for those.
  bool blendFor(SDL_Texture* texture, unsigned char alpha);
  /// As the frame's first drawing, an opaque upright plain quad over the whole target fills it; false
  /// otherwise.
  bool fillScreen(const Vec2 corners[4], Color tint);
  /// Fills the target with the clear colour before its first drawing, unless that covers it all.
  void clearUnlessCovered(bool covers);

  SDL_Renderer* m_renderer;
  SDL_Surface* m_target = nullptr;  // what the software renderer draws on, when known
  SpriteCache& m_sprites;
  TextCache& m_texts;
  float m_width = 0, m_height = 0, m_scale = 1;
  bool m_cleared = true;
  bool m_software = false;
  std::vector<SDL_Vertex> m_buffer, m_split;
  std::vector<int> m_indices;
  std::vector<PaintVertex> m_quad;         // a quad's or circle's triangles, reused
  std::vector<Vec2> m_outline;             // one shape's outline in pixels
  static constexpr int kMarksPerRow = 16;  // edges an outline crosses on one row, at most
  std::vector<float> m_crossings;          // kMarksPerRow for each row of the shape
  std::vector<unsigned char> m_marks;      // how many of them each row has
  std::vector<SDL_FRect> m_runs;           // whole pixels
};

}  // namespace engine
