#include "platform/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/RunBlend.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/TextCache.h"

namespace engine {

namespace {
constexpr Color kWhite{1, 1, 1, 1};

// 0..1 to the nearest of 0..255: half of one more than twice the value, truncated (never negative).
Uint8 channel(float v) {
  return static_cast<Uint8>((static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 510.0f) + 1) >> 1);
}

// The first pixel whose centre lies at or right of (or below) the edge v, within 0..limit.
int firstPixel(float v, float limit) {
  return static_cast<int>(std::ceil(std::clamp(v, -1.0f, limit + 1) - 0.5f));
}

// Font pixel sizes in steps of about a sixteenth, so a scaling label is not re-rendered every frame.
// SDL 2.26's software rasteriser overflows on textured triangles whose pixel area times the
// texture's size passes about 2^28; such triangles are drawn in smaller pieces.
constexpr double kSoftwareTriangleLimit = 1.2e8;

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mix = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
  return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
           mix(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

void splitTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double limit, int depth,
                   std::vector<SDL_Vertex>& out) {
  double area = std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                          (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
                2;
  if (area <= limit || depth >= 10) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
  splitTriangle(a, ab, ca, limit, depth + 1, out);
  splitTriangle(ab, b, bc, limit, depth + 1, out);
  splitTriangle(ca, bc, c, limit, depth + 1, out);
  splitTriangle(ab, bc, ca, limit, depth + 1, out);
}

// A rectangle of pixels: its top-left corner and its edges along the picture's top and left side.
struct PixelRect {
  Vec2 tl, across, down;
};

// The part of picture (a texture of tw x th texels) that covers a screen of w x h pixels, whole
// texels wide, and its source texels; false when none of it shows.
bool visiblePart(PixelRect& picture, SDL_Rect& src, float w, float h, int tw, int th) {
  float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
  float aa = picture.across.x * picture.across.x + picture.across.y * picture.across.y;
  float dd = picture.down.x * picture.down.x + picture.down.y * picture.down.y;
  for (Vec2 corner : {Vec2{0, 0}, Vec2{w, 0}, Vec2{0, h}, Vec2{w, h}}) {
    Vec2 d = corner - picture.tl;
    float u = (d.x * picture.across.x + d.y * picture.across.y) / aa;
    float v = (d.x * picture.down.x + d.y * picture.down.y) / dd;
    u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
  }
  int x0 = static_cast<int>(std::floor(std::clamp(u0, 0.0f, 1.0f) * tw));
  int x1 = static_cast<int>(std::ceil(std::clamp(u1, 0.0f, 1.0f) * tw));
  int y0 = static_cast<int>(std::floor(std::clamp(v0, 0.0f, 1.0f) * th));
  int y1 = static_cast<int>(std::ceil(std::clamp(v1, 0.0f, 1.0f) * th));
  if (x1 <= x0 || y1 <= y0) return false;
  src = {x0, y0, x1 - x0, y1 - y0};
  picture.tl = picture.tl + picture.across * (static_cast<float>(x0) / tw) +
               picture.down * (static_cast<float>(y0) / th);
  picture.across = picture.across * (static_cast<float>(x1 - x0) / tw);
  picture.down = picture.down * (static_cast<float>(y1 - y0) / th);
  return true;
}

void keepTextureSize(SDL_Texture* texture, SDL_FRect& dst) {
  constexpr float kNear = 2;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return;
  if (std::fabs(static_cast<float>(tw) - dst.w) < kNear && std::fabs(static_cast<float>(th) - dst.h) < kNear)
    dst.w = static_cast<float>(tw), dst.h = static_cast<float>(th);
}

int fontRaster(float wanted) {
  int w = std::max(1, static_cast<int>(std::ceil(wanted)));
  int pow2 = 1;
  while (pow2 < w) pow2 <<= 1;
  int step = std::max(1, pow2 / 16);
  return (w + step - 1) / step * step;
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts)
    : m_renderer(renderer), m_sprites(sprites), m_texts(texts) {
  SDL_RendererInfo info;
  m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  m_sprites.setExactSizes(m_software);
  m_sprites.setMirroredRasters(m_software);
  m_sprites.setBakedTints(m_software);
}

SdlPainter::~SdlPainter() = default;

bool SdlPainter::blendFor(SDL_Texture* texture, Uint8 alpha) {
  bool opaque = texture && alpha == 255 && m_sprites.opaque(texture);
  if (texture) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return opaque;
}

void SdlPainter::clearUnlessCovered(bool covers) {
  if (m_cleared) return;
  m_cleared = true;
  if (!covers) SDL_RenderClear(m_renderer);  // a full-screen background would paint over it at once
}

bool SdlPainter::copyRectangle(SDL_Texture* texture, const Vec2 corners[4], Color tint) {
  // Pixel corners bl, tl, tr of a rectangle, turned and mirrored in any way.
  Vec2 bl = toPixels(corners[0]), tl = toPixels(corners[1]), tr = toPixels(corners[2]);
  PixelRect picture{tl, tr - tl, bl - tl};
  float w = picture.across.length(), h = picture.down.length();
  if (w <= 0 || h <= 0) return false;
  // Only rectangles: a skewed quad goes through triangles.
  Vec2 across = picture.across, down = picture.down;
  if (std::fabs(across.x * down.x + across.y * down.y) > 0.001f * w * h) return false;
  // Turning and mirroring go through a temporary surface of the whole picture: a picture much
  // larger than the screen is cut to its visible part first.
  SDL_Rect src{0, 0, 0, 0};
  int tw = 0, th = 0;
  bool cut = w * h > 4 * m_width * m_height && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0;
  if (cut) {
    if (!visiblePart(picture, src, m_width, m_height, tw, th)) return true;
    w = picture.across.length(), h = picture.down.length();
  }
  // Screen y runs down, so an unmirrored picture has a positive cross product.
  bool mirrored = across.x * down.y - across.y * down.x < 0;
  Vec2 top = mirrored ? Vec2{-across.x, -across.y} : across;
  double angle = std::atan2(top.y, top.x) / kDegToRad;
  Color m = modulate();
  Uint8 alpha = channel(tint.a * m.a);
  if (alpha == 0) return true;  // nothing shows
  SDL_SetTextureColorMod(texture, channel(tint.r * m.r), channel(tint.g * m.g), channel(tint.b * m.b));
  SDL_SetTextureAlphaMod(texture, alpha);
  bool opaque = blendFor(texture, alpha);
  Vec2 centre = picture.tl + (picture.across + picture.down) * 0.5f;
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  // Nearly upright pictures are copied straight: turning them costs a temporary surface.
  if (std::fabs(std::remainder(angle, 360.0)) < 0.01) angle = 0;
  // A picture drawn within a pixel or two of its raster's size is copied at that size: a scaled
  // copy costs the software renderer many times a plain one.
  if (angle == 0 && !mirrored && !cut) keepTextureSize(texture, dst);
  // The copy covers the pixels of dst as the renderer truncates it to whole pixels.
  int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  bool covers = opaque && angle == 0 && !mirrored && !cut && x <= 0 && y <= 0 &&
                x + static_cast<int>(dst.w) >= m_width && y + static_cast<int>(dst.h) >= m_height;
  clearUnlessCovered(covers);
  SDL_RenderCopyExF(m_renderer, texture, cut ? &src : nullptr, &dst, angle, nullptr,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

void SdlPainter::begin(int width, int height, Color clear, SDL_Surface* target) {
  m_target = m_software ? target : nullptr;
  m_width = static_cast<float>(width);
  m_height = static_cast<float>(height);
  m_cleared = false;
  SDL_SetRenderDrawColor(m_renderer, channel(clear.r), channel(clear.g), channel(clear.b), 255);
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
  Uint8 alpha = 255;
  for (const SDL_Vertex& v : m_buffer) alpha = std::min(alpha, v.color.a);
  blendFor(texture, alpha);
  // Opaque plain triangles need no blending (the software renderer blends each through a surface).
  if (!texture && alpha == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  int tw = 0, th = 0;
  if (m_software && texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) {
    double limit = kSoftwareTriangleLimit / std::max({tw, th, 1});
    m_split.clear();
    for (size_t i = 0; i + 2 < m_buffer.size(); i += 3)
      splitTriangle(m_buffer[i], m_buffer[i + 1], m_buffer[i + 2], limit, 0, m_split);
    m_buffer.swap(m_split);
  }
  clearUnlessCovered(false);
  SDL_RenderGeometry(m_renderer, texture, m_buffer.data(), static_cast<int>(m_buffer.size()), nullptr, 0);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

bool SdlPainter::plainModulate(const Sprite& sprite, Color& kept) {
  Color colour;
  if (sprite.empty() || !m_sprites.plainColour(sprite.name, colour)) return false;
  kept = modulate();
  setModulate({kept.r * colour.r, kept.g * colour.g, kept.b * colour.b, kept.a * colour.a});
  return true;
}

void SdlPainter::drawTriangles(const std::vector<PaintVertex>& vertices, const Sprite& sprite, Vec2 extent) {
  if (vertices.size() < 3) return;
  if (Color kept; plainModulate(sprite, kept)) {
    drawTriangles(vertices, {}, extent);
    setModulate(kept);
    return;
  }
  SDL_Texture* texture = nullptr;
  if (!sprite.empty()) texture = m_sprites.texture(sprite.name, trianglesExtent(vertices, extent) * m_scale);
  submit(texture, vertices, true);
}

bool SdlPainter::fillScreen(const Vec2 corners[4], Color tint) {
  Color m = modulate();
  Uint8 r = channel(tint.r * m.r), g = channel(tint.g * m.g), b = channel(tint.b * m.b);
  if (m_cleared || channel(tint.a * m.a) != 255) return false;
  Vec2 lo = toPixels(corners[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    Vec2 p = toPixels(corners[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  if (lo.x > 0 || lo.y > 0 || hi.x < m_width || hi.y < m_height) return false;
  // An upright rectangle has each corner at a corner of its bounds.
  auto atBounds = [](float v, float a, float b) {
    return std::fabs(v - a) < 0.01f || std::fabs(v - b) < 0.01f;
  };
  for (int i = 0; i < 4; ++i) {
    Vec2 p = toPixels(corners[i]);
    if (!atBounds(p.x, lo.x, hi.x) || !atBounds(p.y, lo.y, hi.y)) return false;
  }
  Uint8 cr, cg, cb, ca;
  SDL_GetRenderDrawColor(m_renderer, &cr, &cg, &cb, &ca);
  SDL_SetRenderDrawColor(m_renderer, r, g, b, 255);
  SDL_RenderClear(m_renderer);
  SDL_SetRenderDrawColor(m_renderer, cr, cg, cb, ca);
  m_cleared = true;
  return true;
}

void SdlPainter::drawQuad(const Vec2 c[4], Color tint, const Sprite& sprite) {
  if (Color kept; plainModulate(sprite, kept)) {
    drawQuad(c, tint, {});
    setModulate(kept);
    return;
  }
  if (m_software && !sprite.empty() && copySprite(c, tint, sprite)) return;
  SDL_Texture* texture = nullptr;
  if (!sprite.empty()) texture = m_sprites.texture(sprite.name, quadExtent(c) * m_scale);
  // A plain colour over the whole screen first is the frame's clear, much faster than two triangles.
  if (m_software && !texture && fillScreen(c, tint)) return;
  const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m_quad.clear();
  for (int i : {0, 1, 2, 0, 2, 3}) m_quad.push_back({c[i], tint, uv[i]});
  submit(texture, m_quad, true);
}

bool SdlPainter::copySprite(const Vec2 c[4], Color tint, const Sprite& sprite) {
  // The software renderer copies rectangles, even turned ones, much faster than it fills triangles.
  // It flips a picture through temporary surfaces of its whole size: a mirrored one is copied from a
  // mirrored raster instead (its corners read from the other side).
  bool flip = mirrored(c);
  const Vec2 flipped[4] = {c[3], c[2], c[1], c[0]};
  const Vec2* corners = flip ? flipped : c;
  Vec2 size = quadExtent(c) * m_scale;
  // It tints each pixel as it copies, many times slower than a plain copy: a picture drawn in one
  // tint for a while is copied from a raster with the tint in its pixels.
  Color m = modulate();
  Uint32 packed = static_cast<Uint32>(channel(tint.r * m.r)) << 24 |
                  static_cast<Uint32>(channel(tint.g * m.g)) << 16 |
                  static_cast<Uint32>(channel(tint.b * m.b)) << 8 | channel(tint.a * m.a);
  if (SDL_Texture* baked = m_sprites.tinted(sprite.name, size, flip, packed)) {
    setModulate(kWhite);
    bool copied = copyRectangle(baked, corners, kWhite);
    setModulate(m);
    if (copied) return true;
  }
  SDL_Texture* texture = m_sprites.texture(sprite.name, size, flip);
  return texture && copyRectangle(texture, corners, tint);
}

void SdlPainter::addRuns(const Vec2* outline, int count) {
  // Each edge marks where it crosses the centre of each pixel row it spans; each row is then
  // filled between pairs of its marks. An edge is worked from its upper end whichever shape it
  // belongs to, so shapes sharing an edge neither overlap nor leave a gap there.
  float lo = outline[0].y, hi = lo;
  for (int i = 1; i < count; ++i) lo = std::min(lo, outline[i].y), hi = std::max(hi, outline[i].y);
  int first = std::max(0, firstPixel(lo, m_height));
  int rows = std::min(firstPixel(hi, m_height), static_cast<int>(m_height)) - first;
  if (rows <= 0) return;
  m_marks.assign(static_cast<size_t>(rows), 0);
  m_crossings.resize(static_cast<size_t>(rows) * kMarksPerRow);
  for (int i = 0, j = count - 1; i < count; j = i++) {
    Vec2 top = outline[j], bottom = outline[i];
    if (top.y == bottom.y) continue;
    if (top.y > bottom.y) std::swap(top, bottom);
    float slope = (bottom.x - top.x) / (bottom.y - top.y);
    int end = std::min(firstPixel(bottom.y, m_height) - first, rows);
    for (int row = std::max(0, firstPixel(top.y, m_height) - first); row < end; ++row) {
      float centre = static_cast<float>(first + row) + 0.5f;
      unsigned char& n = m_marks[static_cast<size_t>(row)];
      if (n < kMarksPerRow)
        m_crossings[static_cast<size_t>(row) * kMarksPerRow + n] = top.x + (centre - top.y) * slope;
      n = static_cast<unsigned char>(std::min<int>(n + 1, kMarksPerRow + 1));
    }
  }
  for (int row = 0; row < rows; ++row) {
    int n = m_marks[static_cast<size_t>(row)];
    if (n > kMarksPerRow) continue;  // a shape too jagged for its marks: its row is left out
    float* x = &m_crossings[static_cast<size_t>(row) * kMarksPerRow];
    if (n == 2) {  // most rows of most shapes
      if (x[0] > x[1]) std::swap(x[0], x[1]);
    } else {
      std::sort(x, x + n);
    }
    for (int k = 0; k + 1 < n; k += 2) {
      int x0 = std::max(0, firstPixel(x[k], m_width));
      int x1 = std::min(firstPixel(x[k + 1], m_width), static_cast<int>(m_width));
      if (x1 > x0)
        m_runs.push_back(
            {static_cast<float>(x0), static_cast<float>(first + row), static_cast<float>(x1 - x0), 1});
    }
  }
}

void SdlPainter::fillRuns(Color color) {
  Color m = modulate();
  Uint8 a = channel(color.a * m.a);
  if (m_runs.empty() || a == 0) return;
  clearUnlessCovered(false);
  Uint8 r = channel(color.r * m.r), g = channel(color.g * m.g), b = channel(color.b * m.b);
  if (a < 255 && blendsRuns(m_target)) {
    // Straight onto the target, after what is queued for it.
    SDL_RenderFlush(m_renderer);
    blendRuns(m_target, m_runs.data(), static_cast<int>(m_runs.size()), r, g, b, a);
    return;
  }
  Uint8 kr, kg, kb, ka;
  SDL_GetRenderDrawColor(m_renderer, &kr, &kg, &kb, &ka);
  SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
  SDL_SetRenderDrawBlendMode(m_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderFillRectsF(m_renderer, m_runs.data(), static_cast<int>(m_runs.size()));
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, kr, kg, kb, ka);
}

void SdlPainter::drawShapes(const std::vector<Vec2>& points, const std::vector<PaintShape>& shapes) {
  if (m_software) {
    for (const PaintShape& shape : shapes) {
      m_outline.clear();
      for (uint32_t i = 0; i < shape.count; ++i) m_outline.push_back(toPixels(points[shape.first + i]));
      m_runs.clear();
      if (shape.count >= 3) addRuns(m_outline.data(), static_cast<int>(shape.count));
      fillRuns(shape.color);
    }
    return;
  }
  Color m = modulate();
  Uint8 alpha = 255;
  m_buffer.clear();
  m_indices.clear();
  for (const PaintShape& shape : shapes) {
    SDL_Color c{channel(shape.color.r * m.r), channel(shape.color.g * m.g), channel(shape.color.b * m.b),
                channel(shape.color.a * m.a)};
    alpha = std::min(alpha, c.a);
    int base = static_cast<int>(m_buffer.size());
    Vec2 mid = toPixels(middle(points, shape));
    m_buffer.push_back({{mid.x, mid.y}, c, {0, 0}});
    for (uint32_t i = 0; i < shape.count; ++i) {
      Vec2 p = toPixels(points[shape.first + i]);
      m_buffer.push_back({{p.x, p.y}, c, {0, 0}});
      int n = static_cast<int>(shape.count);
      m_indices.insert(m_indices.end(),
                       {base, base + 1 + static_cast<int>(i), base + 1 + (static_cast<int>(i) + 1) % n});
    }
  }
  if (m_indices.empty()) return;
  clearUnlessCovered(false);
  SDL_SetRenderDrawBlendMode(m_renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(m_renderer, nullptr, m_buffer.data(), static_cast<int>(m_buffer.size()),
                     m_indices.data(), static_cast<int>(m_indices.size()));
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

TextCache::Rendered SdlPainter::renderText(const TextRun& run, float& unitsPerTexel) {
  // Pixels per local unit of the label, upwards.
  float perUnit = run.toWorld.scale().y * m_scale;
  if (perUnit <= 0 || run.fontSize <= 0) return {};
  int px = fontRaster(run.fontSize * perUnit);
  unitsPerTexel = run.fontSize / px;
  int wrap = static_cast<int>(run.rect.w / unitsPerTexel);
  int hAlign = run.alignment.x < 0.25f ? 0 : run.alignment.x > 0.75f ? 2 : 1;
  return m_texts.render(run.text, px, std::max(wrap, 1), hAlign, run.bold);
}

void SdlPainter::prepareText(const TextRun& run, float pixelsPerUnit) {
  float kept = m_scale, unitsPerTexel = 0;
  m_scale = pixelsPerUnit;
  renderText(run, unitsPerTexel);
  m_scale = kept;
}

void SdlPainter::drawText(const TextRun& run) {
  float unitsPerTexel = 0;
  TextCache::Rendered r = renderText(run, unitsPerTexel);
  if (!r.texture) return;
  Vec2 size{r.width * unitsPerTexel, r.height * unitsPerTexel};
  Vec2 lo{run.rect.x + (run.rect.w - size.x) * run.alignment.x,
          run.rect.y + (run.rect.h - size.y) * run.alignment.y};
  Vec2 corners[4] = {run.toWorld.apply(lo), run.toWorld.apply({lo.x, lo.y + size.y}),
                     run.toWorld.apply(lo + size), run.toWorld.apply({lo.x + size.x, lo.y})};
  if (m_software && copyRectangle(r.texture, corners, run.color)) return;
  const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m_quad.clear();
  for (int i : {0, 1, 2, 0, 2, 3}) m_quad.push_back({corners[i], run.color, uv[i]});
  submit(r.texture, m_quad, true);
}

Vec2 SdlPainter::spriteSize(const Sprite& sprite) {
  return sprite.empty() ? Vec2{} : m_sprites.naturalSize(sprite.name);
}

}  // namespace engine
