#pragma once

#include <string>

#include "platform/core/ObjectId.h"

namespace engine {

class GameObject;
class RectTransform;
struct ClassInfo;

/// Something attached to a scene object. Components owned by an object live
/// and die with it; lifecycle hooks are called by the engine at fixed moments.
class Component {
 public:
  Component() : m_id(newObjectId()) {}
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  // Out of line, so the vtable is emitted once, in Component.cpp, not in every file that makes a component.
  virtual ~Component();

  GameObject& gameObject() const { return *m_object; }
  /// Never reused: see ObjectId.
  ObjectId id() const { return m_id; }
  RectTransform& transform() const;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// Destroyed at the end of the frame; until then it stays attached.
  bool destroyPending() const { return m_destroyPending; }

  /// The registered class of this component (name, fields, methods), or null.
  const ClassInfo* classInfo() const;
  std::string className() const;

  // Lifecycle hooks, all on the main thread.
  /// Once, the first time the object is active (or when added to an active object).
  virtual void awake() {}
  /// Each time the component becomes active and enabled.
  virtual void onEnable() {}
  /// Each time it stops being active and enabled, and before destruction.
  virtual void onDisable() {}
  /// Once, at the end of the frame in which it (or its object) was destroyed.
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* m_object = nullptr;
  ObjectId m_id;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_live = false;  // onEnable delivered and onDisable not yet
  bool m_destroyPending = false;
};

}  // namespace engine
