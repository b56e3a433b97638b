#pragma once

#include <string>

namespace engine {

class Scene;

/// Draws the scene's canvases to the window or to an off-screen surface.
class Renderer {
 public:
  /// A window when windowed is true, else an off-screen surface of the given size.
  Renderer(Scene& scene, bool windowed, int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Lays out canvases for the current screen size (before input, so hit tests match).
  void layout();
  void render();
  /// Renders a frame and writes it as a PNG; false on failure.
  bool screenshot(const std::string& path);
  int width() const { return m_width; }
  int height() const { return m_height; }

  static Renderer* current();

 private:
  Scene& m_scene;
  bool m_windowed;
  int m_width, m_height;
};

}  // namespace engine
