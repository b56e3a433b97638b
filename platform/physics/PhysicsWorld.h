#pragma once

#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Math.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class Scene;
class Component;
class GameObject;
class BoxCollider;
class RigidBody;
class HingeJoint;

/// The 2D physics world of one engine. Colliders, rigid bodies and hinge
/// joints take part while they are active and enabled; the world follows the
/// scene's hooks. Contacts are delivered after each step to the started,
/// active and enabled behaviours of both objects, in a fixed order: begins,
/// then continues, then ends, each by the order in which the colliders came
/// into the world. Continues is delivered on every step of overlap, the first
/// included. A collider that leaves the world (disabled, removed, its object
/// hidden or destroyed) ends its contacts at once; while contacts are being
/// delivered, those ends follow the call in progress, and the begins and
/// continues still queued for the ended pairs are dropped. Contacts cut by a
/// scene being cleared (a load) end without calls.
class PhysicsWorld : public FrameSystem {
 public:
  /// Canvas units per Box2D metre.
  static constexpr float kUnitsPerMetre = 100;
  /// Gravity of simulated bodies, canvas units per second squared.
  static constexpr float kGravity = -981;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: bodies take their transforms, the world steps, simulated
  /// bodies write theirs back, then contacts are delivered.
  void step(float dt);
  /// The frame loop's fixed step: step(Time::kFixedDeltaTime).
  void update() override;

  /// The point of the collider's box nearest to worldPoint; a point inside is returned as it is.
  static Vec2 closestPoint(const BoxCollider& collider, Vec2 worldPoint);
  /// Colliders in the world whose box holds worldPoint, in the order they came into the world.
  std::vector<BoxCollider*> overlapPoint(Vec2 worldPoint);
  /// True while the two colliders are in contact (as of the last step).
  bool isTouching(const BoxCollider& a, const BoxCollider& b) const;

  static PhysicsWorld* current();

 private:
  struct ColliderEntry {
    BoxCollider* component = nullptr;
    unsigned long serial = 0;
    b2Fixture* fixture = nullptr;
    Vec2 center{}, halfSize{};  // of the fixture, body frame, canvas units
    bool trigger = false;
  };
  struct BodyEntry {
    GameObject* object;
    b2Body* body;
    RigidBody* rigid = nullptr;
    bool heavy = false;      // mass set for a body moved by its transform
    Vec2 writtenPosition{};  // pose written back to a simulated body's transform
    float writtenRotation = 0;
  };
  struct JointEntry {
    HingeJoint* component;
    b2Joint* joint = nullptr;
    b2Body* connected = nullptr;
    b2Body* own = nullptr;
  };
  using PairKey = std::pair<unsigned long, unsigned long>;  // collider serials, lower first
  struct Contact {
    GameObject* a;
    unsigned long aId;
    GameObject* b;
    unsigned long bId;
  };
  enum class EventKind { Begin, Stay, End };
  struct Event {
    EventKind kind;
    PairKey key;
    Contact contact;
  };

  void componentLive(Component& component, bool live);
  void addCollider(BoxCollider& collider);
  void removeCollider(BoxCollider& collider);
  void addRigidBody(RigidBody& rigid);
  void removeRigidBody(RigidBody& rigid);
  void addJoint(HingeJoint& joint);
  void removeJoint(HingeJoint& joint);

  void sync();
  BodyEntry& ensureBody(GameObject& object);
  void setRigid(BodyEntry& entry, RigidBody* rigid);
  void syncShape(ColliderEntry& entry);
  void syncBody(BodyEntry& entry);
  void syncJoint(JointEntry& entry);
  void writeBack(BodyEntry& entry);
  void releaseUse(GameObject& object);
  void destroyJointsOf(b2Body* body);
  BodyEntry* findBody(const GameObject& object);
  RigidBody* rigidOf(const GameObject& object) const;
  ColliderEntry* findCollider(unsigned long serial);
  const ColliderEntry* findCollider(const BoxCollider& collider) const;

  void queueStepEvents();
  std::map<PairKey, Contact> touchingPairs();
  void endInvalidContacts();
  void deliver();
  void deliver(const Event& event);
  void callSide(EventKind kind, GameObject* self, unsigned long selfId, GameObject* other,
                unsigned long otherId);

  Scene& m_scene;
  std::shared_ptr<PhysicsWorld*> m_self;  // hooks hold a copy; cleared when the world goes
  std::unique_ptr<b2World> m_world;
  b2Body* m_ground = nullptr;
  std::map<unsigned long, ColliderEntry> m_colliders;  // by serial
  std::unordered_map<const BoxCollider*, unsigned long> m_serialOf;
  std::unordered_map<unsigned long, int> m_uses;  // colliders, rigid bodies and joints by object id
  std::map<unsigned long, BodyEntry> m_bodies;    // by object id: scene order of creation
  std::vector<RigidBody*> m_rigidBodies;
  std::vector<JointEntry> m_joints;
  std::map<PairKey, Contact> m_contacts;
  std::deque<Event> m_events;
  unsigned long m_nextSerial = 1;
  float m_stepTime = 0;
  bool m_delivering = false;
};

}  // namespace engine
