#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/DrawList.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RendererChoice.h"
#include "platform/render/ScenePrepass.h"
#include "platform/render/SdlPainter.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/TextCache.h"
#include "platform/render/Window.h"

namespace engine {

namespace {
// The renderer constructed last; destroying an older one leaves it in place.
Renderer* g_current = nullptr;

/// Gives the heaps' free pages back to the system: raster buffers (megabytes each, made on worker
/// threads and freed on the main one) otherwise stay in the heap of the thread that made them.
void returnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

/// Large buffers (rasters, decoded pictures) go back to the system when freed, wherever they were
/// made, rather than staying in a heap that grows over a long play.
void returnLargeBuffersWhenFreed() {
#if defined(__GLIBC__)
  constexpr int kLargeBuffer = 256 << 10;
  mallopt(M_MMAP_THRESHOLD, kLargeBuffer);  // fixed: glibc would otherwise raise it after each large free
#endif
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
  if (RendererChoice::choose() == RendererChoice::Kind::Software) {
    // Straight to the window's own framebuffer, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return r;
    Log::error("render", std::string("no software renderer: ") + SDL_GetError());
  }
  // Tries for vertical sync first, then takes whatever SDL offers. A failed software renderer also
  // ends up here.
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC)) return r;
  return SDL_CreateRenderer(window, -1, 0);
}
}  // namespace

Renderer::Renderer(Scene& scene, bool windowed, int width, int height, bool fullscreen,
                   const std::string& title)
    : m_scene(scene), m_width(width), m_height(height) {
  g_current = this;
  returnLargeBuffersWhenFreed();
  if (windowed) {
    m_window = std::make_unique<Window>(title, width, height, fullscreen);
    if (m_window->ok()) m_renderer = createWindowRenderer(m_window->handle());
  } else {
    // The format of most windows' framebuffers, whose blitters are the software renderer's fastest.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
  }
  if (!m_renderer) {
    Log::error("render", std::string("no renderer: ") + SDL_GetError());
    return;
  }
  m_sprites = std::make_unique<SpriteCache>(m_renderer);
  m_sprites->setLateRastersInBackground(windowed);
  if (SDL_RendererInfo info;
      SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    m_softwareWindow = !m_surface;
    m_sprites->setTargetFormat(m_surface ? m_surface->format->format
                                         : SDL_GetWindowPixelFormat(m_window->handle()));
  }
  m_texts = std::make_unique<TextCache>(m_renderer);
  m_painter = std::make_unique<SdlPainter>(m_renderer, *m_sprites, *m_texts);
  layout();
}

Renderer::~Renderer() {
  // Users go before what they use: the painter holds references to both caches, the caches were
  // given the SDL renderer, and the renderer draws to the surface or window.
  m_painter.reset();
  m_texts.reset();
  m_sprites.reset();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_surface) SDL_FreeSurface(m_surface);
  m_window.reset();
  if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::current() { return g_current; }

void Renderer::setContentDir(const std::string& dir) {
  if (m_sprites) m_sprites->setContentDir(dir);
}

void Renderer::setSpriteCacheDir(const std::string& dir) {
  if (m_sprites) m_sprites->setDiskCache(RasterDiskCache(dir));
}

void Renderer::setFullscreen(bool on) {
  if (m_window) m_window->setFullscreen(on);
}

void Renderer::layout() {
  if (m_renderer && m_window) SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
  if (m_sprites) m_sprites->setMaxRasterSide(std::max(m_width, m_height));
  if (Screen::width() != m_width || Screen::height() != m_height) Screen::setSize(m_width, m_height);
  Canvas::layoutScreenCanvases();
}

Vec2 Renderer::worldToScreen(Vec2 world) const { return Screen::toPixels(world); }
Vec2 Renderer::screenToWorld(Vec2 screenPixels) const { return Screen::toWorld(screenPixels); }

void Renderer::prepareScene() {
  SceneManager* scenes = SceneManager::current();
  if (!m_window || !scenes || (m_sceneSeen && scenes->activeSceneName() == m_preparedScene)) return;
  m_sceneSeen = true;
  m_framesInScene = 0;
  m_preparedScene = scenes->activeSceneName();
  if (m_preparedScene == m_aheadScene) m_aheadScene.clear();
  m_ahead.reset();  // not finished in time: the new scene's own prepare does the work
  m_sceneShownAt = SDL_GetTicks64();
  ScenePrepass::Wanted wanted = ScenePrepass::collect(m_scene, *m_sprites);
  m_sprites->prepare(wanted.sprites);
  m_hiddenLabels.clear();
  for (const ScenePrepass::Label& label : wanted.labels) {
    if (label.hidden)
      m_hiddenLabels.push_back(label);
    else
      m_painter->prepareText(label.run, label.pixelsPerUnit);
  }
}

// Called after every shown frame, but the label list is filled only on a scene's first one and
// emptied here.
void Renderer::prepareHidden() {
  m_sprites->prepareHidden();
  for (const ScenePrepass::Label& label : m_hiddenLabels)
    m_painter->prepareText(label.run, label.pixelsPerUnit);
  m_hiddenLabels.clear();
}

