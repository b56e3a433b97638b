#include "platform/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteCache.h"
#include "platform/render/TextCache.h"

namespace engine {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Font pixel sizes in steps of about a sixteenth, so a scaling label is not re-rendered every frame.
int fontRaster(float wanted) {
  int w = std::max(1, static_cast<int>(std::ceil(wanted)));
  int pow2 = 1;
  while (pow2 < w) pow2 <<= 1;
  int step = std::max(1, pow2 / 16);
  return (w + step - 1) / step * step;
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts)
    : m_renderer(renderer), m_sprites(sprites), m_texts(texts) {}

void SdlPainter::begin(int width, int height) {
  m_width = static_cast<float>(width);
  m_height = static_cast<float>(height);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

Vec2 SdlPainter::toPixels(Vec2 p) const {
  return {m_width * 0.5f + p.x * m_scale, m_height * 0.5f - p.y * m_scale};
}

void SdlPainter::submit(SDL_Texture* texture, const std::vector<PaintVertex>& vertices, bool flipV) {
  Color m = modulate();
  m_buffer.clear();
  for (const PaintVertex& v : vertices) {
    Vec2 p = toPixels(v.position);
    SDL_Vertex out;
    out.position = {p.x, p.y};
    out.color = {channel(v.color.r * m.r), channel(v.color.g * m.g), channel(v.color.b * m.b),
                 channel(v.color.a * m.a)};
    out.tex_coord = {v.uv.x, flipV ? 1 - v.uv.y : v.uv.y};
    m_buffer.push_back(out);
  }
  SDL_RenderGeometry(m_renderer, texture, m_buffer.data(), static_cast<int>(m_buffer.size()), nullptr, 0);
}

void SdlPainter::drawTriangles(const std::vector<PaintVertex>& vertices, const Sprite& sprite, Vec2 extent) {
  if (vertices.size() < 3) return;
  SDL_Texture* texture = nullptr;
  if (!sprite.empty()) {
    if (extent.x <= 0 || extent.y <= 0) {
      Vec2 lo = vertices[0].position, hi = lo;
      for (const PaintVertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
      }
      extent = hi - lo;
    }
    texture = m_sprites.texture(sprite.name, extent * m_scale);
  }
  submit(texture, vertices, true);
}

void SdlPainter::drawQuad(const Vec2 c[4], Color tint, const Sprite& sprite) {
  SDL_Texture* texture = nullptr;
  if (!sprite.empty())
    texture = m_sprites.texture(sprite.name, Vec2{(c[3] - c[0]).length(), (c[1] - c[0]).length()} * m_scale);
  const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  std::vector<PaintVertex> v;
  for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({c[i], tint, uv[i]});
  submit(texture, v, true);
}

void SdlPainter::drawCircle(Vec2 centre, float radius, Color color) {
  int segments = std::clamp(static_cast<int>(radius * m_scale / 2), 12, 64);
  std::vector<PaintVertex> v;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    v.push_back({centre, color, {}});
    v.push_back({centre + Vec2{std::cos(a0), std::sin(a0)} * radius, color, {}});
    v.push_back({centre + Vec2{std::cos(a1), std::sin(a1)} * radius, color, {}});
  }
  submit(nullptr, v, false);
}

void SdlPainter::drawText(const TextRun& run) {
  // Pixels per local unit of the label, upwards.
  float perUnit = run.toWorld.scale().y * m_scale;
  if (perUnit <= 0 || run.fontSize <= 0) return;
  int px = fontRaster(run.fontSize * perUnit);
  float unitsPerTexel = run.fontSize / px;
  int wrap = static_cast<int>(run.rect.w / unitsPerTexel);
  int hAlign = run.alignment.x < 0.25f ? 0 : run.alignment.x > 0.75f ? 2 : 1;
  TextCache::Rendered r = m_texts.render(run.text, px, std::max(wrap, 1), hAlign, run.bold);
  if (!r.texture) return;
  Vec2 size{r.width * unitsPerTexel, r.height * unitsPerTexel};
  Vec2 lo{run.rect.x + (run.rect.w - size.x) * run.alignment.x,
          run.rect.y + (run.rect.h - size.y) * run.alignment.y};
  Vec2 corners[4] = {run.toWorld.apply(lo), run.toWorld.apply({lo.x, lo.y + size.y}),
                     run.toWorld.apply(lo + size), run.toWorld.apply({lo.x + size.x, lo.y})};
  const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  std::vector<PaintVertex> v;
  for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({corners[i], run.color, uv[i]});
  submit(r.texture, v, true);
}

Vec2 SdlPainter::spriteSize(const Sprite& sprite) {
  return sprite.empty() ? Vec2{} : m_sprites.naturalSize(sprite.name);
}

}  // namespace engine
