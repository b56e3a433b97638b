#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace engine {

/// A pointer event on a UI element. Positions are screen pixels (y down).
struct PointerEvent {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;          // movement since the last event of this pointer
  Vec2 pressPosition;  // where the pointer went down
  /// A release forced on every finger at once (focus lost, a popup over the scene), not a finger lifted.
  bool cancelled = false;
  /// The delta with y pointing up, as canvas axes do; divide by the canvas's scale factor for canvas units.
  Vec2 deltaUp() const { return {delta.x, -delta.y}; }
  /// Set by the empty default handlers, so that input passes the event on to the parent object.
  mutable bool unhandled = false;
};

/// A scene behaviour: game code attached to an object. Every hook runs on the
/// main thread; a disabled behaviour gets no every-frame, physics, pointer or
/// contact callbacks.
class Behaviour : public Component {
 public:
  // Out of line, so the vtable is emitted once, in Behaviour.cpp.
  ~Behaviour() override;

  /// Once, before the first every-frame or physics callback.
  virtual void start() {}
  /// Every frame, after the physics steps.
  virtual void update() {}
  /// Every physics step (0.02 s of game time), before the world steps.
  virtual void fixedUpdate() {}

  // Pointer events on this object's element (the top-most one that takes touches), or on the
  // nearest ancestor that overrides the handler. An override must not call these defaults.
  virtual void onPointerDown(const PointerEvent& e) { e.unhandled = true; }
  virtual void onPointerUp(const PointerEvent& e) { e.unhandled = true; }
  virtual void onPointerClick(const PointerEvent& e) { e.unhandled = true; }
  virtual void onBeginDrag(const PointerEvent& e) { e.unhandled = true; }
  virtual void onDrag(const PointerEvent& e) { e.unhandled = true; }
  virtual void onEndDrag(const PointerEvent& e) { e.unhandled = true; }

  // Trigger contacts of this object's collider, after each physics step.
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  /// On every physics step of overlap; stepTime is the step's game seconds.
  virtual void onTriggerStay(GameObject& /*other*/, float /*stepTime*/) {}
  virtual void onTriggerExit(GameObject& /*other*/) {}

  /// Starts a routine owned by this behaviour; it runs at once up to its first wait.
  Scheduler::Id startRoutine(Routine routine);
  void stopRoutine(Scheduler::Id id);
  void stopAllRoutines();
  /// Calls the registered method of this behaviour's class after seconds of
  /// game time. Unlike other routines, a delayed call survives hiding the object.
  void invoke(const std::string& method, double seconds);
  /// Cancels the delayed calls not yet made.
  void cancelInvoke();

  bool started() const { return m_started; }

 private:
  friend class Scene;
  bool m_started = false;
  std::vector<Scheduler::Id> m_invokes;
};

}  // namespace engine
