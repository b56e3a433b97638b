#pragma once

#include "platform/core/ObjectId.h"

namespace engine {

/// A reference to a scene object or component that is safe to keep across
/// frames: the address with the id its target had. Scene::get gives the
/// target while it lives, null once it is gone (a new object at the same
/// address is not mistaken for it).
template <class T>
class Ref {
 public:
  Ref() = default;
  /// Implicit, so a pointer can be kept where a reference is stored.
  Ref(T* target) : m_target(target), m_id(target ? target->id() : 0) {}

  ObjectId id() const { return m_id; }
  /// The address, unchecked: compare with it, never follow it without Scene::get.
  T* address() const { return m_target; }
  explicit operator bool() const { return m_target != nullptr; }

 private:
  T* m_target = nullptr;
  ObjectId m_id = 0;
};

}  // namespace engine
