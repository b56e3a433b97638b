#pragma once

namespace engine {

class Scene;

/// Advances animators and particle emitters once per frame.
class AnimationSystem {
 public:
  explicit AnimationSystem(Scene& scene);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void update();

  static AnimationSystem* current();

 private:
  Scene& m_scene;
};

}  // namespace engine
