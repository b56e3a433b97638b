#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace physics_test {

using namespace engine;

/// Writes "self:enter:other", "self:stay:other:dt" and "self:exit:other" to a shared log.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void onTriggerEnter(GameObject& other) override { write("enter:" + other.name); }
  void onTriggerStay(GameObject& other, float dt) override {
    write("stay:" + other.name + ":" + std::to_string(dt).substr(0, 4));
  }
  void onTriggerExit(GameObject& other) override { write("exit:" + other.name); }

 private:
  void write(const std::string& what) { log->push_back(gameObject().name + ":" + what); }
};

/// An engine with no scene file: objects are made in code, frames of one physics step.
class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override { Time::reset(); }

  /// A root object at position with a box collider of size, optionally a trigger and a rigid body.
  GameObject* box(const std::string& name, Vec2 position, Vec2 size, bool trigger = true,
                  bool rigid = false) {
    GameObject* o = engine.scene().createObject(name);
    o->transform().setPosition(Vec3(position));
    auto* collider = o->addComponent<BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    if (rigid) o->addComponent<RigidBody>();
    return o;
  }
  /// Adds a contact log to object.
  GameObject* logged(GameObject* o) {
    o->addComponent<ContactLog>()->log = &log;
    return o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(Time::kFixedDeltaTime);
  }
  /// The log since the last call.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  /// Destroys every object and forgets the log.
  void clearScene() {
    for (auto& root : engine.scene().roots()) root->destroy();
    steps(1);
    log.clear();
  }
  static Vec2 position(GameObject* o) { return o->transform().position().xy(); }

  std::vector<std::string> log;  // outlives the engine, whose teardown may still end contacts
  Engine engine;
};

using Lines = std::vector<std::string>;

}  // namespace physics_test
