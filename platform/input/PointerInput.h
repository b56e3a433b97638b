#pragma once

#include <map>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Behaviour;
class GameObject;
class Scene;
struct PointerEvent;
struct DrawItem;

/// Turns pointer (mouse and touch) events into pointer, drag and click
/// callbacks on UI elements.
///
/// A pointer going down hits the top-most graphic with raycastTarget under it
/// (in draw order; canvas groups with blocksRaycasts off let it through). Each
/// kind of event then goes to the behaviours of the nearest object, from the
/// hit element up through its ancestors, that handles that kind: pointer down
/// at once; drag begins (with a first drag) once the pointer has moved past the
/// drag threshold, dragged on each later move, drag ends on release, all to the
/// object that took the drag; on release pointer up (to the object that took
/// pointer down, when one did), then a click when no drag began and the pointer
/// is still over the pressed object, then drag ends.
/// When a drag begins on another object than the one pressed, the pressed one
/// gets pointer up at once. Each pointer is independent; a pointer whose events
/// would reach an object that another pointer holds (pressed or dragging) is
/// ignored until it is released, so a second finger cannot take over a drag.
/// Handlers are the overrides of the Behaviour pointer hooks.
/// Something that holds on after every finger is lifted (a thing lifted by a tap): it hears of every
/// pointer going down before any element does, and of every finger being released at once.
class PointerGrab {
 public:
  /// A pointer goes down; othersDown pointers are down already. True takes the pointer: no element
  /// hears of it until it is lifted.
  virtual bool grabPointerDown(int id, Vec2 screenPixels, int othersDown) = 0;
  /// Every finger was released at once (the app lost focus, a popup opened over the scene).
  virtual void grabReleased() = 0;
  virtual ~PointerGrab() = default;
};

class PointerInput : public FrameSystem {
 public:
  explicit PointerInput(Scene& scene);
  ~PointerInput();
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // Injection (event pump, script driver): screen pixels, y down. Delivered by dispatch().
  void pointerDown(int id, Vec2 screenPixels);
  void pointerMove(int id, Vec2 screenPixels);
  void pointerUp(int id, Vec2 screenPixels);
  /// Releases every pointer where it is (the app lost focus): their pointer up is `cancelled`, and
  /// the grab, if any, is told at once.
  void releaseAll();

  /// One grab at a time; setting one replaces the last. Its owner clears it before it goes.
  void setGrab(PointerGrab* grab) { m_grab = grab; }
  /// Clears the grab if it is this one.
  void clearGrab(const PointerGrab* grab) {
    if (m_grab == grab) m_grab = nullptr;
  }
  PointerGrab* grab() const { return m_grab; }

  /// Whether the pointer is down, as injected so far.
  bool isDown(int id) const;
  bool anyDown() const;
  /// The pointer's last known position (the primary pointer is id 0).
  Vec2 position(int id = 0) const;
  /// Pointer events (down, move, up) delivered so far: it changes whenever a finger does something.
  long deliveredEvents() const { return m_delivered; }

  /// Delivers the pointer events queued since the last frame.
  void dispatch();
  /// The frame's input stage: dispatch().
  void update() override { dispatch(); }

  /// The top-most element that takes touches at a screen point, or null.
  GameObject* raycast(Vec2 screenPixels) const;
  /// The same over a draw list already built (DrawList::build), for many points of one frame.
  static GameObject* raycast(const std::vector<DrawItem>& items, Vec2 screenPixels);
  /// Pixels a pointer must move before a drag begins (10 at 1080 pixels, scaled).
  static float dragThreshold();

  /// Whether a pointer going down at a screen point reaches the object: the element it hits (as
  /// raycast) is the object or lies inside it (a picture on a button reaches the button), or the
  /// object has no graphic that takes touches (a label on a button) and lies inside the element
  /// hit. hit gets that element.
  bool reaches(Vec2 screenPixels, const GameObject& object, GameObject** hit = nullptr) const;

  static PointerInput* current();

 private:
  enum class Kind { Down, Move, Up };
  struct Queued {
    Kind kind;
    int id;
    Vec2 position;
    bool cancelled = false;
  };
  struct Pointer {
    Vec2 position, pressPosition;
    Ref<GameObject> hit, pressTarget, dragTarget;
    bool dragDecided = false;  // the threshold was passed and a drag handler looked for
    bool dragging = false;
    bool upSent = false;
    bool ignored = false;
  };
  using Handler = void (Behaviour::*)(const PointerEvent&);

  void down(int id, Vec2 p);
  void move(int id, Vec2 p);
  void up(int id, Vec2 p, bool cancelled);
  void beginDrag(int id, Pointer& ptr, const PointerEvent& e);
  GameObject* live(const Ref<GameObject>& ref) const;
  /// Calls the handler (then alsoCall) on the behaviours of the nearest object
  /// from the pointer's hit up that handles either; returns that object or null.
  /// Reaching an object another pointer holds marks the pointer ignored instead.
  GameObject* bubble(int id, Pointer& ptr, Handler handler, const PointerEvent& e,
                     Handler alsoCall = nullptr);
  /// Calls the handler on every live behaviour of the object; true if one handled it.
  bool send(GameObject& object, Handler handler, const PointerEvent& e);
  bool heldByOther(int id, const GameObject& object) const;

  Scene& m_scene;
  std::vector<Queued> m_queue;
  std::map<int, Vec2> m_positions;    // last known position of every pointer seen
  std::map<int, bool> m_down;         // as injected
  std::map<int, Pointer> m_pointers;  // as dispatched: pointers down
  long m_delivered = 0;
  PointerGrab* m_grab = nullptr;
};

}  // namespace engine
