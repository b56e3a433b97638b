#pragma once

#include <vector>

#include "platform/canvas/Painter.h"
#include "platform/render/SpriteCache.h"

namespace engine {

class Scene;

/// Paints a scene without drawing, to learn which sprites it shows at which
/// pixel sizes and which labels: every graphic of every object, hidden ones
/// included (a popup opened later), at the current layout. The renderer
/// prepares those rasters and texts while the scene loads, so that no frame
/// waits for a rasterisation or a font.
class ScenePrepass : public Painter {
 public:
  struct Label {
    TextRun run;
    float pixelsPerUnit;
    bool hidden = false;  // not shown now (a popup that opens later)
  };
  struct Wanted {
    std::vector<SpriteCache::Request> sprites;
    std::vector<Label> labels;
  };
  /// What every graphic of the scene draws.
  static Wanted collect(const Scene& scene, SpriteCache& sprites);
  /// Only the names of the sprites, whose sizes collect reads (to read them ahead).
  static std::vector<std::string> spriteNames(const Scene& scene, SpriteCache& sprites);
  /// Sizes the screen canvases of a scene built without waking to the screen, as waking would.
  static void layOut(Scene& scene);

  void drawTriangles(const std::vector<PaintVertex>& vertices, const Sprite& sprite = {},
                     Vec2 spriteExtent = {}) override;
  void drawQuad(const Vec2 corners[4], Color tint, const Sprite& sprite = {}) override;
  void drawShapes(const std::vector<Vec2>&, const std::vector<PaintShape>&) override {}
  void drawText(const TextRun& run) override { m_wanted.labels.push_back({run, m_scale, m_hidden}); }
  Vec2 spriteSize(const Sprite& sprite) override;
  float pixelsPerUnit() const override { return m_scale; }

 private:
  ScenePrepass(SpriteCache& sprites, bool sized) : m_sprites(sprites), m_sized(sized) {}
  static void paintAll(const Scene& scene, ScenePrepass& pass);
  void want(const Sprite& sprite, Vec2 extent, bool mirrored = false);

  SpriteCache& m_sprites;
  bool m_sized;  // false: sprite sizes are not known yet
  float m_scale = 1;
  bool m_hidden = false;  // the graphic being painted is not shown now
  Wanted m_wanted;
};

}  // namespace engine
