/*
 * Records what graphics would draw instead of drawing it. paintAll hands the pass to each enabled
 * graphic that lies in a canvas, after setting the scale and hidden flag that want then stores
 * with the sprite. collect does this twice, with the sprite files loaded in between. A scene built
 * without waking needs layOut first, because the recorded extents come from the current layout.
 */
#include "platform/render/ScenePrepass.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/Scene.h"

namespace engine {

void ScenePrepass::paintAll(const Scene& scene, ScenePrepass& pass) {
  scene.forEachObject([&](GameObject& o) {
    if (o.destroyPending()) return;
    Canvas* canvas = Canvas::of(o);
    if (!canvas) return;  // outside any canvas nothing is drawn
    pass.m_scale = canvas->scaleFactor();
    for (Graphic* g : o.getComponents<Graphic>()) {
      if (!g->enabled()) continue;
      // Disabled graphics were skipped above, so hidden here means enabled but not active at the
      // moment.
      pass.m_hidden = !g->isActiveAndEnabled();
      g->paint(pass);
    }
  });
}

std::vector<std::string> ScenePrepass::spriteNames(const Scene& scene, SpriteCache& sprites) {
  ScenePrepass names(sprites, false);
  paintAll(scene, names);
  std::vector<std::string> out;
  for (const SpriteCache::Request& r : names.m_wanted.sprites) out.push_back(r.name);
  return out;
}

ScenePrepass::Wanted ScenePrepass::collect(const Scene& scene, SpriteCache& sprites) {
  // The names come first, whose files and sizes are then read on all cores; the second pass
  // paints with the sizes (pictures that keep their aspect depend on them).
  sprites.loadSources(spriteNames(scene, sprites));
  ScenePrepass sized(sprites, true);
  paintAll(scene, sized);
  return std::move(sized.m_wanted);
}

void ScenePrepass::layOut(Scene& scene) {
  scene.forEachObject([](GameObject& o) {
    for (Canvas* c : o.getComponents<Canvas>())
      if (c->enabled() && c->isScreenCanvas()) c->layout();
  });
}

void ScenePrepass::want(const Sprite& sprite, Vec2 extent, bool mirrored) {
  if (!sprite.empty()) m_wanted.sprites.push_back({sprite.name, extent * m_scale, m_hidden, mirrored});
}

void ScenePrepass::drawTriangles(const std::vector<PaintVertex>& vertices, const Sprite& sprite,
                                 Vec2 extent) {
  if (vertices.size() >= 3) want(sprite, trianglesExtent(vertices, extent));
}

void ScenePrepass::drawQuad(const Vec2 corners[4], Color, const Sprite& sprite) {
  want(sprite, quadExtent(corners), mirrored(corners));
}

Vec2 ScenePrepass::spriteSize(const Sprite& sprite) {
  // The names pass gets a zero size, so that painting does not make naturalSize load the sources
  // one at a time before collect loads them together.
  return sprite.empty() || !m_sized ? Vec2{} : m_sprites.naturalSize(sprite.name);
}

}  // namespace engine