void Renderer::prepareAhead() {
  // The switch's own two frames (the loading one and the first of the new scene) are left alone.
  constexpr int kSettleFrames = 2;
  SceneManager* scenes = SceneManager::current();
  // Nor is any frame held for the workers: rasteriseAhead waits for what they are making.
  if (!m_window || !scenes || ++m_framesInScene <= kSettleFrames || m_sprites->preparing() ||
      m_sprites->working())
    return;
  const std::string& next = scenes->aheadScene();
  if (!m_ahead && !next.empty() && next != m_aheadScene && next != scenes->activeSceneName()) {
    m_aheadScene = next;
    m_ahead = std::make_unique<Scene>();
    if (!scenes->buildDetached(next, *m_ahead)) {
      m_ahead.reset();
      return;
    }
    ScenePrepass::layOut(*m_ahead);
  }
  if (!m_ahead) return;
  // The files are read on workers over the next frames; then the rasters are made there too,
  // with the active scene's (what its objects kept across the load will draw).
  std::vector<std::string> names = ScenePrepass::spriteNames(*m_ahead, *m_sprites);
  std::vector<std::string> live = ScenePrepass::spriteNames(m_scene, *m_sprites);
  names.insert(names.end(), live.begin(), live.end());
  if (!m_sprites->loadSourcesInBackground(names)) return;
  std::vector<SpriteCache::Request> wanted = ScenePrepass::collect(*m_ahead, *m_sprites).sprites;
  std::vector<SpriteCache::Request> kept = ScenePrepass::collect(m_scene, *m_sprites).sprites;
  wanted.insert(wanted.end(), kept.begin(), kept.end());
  m_sprites->rasteriseAhead(wanted);
  m_ahead.reset();
}

namespace {
Color tintOf(const DrawItem& item) {
  Color tint = item.graphic->stateTint();
  tint.a *= item.alpha;
  return tint;
}

constexpr float kOutside = 1e30f;
}  // namespace

ScreenArea Renderer::opaquePart(const Graphic::Extent& e, Vec2 tl, Vec2 br, float scale) {
  Rect part{0, 0, 1, 1};  // fractions of the quad from its top left
  float w = br.x - tl.x, h = br.y - tl.y;
  if (Color plain; e.sprite && m_sprites->plainColour(e.sprite->name, plain)) {
    if (plain.a < 1) return {};
  } else if (e.sprite) {
    SDL_Texture* texture = m_sprites->texture(e.sprite->name, Painter::quadExtent(e.corners) * scale);
    part = texture ? m_sprites->opaqueArea(texture) : Rect{};
    if (part.w <= 0 || part.h <= 0) return {};
    // The painter copies a raster within two pixels of the drawn size at the raster's own size.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (std::fabs(static_cast<float>(tw) - w) < 2 && std::fabs(static_cast<float>(th) - h) < 2)
      w = std::min(w, static_cast<float>(tw)), h = std::min(h, static_cast<float>(th));
  }
  // A copy covers whole pixels from its truncated corner for its truncated size: an edge of the whole
  // quad is exact there; an edge inside the raster keeps two pixels' margin for its scaling. An edge
  // on or past the screen's border stands for all beyond it.
  auto low = [](float at, bool quadEdge) { return quadEdge ? std::trunc(at) : at + 2; };
  auto high = [](float from, float size, float at, bool quadEdge) {
    return quadEdge ? std::trunc(from) + std::trunc(size) : at - 2;
  };
  ScreenArea a{low(tl.x + part.x * w, part.x <= 0), low(tl.y + part.y * h, part.y <= 0),
               high(tl.x, w, tl.x + (part.x + part.w) * w, part.x + part.w >= 1),
               high(tl.y, h, tl.y + (part.y + part.h) * h, part.y + part.h >= 1)};
  float sw = static_cast<float>(m_width), sh = static_cast<float>(m_height);
  if (a.left <= 0) a.left = -kOutside;
  if (a.top <= 0) a.top = -kOutside;
  if (a.right >= sw) a.right = kOutside;
  if (a.bottom >= sh) a.bottom = kOutside;
  return a;
}

