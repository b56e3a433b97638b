#include "platform/render/ScenePrepass.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/Scene.h"

namespace engine {

ScenePrepass::Wanted ScenePrepass::collect(const Scene& scene, SpriteCache& sprites) {
  std::vector<std::pair<Graphic*, float>> graphics;
  scene.forEachObject([&](GameObject& o) {
    if (o.destroyPending()) return;
    Canvas* canvas = Canvas::of(o);
    if (!canvas) return;  // outside any canvas nothing is drawn
    for (Graphic* g : o.getComponents<Graphic>())
      if (g->enabled()) graphics.emplace_back(g, canvas->scaleFactor());
  });
  auto paintAll = [&](ScenePrepass& pass) {
    for (auto [graphic, scale] : graphics) {
      pass.m_scale = scale;
      pass.m_hidden = !graphic->isActiveAndEnabled();
      graphic->paint(pass);
    }
  };
  // A first pass learns the names, whose files and sizes are then read on all cores; the second
  // pass paints with the sizes (pictures that keep their aspect depend on them).
  ScenePrepass names(sprites, false);
  paintAll(names);
  std::vector<std::string> wanted;
  for (const SpriteCache::Request& r : names.m_wanted.sprites) wanted.push_back(r.name);
  sprites.loadSources(wanted);
  ScenePrepass sized(sprites, true);
  paintAll(sized);
  return std::move(sized.m_wanted);
}

ScenePrepass::Wanted ScenePrepass::collectDetached(Scene& scene, SpriteCache& sprites) {
  scene.forEachObject([](GameObject& o) {
    for (Canvas* c : o.getComponents<Canvas>())
      if (c->enabled() && c->isScreenCanvas()) c->layout();
  });
  return collect(scene, sprites);
}

void ScenePrepass::want(const Sprite& sprite, Vec2 extent) {
  if (!sprite.empty()) m_wanted.sprites.push_back({sprite.name, extent * m_scale, m_hidden});
}

void ScenePrepass::drawTriangles(const std::vector<PaintVertex>& vertices, const Sprite& sprite,
                                 Vec2 extent) {
  if (vertices.size() >= 3) want(sprite, trianglesExtent(vertices, extent));
}

void ScenePrepass::drawQuad(const Vec2 corners[4], Color, const Sprite& sprite) {
  want(sprite, quadExtent(corners));
}

Vec2 ScenePrepass::spriteSize(const Sprite& sprite) {
  return sprite.empty() || !m_sized ? Vec2{} : m_sprites.naturalSize(sprite.name);
}

}  // namespace engine
