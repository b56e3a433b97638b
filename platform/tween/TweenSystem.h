#pragma once

namespace engine {

class Scene;

/// Advances every tween once per frame, after the resumed routines.
class TweenSystem {
 public:
  explicit TweenSystem(Scene& scene);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void update();

  static TweenSystem* current();

 private:
  Scene& m_scene;
};

}  // namespace engine
