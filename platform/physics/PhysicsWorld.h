#pragma once

namespace engine {

class Scene;

/// The 2D physics world: colliders, bodies, joints, and contact dispatch after each step.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: steps the world, then delivers contact begins, continues and ends.
  void step(float dt);

  static PhysicsWorld* current();

 private:
  Scene& m_scene;
};

}  // namespace engine
