/*
 * Keeps a Box2D world in line with the scene's colliders, rigid bodies and hinges. Scene hooks
 * register components and tear down what leaves; sync() makes or adjusts Box2D bodies, shapes and
 * joints from the transforms. step() runs sync(), steps Box2D, writes simulated bodies back to
 * their transforms, then compares the touching trigger pairs with those of the step before and
 * delivers begins, continues and ends. Handlers may add or remove components during delivery, so
 * events pass through one queue and are checked against serials and object ids before pointers are
 * used.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

namespace engine {

namespace {

PhysicsWorld* g_current = nullptr;

constexpr float kScale = PhysicsWorld::kUnitsPerMetre;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Boxes thinner than this (canvas units, half size) have no shape: Box2D cannot
// weigh a box of no area, and nothing that small can be seen or touched.
constexpr float kMinHalfSize = 0.5f;
// A body moved by its transform is this heavy (kg), so that what is hinged to
// it follows it and barely pulls it back.
constexpr float kHeavyMass = 1000;
// Differences up to these tolerances count as rounding from the unit conversions, not as a move
// made by code.
constexpr float kPositionTolerance = 0.01f;  // canvas units
constexpr float kAngleTolerance = 1e-4f;     // radians

// Box2D works in metres: 250 canvas units become 2.5 m, and toUnits() turns them back.
b2Vec2 toMetres(Vec2 v) { return {v.x / kScale, v.y / kScale}; }
Vec2 toUnits(b2Vec2 v) { return {v.x * kScale, v.y * kScale}; }

struct Pose {
  Vec2 position;  // canvas units
  float angle;    // radians
};

Pose poseOf(const GameObject& object) {
  const RectTransform& t = object.transform();
  return {t.position().xy(), t.rotation() * kDegToRad};
}

// Angles are compared modulo a full turn, since a Box2D body's angle keeps growing while the
// transform's is wrapped: 390 and 30 degrees are the same pose.
bool samePose(Pose p, Pose q) {
  return (p.position - q.position).length() <= kPositionTolerance &&
         std::fabs(std::remainder(p.angle - q.angle, 2 * kPi)) <= kAngleTolerance;
}

Pose poseOf(const b2Body& body) { return {toUnits(body.GetPosition()), body.GetAngle()}; }

bool near(Vec2 a, Vec2 b) { return (a - b).length() <= kPositionTolerance; }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : m_scene(scene),
      m_self(std::make_shared<PhysicsWorld*>(this)),
      m_world(std::make_unique<b2World>(b2Vec2(0, kGravity / kScale))) {
  // The newest world becomes the current one; the destructor clears this only if no later world
  // has taken its place.
  g_current = this;
  // Bodies moved by their transforms never wake a sleeping neighbour, so nothing sleeps.
  m_world->SetAllowSleeping(false);
  // A static body at the origin, without shapes, that stands for the world: hinges with no
  // connected body are attached to it.
  b2BodyDef ground;
  m_ground = m_world->CreateBody(&ground);
  // The scene keeps these hooks after the world is gone. They hold the shared m_self, which the
  // destructor sets to null, so a late call does nothing.
  m_scene.componentEnabledHooks.push_back([self = m_self](Component& c, bool live) {
    if (*self) (*self)->componentLive(c, live);
  });
  m_scene.componentDestroyedHooks.push_back([self = m_self](Component& c) {
    if (*self) (*self)->componentLive(c, false);
  });
}

PhysicsWorld::~PhysicsWorld() {
  *m_self = nullptr;
  if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return g_current; }

// Membership

void PhysicsWorld::componentLive(Component& component, bool live) {
  // Disabling and destroying both end in a remove call, so one component can be removed twice;
  // each add or remove returns early when there is nothing to do.
  if (auto* collider = dynamic_cast<BoxCollider*>(&component))
    live ? addCollider(*collider) : removeCollider(*collider);
  else if (auto* rigid = dynamic_cast<RigidBody*>(&component))
    live ? addRigidBody(*rigid) : removeRigidBody(*rigid);
  else if (auto* joint = dynamic_cast<HingeJoint*>(&component))
    live ? addJoint(*joint) : removeJoint(*joint);
}

void PhysicsWorld::addCollider(BoxCollider& collider) {
  // A collider already in the world keeps its serial. One that left and comes back gets a new one
  // and so moves to the end of the contact order.
  if (!m_serialOf.emplace(&collider, m_nextSerial).second) return;
  m_colliders.emplace(m_nextSerial, ColliderEntry{&collider, m_nextSerial});
  ++m_nextSerial;
  ++m_uses[collider.gameObject().id()];
}

void PhysicsWorld::removeCollider(BoxCollider& collider) {
  auto serial = m_serialOf.find(&collider);
  if (serial == m_serialOf.end()) return;
  auto it = m_colliders.find(serial->second);
  // The fixture has to go before releaseUse(), which may destroy the body that owns it.
  if (it->second.fixture) it->second.fixture->GetBody()->DestroyFixture(it->second.fixture);
  m_colliders.erase(it);
  m_serialOf.erase(serial);
  // The entry is already erased here, so endInvalidContacts() finds the serial missing and ends
  // every contact of this collider.
  releaseUse(collider.gameObject());
  endInvalidContacts();
}

void PhysicsWorld::addRigidBody(RigidBody& rigid) {
  if (std::find(m_rigidBodies.begin(), m_rigidBodies.end(), &rigid) != m_rigidBodies.end()) return;
  m_rigidBodies.push_back(&rigid);
  ++m_uses[rigid.gameObject().id()];
  // A body that exists already turns dynamic now; otherwise ensureBody() looks up the rigid body
  // when it makes one. The first rigid body of an object stays in charge.
  if (BodyEntry* entry = findBody(rigid.gameObject()); entry && !entry->rigid) setRigid(*entry, &rigid);
}

void PhysicsWorld::removeRigidBody(RigidBody& rigid) {
  auto it = std::find(m_rigidBodies.begin(), m_rigidBodies.end(), &rigid);
  if (it == m_rigidBodies.end()) return;
  m_rigidBodies.erase(it);
  GameObject& object = rigid.gameObject();
  // Another registered rigid body on the same object takes over; with none left the body becomes
  // static. The list entry must be erased first, or rigidOf() could return the one that is
  // leaving.
  if (BodyEntry* entry = findBody(object); entry && entry->rigid == &rigid) setRigid(*entry, rigidOf(object));
  releaseUse(object);
  endInvalidContacts();
}

void PhysicsWorld::addJoint(HingeJoint& joint) {
  auto same = [&](const JointEntry& e) { return e.component == &joint; };
  if (std::any_of(m_joints.begin(), m_joints.end(), same)) return;
  m_joints.push_back({&joint});
  ++m_uses[joint.gameObject().id()];
}

void PhysicsWorld::removeJoint(HingeJoint& joint) {
  auto it = std::find_if(m_joints.begin(), m_joints.end(),
                         [&](const JointEntry& e) { return e.component == &joint; });
  if (it == m_joints.end()) return;
  // Destroyed before releaseUse(), which may take the body away and the Box2D joint with it.
  if (it->joint) m_world->DestroyJoint(it->joint);
  m_joints.erase(it);
  releaseUse(joint.gameObject());
}

void PhysicsWorld::releaseUse(GameObject& object) {
  // The body goes with the object's last collider, rigid body or joint.
  auto uses = m_uses.find(object.id());
  // An object with a collider and a rigid body has two uses: removing one leaves 1 and keeps the
  // body, removing the other reaches 0 and destroys it.
  if (uses == m_uses.end() || --uses->second > 0) return;
  m_uses.erase(uses);
  auto it = m_bodies.find(object.id());
  // There is no body yet when the components came and went without a sync() between.
  if (it == m_bodies.end()) return;
  destroyJointsOf(it->second.body);
  m_world->DestroyBody(it->second.body);
  m_bodies.erase(it);
}

void PhysicsWorld::destroyJointsOf(b2Body* body) {
  // Box2D would destroy them with the body; drop them first so no entry dangles.
  for (JointEntry& e : m_joints) {
    if (e.joint && (e.own == body || e.connected == body)) {
      m_world->DestroyJoint(e.joint);
      // The entry itself stays, so syncJoint() can make the joint again once both ends have
      // bodies.
      e.joint = nullptr;
    }
  }
}

PhysicsWorld::BodyEntry* PhysicsWorld::findBody(const GameObject& object) {
  auto it = m_bodies.find(object.id());
  return it == m_bodies.end() ? nullptr : &it->second;
}

RigidBody* PhysicsWorld::rigidOf(const GameObject& object) const {
  for (RigidBody* r : m_rigidBodies)
    if (&r->gameObject() == &object) return r;
  return nullptr;
}

PhysicsWorld::ColliderEntry* PhysicsWorld::findCollider(unsigned long serial) {
  auto it = m_colliders.find(serial);
  return it == m_colliders.end() ? nullptr : &it->second;
}

const PhysicsWorld::ColliderEntry* PhysicsWorld::findCollider(const BoxCollider& collider) const {
  auto serial = m_serialOf.find(&collider);
  return serial == m_serialOf.end() ? nullptr : &m_colliders.at(serial->second);
}

// Bodies follow their objects

void PhysicsWorld::sync() {
  // A fixed order (rigid bodies, colliders, joints as they came) keeps runs alike.
  for (RigidBody* r : m_rigidBodies) ensureBody(r->gameObject());
  // Every body must exist before the loops below, because syncShape() and syncJoint() use what
  // findBody() returns. Shapes come before bodies since a new fixture recomputes the mass that
  // syncBody() may have to override. Joints come last because their anchors are worked out from
  // the final body poses.
  for (auto& [serial, e] : m_colliders) ensureBody(e.component->gameObject());
  for (JointEntry& e : m_joints) ensureBody(e.component->gameObject());
  for (auto& [serial, e] : m_colliders) syncShape(e);
  for (auto& [id, e] : m_bodies) syncBody(e);
  for (JointEntry& e : m_joints) syncJoint(e);
}

PhysicsWorld::BodyEntry& PhysicsWorld::ensureBody(GameObject& object) {
  if (BodyEntry* entry = findBody(object)) return *entry;
  Pose pose = poseOf(object);
  b2BodyDef def;
  def.position = toMetres(pose.position);
  def.angle = pose.angle;
  // The body starts static, the Box2D default, and setRigid() makes it dynamic if the object has a
  // rigid body. References to map entries stay valid while other entries come and go.
  BodyEntry& entry =
      m_bodies.emplace(object.id(), BodyEntry{&object, m_world->CreateBody(&def)}).first->second;
  setRigid(entry, rigidOf(object));
  return entry;
}

void PhysicsWorld::setRigid(BodyEntry& entry, RigidBody* rigid) {
  entry.rigid = rigid;
  entry.heavy = false;
  // A body that has a rigid body is dynamic even when its transform moves it, because Box2D makes
  // contacts only for pairs with at least one dynamic body.
  entry.body->SetType(rigid ? b2_dynamicBody : b2_staticBody);
  // SetType finds the new contacts only after the next step has solved; a
  // transform set makes that step find them first, so they touch at once.
  entry.body->SetTransform(entry.body->GetPosition(), entry.body->GetAngle());
  Pose pose = poseOf(*entry.object);
  entry.writtenPosition = pose.position;
  entry.writtenRotation = pose.angle;
}

void PhysicsWorld::syncShape(ColliderEntry& entry) {
  const BoxCollider& collider = *entry.component;
  OrientedBox local = collider.localBox();
  Vec2 scale = collider.transform().lossyScale();
  // Box2D bodies have no scale, so it is built into the shape. A size of (200, 100) at scale (0.5,
  // -1) gives half sizes (50, 50), and an offset of (0, 20) becomes a centre of (0, -20).
  Vec2 center = local.center * scale;
  Vec2 half{std::fabs(local.halfSize.x * scale.x), std::fabs(local.halfSize.y * scale.y)};
  bool fits = entry.fixture && near(center, entry.center) && near(half, entry.halfSize) &&
              entry.trigger == collider.isTrigger;
  if (fits) return;
  b2Body* body = findBody(collider.gameObject())->body;
  // Fixtures are replaced rather than resized. Contacts are tracked by serial, so a pair that
  // still overlaps after the next step goes on without an end and a new begin.
  if (entry.fixture) body->DestroyFixture(entry.fixture);
  entry.fixture = nullptr;
  entry.center = center;
  entry.halfSize = half;
  entry.trigger = collider.isTrigger;
  // The values are stored above even when no fixture is made; with a null fixture the next sync()
  // tries again.
  if (half.x < kMinHalfSize || half.y < kMinHalfSize) return;
  b2PolygonShape box;
  box.SetAsBox(half.x / kScale, half.y / kScale, toMetres(center), 0);
  b2FixtureDef def;
  def.shape = &box;
  def.isSensor = collider.isTrigger;
  // One kilogram per square metre: a box of 200 by 100 canvas units is 2 m by 1 m and weighs 2 kg.
  def.density = 1;
  // Lets touchingPairs() get from a Box2D fixture back to its collider entry.
  def.userData.pointer = entry.serial;
  entry.fixture = body->CreateFixture(&def);
}

void PhysicsWorld::syncBody(BodyEntry& entry) {
  b2Body& body = *entry.body;
  Pose want = poseOf(*entry.object);
  RigidBody* rigid = entry.rigid;
  if (rigid && rigid->simulated) {
    // Moved by code since the last write-back: it goes there, keeping its speed.
    if (!samePose(want, {entry.writtenPosition, entry.writtenRotation}))
      body.SetTransform(toMetres(want.position), want.angle);
    // Goes back from the fixed heavy mass to the one given by the fixtures, now that the solver
    // moves this body.
    if (entry.heavy) body.ResetMassData();
    entry.heavy = false;
    body.SetGravityScale(rigid->gravityScale);
    body.SetLinearDamping(std::max(0.0f, rigid->linearDamping));
    body.SetAngularDamping(std::max(0.0f, rigid->angularDamping));
    return;
  }
  if (!samePose(want, poseOf(body))) body.SetTransform(toMetres(want.position), want.angle);
  if (!rigid) return;
  body.SetGravityScale(0);
  // The transform alone moves this body, so speed picked up from contacts or hinges in the last
  // step is dropped before the next one.
  body.SetLinearVelocity({0, 0});
  body.SetAngularVelocity(0);
  // The flag alone is not enough: syncShape() may have replaced a fixture, which makes Box2D
  // recompute the mass.
  if (!entry.heavy || body.GetMass() != kHeavyMass) {
    b2MassData mass{kHeavyMass, {0, 0}, kHeavyMass};
    body.SetMassData(&mass);
    entry.heavy = true;
  }
}

void PhysicsWorld::syncJoint(JointEntry& entry) {
  HingeJoint& hinge = *entry.component;
  b2Body* own = findBody(hinge.gameObject())->body;
  b2Body* connected = m_ground;
  RigidBody* other = hinge.connectedBody;
  if (other) {
    // The pointer is looked up in the list before it is used, so a connected body that has left
    // the world is not dereferenced.
    bool live = std::find(m_rigidBodies.begin(), m_rigidBodies.end(), other) != m_rigidBodies.end();
    BodyEntry* otherEntry = live ? findBody(other->gameObject()) : nullptr;
    connected = otherEntry ? otherEntry->body : nullptr;
  }
  if (connected == own) connected = nullptr;
  // An end that changed or left takes the joint with it. With no usable connected body the
  // function returns below and tries again at each sync().
  if (entry.joint && (entry.connected != connected || entry.own != own)) {
    m_world->DestroyJoint(entry.joint);
    entry.joint = nullptr;
  }
  if (!connected) return;
  // Box2D needs the lower limit first, so limits of 30 and -10 are passed on as -10 to 30.
  float lower = std::min(hinge.lowerAngle, hinge.upperAngle) * kDegToRad;
  float upper = std::max(hinge.lowerAngle, hinge.upperAngle) * kDegToRad;
  if (entry.joint) {
    auto* revolute = static_cast<b2RevoluteJoint*>(entry.joint);
    // Only the limits follow changes on a living joint; anchors and enableCollision are read when
    // the joint is made.
    revolute->EnableLimit(hinge.useLimits);
    revolute->SetLimits(lower, upper);
    return;
  }
  Vec2 pin = hinge.transform().transformPoint(hinge.anchor);
  Vec2 connectedPin = hinge.connectedAnchor;
  if (hinge.autoConfigureConnectedAnchor) {
    connectedPin = pin;
    // Stored in the connected body's local units: a pin at (300, 100) on an unturned, unscaled
    // neighbour at (250, 100) gives (50, 0).
    hinge.connectedAnchor = other ? other->transform().inverseTransformPoint(pin) : pin;
  } else if (other) {
    connectedPin = other->transform().transformPoint(hinge.connectedAnchor);
  }
  b2RevoluteJointDef def;
  def.bodyA = connected;
  def.bodyB = own;
  def.localAnchorA = connected->GetLocalPoint(toMetres(connectedPin));
  def.localAnchorB = own->GetLocalPoint(toMetres(pin));
  // Makes the present turn count as zero for the limits. With this object at 30 degrees and the
  // other at 10 the reference is 20, so turning this one to 50 gives a joint angle of 20.
  def.referenceAngle = own->GetAngle() - connected->GetAngle();
  def.collideConnected = hinge.enableCollision;
  def.enableLimit = hinge.useLimits;
  def.lowerAngle = lower;
  def.upperAngle = upper;
  entry.joint = m_world->CreateJoint(&def);
  entry.connected = connected;
  entry.own = own;
}

void PhysicsWorld::writeBack(BodyEntry& entry) {
  RectTransform& t = entry.object->transform();
  Pose pose = poseOf(*entry.body);
  t.setPosition(Vec3(pose.position, t.position().z));
  t.setRotation(pose.angle / kDegToRad);
  Vec3 euler = t.localEulerAngles();
  // Keeps the local angle from 0 up to 360: 750 becomes 30, and -30 becomes 330.
  euler.z = std::fmod(euler.z, 360.0f);
  if (euler.z < 0) euler.z += 360;
  t.setLocalEulerAngles(euler);
  // Read back from the transform, not taken from the body, so that rounding and wrapping on the
  // way do not look like a move by code in syncBody().
  Pose written = poseOf(*entry.object);
  entry.writtenPosition = written.position;
  entry.writtenRotation = written.angle;
}

// Stepping and contacts

void PhysicsWorld::update() { step(Time::kFixedDeltaTime); }

void PhysicsWorld::step(float dt) {
  sync();
  m_world->Step(dt, kVelocityIterations, kPositionIterations);
  for (auto& [id, e] : m_bodies)
    if (e.rigid && e.rigid->simulated) writeBack(e);
  m_stepTime = dt;
  // Behaviours enabled during the physics callbacks start before their first contact.
  m_scene.runPendingStarts();
  queueStepEvents();
  deliver();
}

void PhysicsWorld::queueStepEvents() {
  // Suppose pairs (1,2) and (1,3) touched before and (1,3) and (2,4) touch now: the queue gets
  // begin (2,4), continue (1,3), continue (2,4), end (1,2).
  std::map<PairKey, Contact> now = touchingPairs();
  std::vector<Event> stays;
  for (auto& [key, contact] : now) {
    if (!m_contacts.count(key)) m_events.push_back({EventKind::Begin, key, contact});
    stays.push_back({EventKind::Stay, key, contact});
  }
  m_events.insert(m_events.end(), stays.begin(), stays.end());
  for (auto& [key, contact] : m_contacts)
    if (!now.count(key)) m_events.push_back({EventKind::End, key, contact});
  // Must be replaced before deliver() runs, which drops begins and continues whose pair is not in
  // m_contacts.
  m_contacts = std::move(now);
}

std::map<PhysicsWorld::PairKey, PhysicsWorld::Contact> PhysicsWorld::touchingPairs() {
  std::map<PairKey, Contact> pairs;
  for (b2Contact* c = m_world->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    // Pairs without a trigger are solved by Box2D but never reported, so isTouching() is false for
    // them as well.
    if (!fa->IsSensor() && !fb->IsSensor()) continue;
    ColliderEntry* a = findCollider(fa->GetUserData().pointer);
    ColliderEntry* b = findCollider(fb->GetUserData().pointer);
    if (!a || !b) continue;
    // The lower serial goes first, giving each pair one key whichever way Box2D lists it; the map
    // then replaces Box2D's list order with serial order.
    if (a->serial > b->serial) std::swap(a, b);
    GameObject& oa = a->component->gameObject();
    GameObject& ob = b->component->gameObject();
    pairs[{a->serial, b->serial}] = {&oa, oa.id(), &ob, ob.id()};
  }
  return pairs;
}

void PhysicsWorld::endInvalidContacts() {
  for (auto it = m_contacts.begin(); it != m_contacts.end();) {
    ColliderEntry* a = findCollider(it->first.first);
    ColliderEntry* b = findCollider(it->first.second);
    // Losing the last rigid body of a pair ends its contact too, since two static colliders never
    // touch.
    bool valid = a && b && (rigidOf(a->component->gameObject()) || rigidOf(b->component->gameObject()));
    if (valid) {
      ++it;
      continue;
    }
    m_events.push_back({EventKind::End, it->first, it->second});
    it = m_contacts.erase(it);
  }
  deliver();
}

void PhysicsWorld::deliver() {
  if (m_delivering) return;  // the loop in progress delivers what was queued
  if (m_scene.clearing()) {
    // A whole scene is going: its handlers must not see each other half torn down.
    m_events.clear();
    return;
  }
  m_delivering = true;
  while (!m_events.empty()) {
    // Copied and removed before the calls, because handlers can queue further ends while it is
    // being delivered.
    Event event = m_events.front();
    m_events.pop_front();
    deliver(event);
  }
  m_delivering = false;
}

void PhysicsWorld::deliver(const Event& event) {
  // A begin or continue is void once its pair has ended; an end always goes out.
  // Both sides of one event are called, each while its object and behaviour live.
  if (event.kind != EventKind::End && !m_contacts.count(event.key)) return;
  const Contact& c = event.contact;
  callSide(event.kind, c.a, c.aId, c.b, c.bId);
  callSide(event.kind, c.b, c.bId, c.a, c.aId);
}

void PhysicsWorld::callSide(EventKind kind, GameObject* self, unsigned long selfId, GameObject* other,
                            unsigned long otherId) {
  // The ids are checked before the pointers are used: an end can be delivered after one of its
  // objects has been destroyed.
  if (!m_scene.isAlive(selfId)) return;
  // A copy: handlers may add or remove components.
  std::vector<Behaviour*> behaviours = self->getComponents<Behaviour>();
  for (Behaviour* b : behaviours) {
    // Checked again for each behaviour, since the handler before it may have destroyed either
    // object.
    if (!m_scene.isAlive(selfId) || !m_scene.isAlive(otherId)) return;
    if (!m_scene.isAlive(b) || !b->isActiveAndEnabled() || !b->started() || self->destroyPending()) continue;
    switch (kind) {
      case EventKind::Begin:
        b->onTriggerEnter(*other);
        break;
      case EventKind::Stay:
        b->onTriggerStay(*other, m_stepTime);
        break;
      case EventKind::End:
        b->onTriggerExit(*other);
        break;
    }
  }
}

// Queries

Vec2 PhysicsWorld::closestPoint(const BoxCollider& collider, Vec2 worldPoint) {
  return collider.worldBox().closestPoint(worldPoint);
}

std::vector<BoxCollider*> PhysicsWorld::overlapPoint(Vec2 worldPoint) {
  // Takes in transforms changed since the last step. It also runs syncJoint(), so a query can make
  // a hinge from the poses of that moment.
  sync();
  std::vector<BoxCollider*> found;
  // Colliders too thin for a fixture are not found; the map's serial order gives the order of the
  // result.
  for (const auto& [serial, e] : m_colliders)
    if (e.fixture && e.fixture->TestPoint(toMetres(worldPoint))) found.push_back(e.component);
  return found;
}

bool PhysicsWorld::isTouching(const BoxCollider& a, const BoxCollider& b) const {
  const ColliderEntry* ea = findCollider(a);
  const ColliderEntry* eb = findCollider(b);
  if (!ea || !eb) return false;
  // Keys hold the lower serial first, so the arguments may come in either order.
  return m_contacts.count({std::min(ea->serial, eb->serial), std::max(ea->serial, eb->serial)}) > 0;
}

}  // namespace engine