DrawList::Footprint Renderer::footprint(const DrawItem& item,
                                        const std::function<bool(const ScreenArea&)>& shows) {
  DrawList::Footprint f;
  Graphic::Extent e;
  Color tint = tintOf(item);
  float scale = item.screenCanvas->scaleFactor();
  m_painter->setScale(scale);
  if (!item.graphic->isActiveAndEnabled() || tint.a <= 0 || !item.graphic->extent(*m_painter, e)) return f;
  Vec2 p[4];
  for (int i = 0; i < 4; ++i)
    p[i] = {m_width * 0.5f + e.corners[i].x * scale, m_height * 0.5f - e.corners[i].y * scale};
  f.bounded = true;
  f.bounds = {p[0].x, p[0].y, p[0].x, p[0].y};
  for (Vec2 q : p)
    f.bounds = {std::min(f.bounds.left, q.x), std::min(f.bounds.top, q.y), std::max(f.bounds.right, q.x),
                std::max(f.bounds.bottom, q.y)};
  // A pixel's margin for rounding: what it touches at all counts.
  f.bounds = {f.bounds.left - 1, f.bounds.top - 1, f.bounds.right + 1, f.bounds.bottom + 1};
  // Only an opaque, upright (not turned, not mirrored) filled quad hides what lies below it.
  auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
  Vec2 bl = p[0], tl = p[1], tr = p[2], br = p[3];
  bool upright = same(bl.x, tl.x) && same(tr.x, br.x) && same(tl.y, tr.y) && same(bl.y, br.y) &&
                 tl.x < tr.x && tl.y < bl.y;
  if (e.fills && upright && tint.a >= 1 && e.tint.a >= 1 && shows(f.bounds))
    f.cover = opaquePart(e, tl, br, scale);
  return f;
}

void Renderer::setRasterMemoryBound(size_t bytes) {
  if (m_sprites) m_sprites->setMemoryBound(bytes);
}

void Renderer::draw() {
  prepareAhead();
  // The software renderer draws on the window's own surface (or on the off-screen one).
  SDL_Surface* target = m_surface          ? m_surface
                        : m_softwareWindow ? SDL_GetWindowSurface(m_window->handle())
                                           : nullptr;
  m_painter->begin(m_width, m_height, m_clear, target);
  const std::vector<DrawItem>& items = m_drawList.rebuild(m_scene);
  ScreenArea screen{0, 0, static_cast<float>(m_width), static_cast<float>(m_height)};
  m_drawList.markShown(screen, [&](size_t i, const auto& shows) { return footprint(items[i], shows); });
  m_drawn = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!m_drawList.shown(i) || !item.graphic->isActiveAndEnabled()) continue;
    Color tint = tintOf(item);
    if (tint.a <= 0) continue;
    m_painter->setScale(item.screenCanvas->scaleFactor());
    m_painter->setModulate(tint);
    item.graphic->paint(*m_painter);
    ++m_drawn;
  }
  m_painter->end();
  m_sprites->endFrame();
  m_texts->endFrame();
}

void Renderer::render() {
  if (!m_renderer) return;
  // A new scene's first frame waits for no raster: until the shown ones have come from the workers
  // (for a moment at most), the frame before stays on the screen. The run's first frame has none
  // before it to show, and waits.
  constexpr Uint64 kLongestHoldMs = 1000;
  layout();
  prepareScene();
  if (SceneManager* scenes = SceneManager::current(); scenes && scenes->activeSceneName() != m_drawnScene) {
    m_drawnScene = scenes->activeSceneName();
    if (!m_window) m_sprites->sceneChanged();  // a window's prepare has done it
  }
  if (m_window && !m_presented) m_sprites->finishPreparing();
  if (m_window && m_sprites->preparing() && SDL_GetTicks64() - m_sceneShownAt < kLongestHoldMs) return;
  draw();
  if (m_window) {
    SDL_RenderPresent(m_renderer);
    m_presented = true;
    prepareHidden();
  } else {
    SDL_RenderFlush(m_renderer);
  }
  // Once a new scene's rasters are all in, the buffers they came through are let go, and again once
  // the scene before's textures, unused since, have been dropped.
  constexpr int kFramesUntilOldTexturesGo = 200;
  SceneManager* scenes = SceneManager::current();
  if (scenes && scenes->activeSceneName() != m_trimmedScene && !m_sprites->preparing()) {
    returnFreeMemory();
    m_trimmedScene = scenes->activeSceneName();
    m_framesSinceTrim = 0;
  } else if (++m_framesSinceTrim == kFramesUntilOldTexturesGo) {
    returnFreeMemory();
  }
}

bool Renderer::screenshot(const std::string& path) {
  if (!m_renderer) return false;
  layout();
  prepareScene();
  if (SceneManager* scenes = SceneManager::current(); scenes && scenes->activeSceneName() != m_drawnScene) {
    m_drawnScene = scenes->activeSceneName();
    if (!m_window) m_sprites->sceneChanged();  // a window's prepare has done it
  }
  m_sprites->finishPreparing();
  draw();
  std::error_code ec;
  if (auto dir = std::filesystem::path(path).parent_path(); !dir.empty())
    std::filesystem::create_directories(dir, ec);
  bool saved;
  if (m_surface) {
    SDL_RenderFlush(m_renderer);
    saved = IMG_SavePNG(m_surface, path.c_str()) == 0;
  } else {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    saved =
        shot &&
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    if (shot) SDL_FreeSurface(shot);
    SDL_RenderPresent(m_renderer);
  }
  if (!saved) Log::error("render", "cannot write screenshot " + path + ": " + SDL_GetError());
  return saved;
}

}  // namespace engine
