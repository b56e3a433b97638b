/*
 * Queues pointer events as they are injected and replays them in order in dispatch(), which turns
 * them into Behaviour callbacks. Two sets of state are kept apart: m_down and m_positions change
 * at injection, while m_pointers changes only as events are delivered, so the two can disagree
 * until the queue is drained. A press records the element hit, and bubble() climbs from it to find
 * who takes the press, drag or click, calling send() on one object at a time. Targets are kept as
 * Ref and looked up through live() by later events, since objects may go in between.
 */
#include "platform/input/PointerInput.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/DrawList.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {
PointerInput* g_current = nullptr;

bool isSelfOrAncestor(const GameObject* ancestor, const GameObject* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

PointerInput::PointerInput(Scene& scene) : m_scene(scene) { g_current = this; }
PointerInput::~PointerInput() {
  // Destroying an older instance must not clear the pointer to a newer one that has replaced it.
  if (g_current == this) g_current = nullptr;
}
PointerInput* PointerInput::current() { return g_current; }

// Scales with the shorter screen side, so 720 by 1280 gives 10 * 720 / 1080, about 6.7 pixels, in
// either orientation.
float PointerInput::dragThreshold() { return 10.0f * std::min(Screen::width(), Screen::height()) / 1080.0f; }

void PointerInput::pointerDown(int id, Vec2 p) {
  // A second down for a held pointer becomes a move, so one press never starts twice.
  if (isDown(id)) return pointerMove(id, p);
  m_positions[id] = p;
  m_down[id] = true;
  m_queue.push_back({Kind::Down, id, p});
}

void PointerInput::pointerMove(int id, Vec2 p) {
  m_positions[id] = p;
  // A pointer that is up still has its position remembered, but queues nothing.
  if (isDown(id)) m_queue.push_back({Kind::Move, id, p});
}

void PointerInput::pointerUp(int id, Vec2 p) {
  if (!isDown(id)) return;
  m_positions[id] = p;
  m_down[id] = false;
  m_queue.push_back({Kind::Up, id, p});
}

void PointerInput::releaseAll() {
  for (auto& [id, down] : m_down) {
    if (!down) continue;
    pointerUp(id, m_positions[id]);
    // The entry was down, so pointerUp() has just queued its release and back() is that event. It
    // writes to an existing key of m_down, which leaves this loop's iteration valid.
    m_queue.back().cancelled = true;
  }
  if (m_grab) m_grab->grabReleased();
}

bool PointerInput::isDown(int id) const {
  auto it = m_down.find(id);
  return it != m_down.end() && it->second;
}

bool PointerInput::anyDown() const {
  return std::any_of(m_down.begin(), m_down.end(), [](auto& entry) { return entry.second; });
}

Vec2 PointerInput::position(int id) const {
  auto it = m_positions.find(id);
  return it == m_positions.end() ? Vec2{} : it->second;
}

void PointerInput::dispatch() {
  if (m_queue.empty()) return;
  Canvas::layoutScreenCanvases();
  std::vector<Queued> events;
  // Handlers may inject events while these are delivered; the swap leaves those in m_queue for the
  // next dispatch() and keeps this loop's vector unchanged.
  events.swap(m_queue);
  m_delivered += static_cast<long>(events.size());
  for (const Queued& q : events) {
    switch (q.kind) {
      case Kind::Down:
        down(q.id, q.position);
        break;
      case Kind::Move:
        move(q.id, q.position);
        break;
      case Kind::Up:
        up(q.id, q.position, q.cancelled);
        break;
    }
  }
}

GameObject* PointerInput::raycast(Vec2 p) const { return raycast(DrawList::build(m_scene), p); }

GameObject* PointerInput::raycast(const std::vector<DrawItem>& items, Vec2 p) {
  // Later items are drawn on top, so the search runs backwards and the first hit wins.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget || !it->blocksRaycasts || !g->isActiveAndEnabled()) continue;
    if (g->hitTest(it->screenCanvas->screenToCanvas(p))) return &g->gameObject();
  }
  return nullptr;
}

GameObject* PointerInput::live(const Ref<GameObject>& ref) const { return m_scene.get(ref); }

bool PointerInput::reaches(Vec2 p, const GameObject& object, GameObject** hit) const {
  std::vector<DrawItem> items = DrawList::build(m_scene);
  GameObject* top = raycast(items, p);
  if (hit) *hit = top;
  if (isSelfOrAncestor(&object, top)) return true;
  // A canvas group letting touches through does not make an object one that takes none: they pass it by.
  bool takesNone = std::none_of(items.begin(), items.end(), [&](const DrawItem& item) {
    return &item.graphic->gameObject() == &object && item.graphic->raycastTarget;
  });
  return top && takesNone && isSelfOrAncestor(top, &object);
}

