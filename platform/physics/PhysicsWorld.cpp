#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld* g_current = nullptr;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : m_scene(scene) { g_current = this; }
PhysicsWorld::~PhysicsWorld() {
  if (g_current == this) g_current = nullptr;
}
PhysicsWorld* PhysicsWorld::current() { return g_current; }

void PhysicsWorld::step(float) {}

}  // namespace engine
