/*
 * Runs each frame in a fixed order: lay out the canvases, prepare the sprites and labels of a
 * newly active scene, advance the work on the scene expected next, then paint the draw list and
 * close the caches' frame. Showing a frame and taking a screenshot share this path and differ in
 * what follows it. With a window, preparation is spread out: visible things before the first
 * frame, hidden ones after it is shown, and the next scene's rasters over later frames. Without a
 * window the scene preparation is skipped.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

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
  if (windowed) {
    m_window = std::make_unique<Window>(title, width, height, fullscreen);
    if (m_window->ok()) m_renderer = createWindowRenderer(m_window->handle());
  } else {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
  }
  if (!m_renderer) {
    Log::error("render", std::string("no renderer: ") + SDL_GetError());
    // The caches and painter stay null from here on, which is why the setters check m_sprites and
    // render and screenshot check m_renderer.
    return;
  }
  m_sprites = std::make_unique<SpriteCache>(m_renderer);
  m_sprites->setLateRastersInBackground(windowed);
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
  // Read on every layout, so a resized window is picked up without a resize event reaching this
  // class.
  if (m_renderer && m_window) SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
  if (Screen::width() != m_width || Screen::height() != m_height) Screen::setSize(m_width, m_height);
  Canvas::layoutScreenCanvases();
}

Vec2 Renderer::worldToScreen(Vec2 world) const { return Screen::toPixels(world); }
Vec2 Renderer::screenToWorld(Vec2 screenPixels) const { return Screen::toWorld(screenPixels); }

void Renderer::prepareScene() {
  SceneManager* scenes = SceneManager::current();
  // m_sceneSeen tells "nothing prepared yet" apart from an active scene whose name equals the
  // initial empty one.
  if (!m_window || !scenes || (m_sceneSeen && scenes->activeSceneName() == m_preparedScene)) return;
  m_sceneSeen = true;
  m_framesInScene = 0;
  m_preparedScene = scenes->activeSceneName();
  // Forgets the name once the scene is reached, so that it can be prepared ahead again on a later
  // visit.
  if (m_preparedScene == m_aheadScene) m_aheadScene.clear();
  m_ahead.reset();  // not finished in time: the new scene's own prepare does the work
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
  // prepareScene has set the count to 0 on a new scene, so the first and second frames return here
  // and the third goes on.
  if (!m_window || !scenes || ++m_framesInScene <= kSettleFrames) return;
  const std::string& next = scenes->aheadScene();
  if (!m_ahead && !next.empty() && next != m_aheadScene && next != scenes->activeSceneName()) {
    // Set before building, so a scene that fails to build is not tried again on every frame.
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
  // While this is false m_ahead stays, and the next frame comes back here without building the
  // scene again.
  if (!m_sprites->loadSourcesInBackground(names)) return;
  std::vector<SpriteCache::Request> wanted = ScenePrepass::collect(*m_ahead, *m_sprites).sprites;
  std::vector<SpriteCache::Request> kept = ScenePrepass::collect(m_scene, *m_sprites).sprites;
  wanted.insert(wanted.end(), kept.begin(), kept.end());
  m_sprites->rasteriseAhead(wanted);
  // The detached scene was only needed to find out what to rasterise. m_aheadScene keeps its name,
  // so it is not built again next frame.
  m_ahead.reset();
}

void Renderer::draw() {
  // Comes first because preparing and painting depend on the current canvas layout and scale.
  layout();
  prepareScene();
  prepareAhead();
  m_painter->begin(m_width, m_height, m_clear);
  for (const DrawItem& item : DrawList::build(m_scene)) {
    if (!item.graphic->isActiveAndEnabled()) continue;
    Color tint = item.graphic->stateTint();
    tint.a *= item.alpha;
    if (tint.a <= 0) continue;
    // Set for each item, since neighbours in the list may belong to canvases with different scale
    // factors.
    m_painter->setScale(item.screenCanvas->scaleFactor());
    m_painter->setModulate(tint);
    item.graphic->paint(*m_painter);
  }
  m_painter->end();
  m_sprites->endFrame();
  m_texts->endFrame();
}

void Renderer::render() {
  if (!m_renderer) return;
  draw();
  if (m_window) {
    SDL_RenderPresent(m_renderer);
    // After presenting, so that making popups' sprites and labels doesn't delay the frame just
    // drawn.
    prepareHidden();
  } else {
    // SDL batches draw commands; flushing makes them reach the surface's pixels.
    SDL_RenderFlush(m_renderer);
  }
}

bool Renderer::screenshot(const std::string& path) {
  if (!m_renderer) return false;
  draw();
  // Not checked: if the folder could not be made, saving the file fails below and is reported
  // there.
  std::error_code ec;
  if (auto dir = std::filesystem::path(path).parent_path(); !dir.empty())
    std::filesystem::create_directories(dir, ec);
  bool saved;
  if (m_surface) {
    SDL_RenderFlush(m_renderer);
    saved = IMG_SavePNG(m_surface, path.c_str()) == 0;
  } else {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    // Read before presenting, because the back buffer's content is undefined afterwards.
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