bool PointerInput::send(GameObject& object, Handler handler, const PointerEvent& e) {
  bool handled = false;
  for (Behaviour* b : object.getComponents<Behaviour>()) {
    // An earlier handler in this loop may have destroyed or disabled b, so it is checked just
    // before its call.
    if (!m_scene.isAlive(b) || !b->isActiveAndEnabled()) continue;
    // Reset before each call: a behaviour counts as handling the event unless the flag is set when
    // its call returns.
    e.unhandled = false;
    (b->*handler)(e);
    handled = handled || !e.unhandled;
  }
  return handled;
}

bool PointerInput::heldByOther(int id, const GameObject& object) const {
  for (auto& [otherId, other] : m_pointers) {
    if (otherId == id || other.ignored) continue;
    if (live(other.pressTarget) == &object || live(other.dragTarget) == &object) return true;
  }
  return false;
}

GameObject* PointerInput::bubble(int id, Pointer& ptr, Handler handler, const PointerEvent& e,
                                 Handler alsoCall) {
  for (GameObject* o = live(ptr.hit); o; o = o->parent()) {
    // Checked before the object is called, so a held object hears nothing from a second pointer
    // and the climb ends there.
    if (heldByOther(id, *o)) {
      ptr.ignored = true;
      return nullptr;
    }
    bool handled = send(*o, handler, e);
    // send() stands left of the || so that alsoCall runs even when the first handler took the
    // event.
    if (alsoCall) handled = send(*o, alsoCall, e) || handled;
    if (handled) return o;
  }
  return nullptr;
}

void PointerInput::down(int id, Vec2 p) {
  // Counted before m_pointers[id] adds this pointer, and without any entry already under the same
  // id.
  int othersDown = static_cast<int>(m_pointers.size() - m_pointers.count(id));
  Pointer& ptr = m_pointers[id];
  ptr = Pointer{};
  ptr.position = ptr.pressPosition = p;
  if (m_grab && m_grab->grabPointerDown(id, p, othersDown)) {
    // The entry stays in m_pointers so that this pointer's moves and release are swallowed too.
    ptr.ignored = true;
    return;
  }
  ptr.hit = raycast(p);
  PointerEvent e{id, p, {}, p};
  ptr.pressTarget = bubble(id, ptr, &Behaviour::onPointerDown, e);
}

void PointerInput::move(int id, Vec2 p) {
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return;
  Pointer& ptr = it->second;
  // The delta is taken from the previous move, not from the press. With a threshold of 10, a press
  // at x = 0 moved to 6 and then 12 begins its drag with a delta of 6.
  PointerEvent e{id, p, p - ptr.position, ptr.pressPosition};
  ptr.position = p;
  if (ptr.ignored) return;
  if (ptr.dragging) {
    if (GameObject* target = live(ptr.dragTarget)) send(*target, &Behaviour::onDrag, e);
  } else if (!ptr.dragDecided && (p - ptr.pressPosition).length() >= dragThreshold()) {
    beginDrag(id, ptr, e);
  }
}

void PointerInput::beginDrag(int id, Pointer& ptr, const PointerEvent& e) {
  // Set even if no object takes the drag, so the search is made once per press.
  ptr.dragDecided = true;
  GameObject* target = bubble(id, ptr, &Behaviour::onBeginDrag, e, &Behaviour::onDrag);
  if (!target) return;
  ptr.dragging = true;
  ptr.dragTarget = target;
  // Dragging something else than what was pressed cancels the press.
  GameObject* pressed = live(ptr.pressTarget);
  // For example, dragging a list by a button inside it releases the button here; upSent then stops
  // up() from releasing it again.
  if (pressed && pressed != target) {
    send(*pressed, &Behaviour::onPointerUp, e);
    ptr.upSent = true;
  }
}

void PointerInput::up(int id, Vec2 p, bool cancelled) {
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return;
  // Copied and erased before any handler runs, so that during the callbacks this pointer no longer
  // counts as holding an object in heldByOther().
  Pointer ptr = it->second;
  m_pointers.erase(it);
  if (ptr.ignored) return;
  PointerEvent e{id, p, p - ptr.position, ptr.pressPosition, cancelled};
  ptr.position = p;
  // Pointer up goes to what took the press, even if the element hit then has gone since.
  GameObject* pressed = live(ptr.pressTarget);
  if (!ptr.upSent) {
    if (pressed)
      send(*pressed, &Behaviour::onPointerUp, e);
    else
      bubble(id, ptr, &Behaviour::onPointerUp, e);
  }
  // When nothing took the press, the element first hit stands in for it. Releasing over a child of
  // the anchor still counts as a click, because the new raycast only has to land on or inside it.
  GameObject* anchor = pressed ? pressed : live(ptr.hit);
  if (!ptr.dragging && anchor && isSelfOrAncestor(anchor, raycast(p))) {
    // If the element hit has gone but the pressed object remains, the click climbs from the
    // pressed object instead.
    if (!live(ptr.hit)) ptr.hit = ptr.pressTarget;
    bubble(id, ptr, &Behaviour::onPointerClick, e);
  }
  if (ptr.dragging)
    if (GameObject* target = live(ptr.dragTarget)) send(*target, &Behaviour::onEndDrag, e);
}

}  // namespace engine
