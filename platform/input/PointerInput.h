#pragma once

namespace engine {

class Scene;

/// Turns pointer (mouse and touch) events into pointer, drag and click callbacks on UI elements.
class PointerInput {
 public:
  explicit PointerInput(Scene& scene);
  ~PointerInput();
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  /// Delivers the pointer events queued since the last frame.
  void dispatch();

  static PointerInput* current();

 private:
  Scene& m_scene;
};

}  // namespace engine
