#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/DrawList.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/Math.h"
#include "platform/render/ScenePrepass.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Scene;
class SdlPainter;
class SpriteCache;
class TextCache;
class Window;

/// Draws the scene's canvases to a window or to an off-screen surface, with
/// the same drawing code: a resizable window with an SDL renderer, or a
/// software renderer on a surface that needs no video driver (headless).
class Renderer {
 public:
  /// A window of the given size when windowed is true, else an off-screen surface.
  Renderer(Scene& scene, bool windowed, int width, int height, bool fullscreen = false,
           const std::string& title = "Rescue");
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// False when the window or surface could not be made (the log says why).
  bool ok() const { return m_renderer != nullptr; }
  /// Sprites are read from DIR/sprites.
  void setContentDir(const std::string& dir);
  /// Rasterised sprites are kept in DIR between runs ("" : not kept).
  void setSpriteCacheDir(const std::string& dir);
  void setClearColor(Color c) { m_clear = c; }

  /// Lays out canvases for the current screen size (before input, so hit tests match).
  void layout();
  /// Draws a frame and shows it.
  void render();
  /// Draws a frame and writes it as a PNG; false on failure.
  bool screenshot(const std::string& path);
  int width() const { return m_width; }
  int height() const { return m_height; }

  /// The main mapping between screen pixels (y down) and world space (y up).
  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screenPixels) const;

  /// Graphics painted in the last frame (those wholly off the screen or covered are not).
  size_t graphicsDrawn() const { return m_drawn; }
  /// Rasters kept in memory hold at most about this many bytes (the least recently drawn go first).
  void setRasterMemoryBound(size_t bytes);

  /// The window (for an EventPump); null off-screen.
  Window* window() { return m_window.get(); }
  void setFullscreen(bool on);

  static Renderer* current();

 private:
  /// Draws a frame (after layout and prepareScene).
  void draw();
  /// Where an item draws on the screen and, when it shows, what of it is opaque, as far as the
  /// renderer can tell.
  DrawList::Footprint footprint(const DrawItem& item, const std::function<bool(const ScreenArea&)>& shows);
  /// The part of an upright quad (pixel corners tl and br, y down) that its sprite fills with opaque
  /// pixels, a little inside where the painter's copy may fall short; empty when none.
  ScreenArea opaquePart(const Graphic::Extent& e, Vec2 tl, Vec2 br, float scale);
  /// On a scene's first frame with a window: the sprites and labels it shows, made before drawing.
  void prepareScene();
  /// Right after that frame is shown: its hidden sprites and labels (popups), made too.
  void prepareHidden();
  /// Once the active scene has been drawn a few frames: the rasters of the scene named to come
  /// next, made on worker threads, so that its first frame only uploads them.
  void prepareAhead();

  Scene& m_scene;
  int m_width, m_height;
  Color m_clear{0.53f, 0.81f, 0.92f, 1};
  std::unique_ptr<Window> m_window;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<SpriteCache> m_sprites;
  std::unique_ptr<TextCache> m_texts;
  std::unique_ptr<SdlPainter> m_painter;
  DrawList m_drawList;
  size_t m_drawn = 0;
  std::string m_preparedScene;
  std::string m_drawnScene;                         // the scene of the last frame
  std::vector<ScenePrepass::Label> m_hiddenLabels;  // of the scene's first frame, not yet made
  bool m_sceneSeen = false;
  uint64_t m_sceneShownAt = 0;    // ms, when the scene's prepare began
  bool m_presented = false;       // a frame is on the screen
  bool m_softwareWindow = false;  // a window the software renderer draws on
  std::string m_trimmedScene;     // the last scene whose free memory was given back
  int m_framesSinceTrim = 0;
  int m_framesInScene = 0;
  std::string m_aheadScene;        // the scene last prepared ahead
  std::unique_ptr<Scene> m_ahead;  // built detached, while its files are read
};

}  // namespace engine
