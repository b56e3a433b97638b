/*
 * Runs coroutines as entries that start at once and go on from resumeDue when their wait is over.
 * An awaiter writes what it waits for into the promise, due reads it, and step resumes the handle
 * and deals with its end. Stopping only marks entries dead; sweep destroys those that are not
 * running. Pointers to entries are kept while others are added, so m_entries must keep its
 * elements' addresses stable.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
Scheduler* g_current = nullptr;

WaitState& waitOf(Routine::Handle h) { return h.promise().wait; }
}  // namespace

Scheduler* Scheduler::current() { return g_current; }

Scheduler::Scheduler(Scene& scene) : m_scene(scene) {
  g_current = this;
  scene.componentDestroyedHooks.push_back([this](Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) stopAll(b);
  });
  scene.activeChangedHooks.push_back([this](GameObject& o, bool active) {
    if (!active) stopObject(o);
  });
}

Scheduler::~Scheduler() {
  clear();
  if (g_current == this) g_current = nullptr;
}

// At game time 10, Wait{2.0} sets until to 12. The frame is noted too, so that even a wait of 0
// lasts until a later frame.
void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  h.promise().wait = {WaitState::Kind::GameTime, Time::time() + seconds, Time::frameCount(), {}};
}

void WaitRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  h.promise().wait = {
      WaitState::Kind::RealTime, Time::realtimeSinceStartup() + seconds, Time::frameCount(), {}};
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  h.promise().wait = {WaitState::Kind::NextFrame, 0, Time::frameCount(), {}};
}

bool detail::adoptChildRoutine(Routine::Handle parent, Routine::Handle child) {
  Scheduler* s = Scheduler::current();
  if (!s || s->m_running.empty()) {
    // Awaited outside the scheduler: run the child to its end right here is impossible; drop it.
    child.destroy();
    return false;
  }
  // The awaiting routine is the innermost one being stepped. The child takes over its owner and
  // survivesHiding, so stopping by owner or hiding treats both alike.
  Scheduler::Entry* parentEntry = s->m_running.back();
  s->m_entries.push_back({s->m_nextId++, parentEntry->owner, child, parent, parentEntry->survivesHiding});
  Scheduler::Entry& entry = s->m_entries.back();
  waitOf(parent) = {WaitState::Kind::Child, 0, Time::frameCount(), child};
  // Runs the child to its first suspension; if it ends there, returning false lets the parent go
  // on without suspending.
  s->step(entry);
  if (entry.dead || child.done()) {
    entry.dead = true;
    waitOf(parent).kind = WaitState::Kind::None;
    return false;
  }
  return true;
}

// Runs the routine up to its first suspension before returning; 0 means it was refused or has
// already ended.
Scheduler::Id Scheduler::start(Behaviour* owner, Routine routine, bool survivesHiding) {
  if (!routine.valid()) return 0;
  if (owner && !owner->gameObject().activeInHierarchy()) {
    Log::error("routine", "cannot start a routine on inactive object \"" + owner->gameObject().name + "\"");
    return 0;
  }
  m_entries.push_back({m_nextId++, owner, routine.release(), {}, survivesHiding});
  Entry& entry = m_entries.back();
  Id id = entry.id;
  step(entry);
  bool alive = !entry.dead;
  if (m_depth == 0) sweep();
  return alive ? id : 0;
}

// A running routine may start or stop others, or itself: m_depth holds back the sweeps this would
// cause, and m_running keeps its own frame from being destroyed.
void Scheduler::step(Entry& e) {
  if (e.dead) return;
  ++m_depth;
  m_running.push_back(&e);
  waitOf(e.handle).kind = WaitState::Kind::None;
  e.handle.resume();
  m_running.pop_back();
  --m_depth;
  auto& promise = e.handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      Log::error("routine", std::string("routine failed: ") + ex.what());
    } catch (...) {
      Log::error("routine", "routine failed");
    }
    promise.error = nullptr;
    kill(e);
  }
  if (e.handle.done() && !e.dead) {
    e.dead = true;
    // With the kind back at None, the parent waiting for this child is due at its next check.
    if (e.parent)
      if (Entry* p = find(e.parent)) waitOf(p->handle).kind = WaitState::Kind::None;
  }
}

bool Scheduler::due(const Entry& e) const {
  const WaitState& w = e.handle.promise().wait;
  switch (w.kind) {
    case WaitState::Kind::None:
      return true;
    case WaitState::Kind::NextFrame:
      return Time::frameCount() > w.frame;
    case WaitState::Kind::GameTime:
      // The small tolerance lets a time that rounding left just under until count as reached.
      return Time::frameCount() > w.frame && Time::time() >= w.until - 1e-9;
    case WaitState::Kind::RealTime:
      return Time::frameCount() > w.frame && Time::realtimeSinceStartup() >= w.until - 1e-9;
    case WaitState::Kind::Child:
      return false;
  }
  return false;
}

void Scheduler::resumeDue() {
  // New routines started during this pass wait for the next one.
  std::vector<Entry*> batch;
  for (auto& e : m_entries)
    if (!e.dead) batch.push_back(&e);
  // Sweeps are held back during a step, so an entry killed by an earlier step can still be read
  // here as dead. A parent stands before its child, so when the child ends in this pass the parent
  // resumes in the next.
  for (Entry* e : batch) {
    if (e->dead || (e->owner && !m_scene.get(e->owner))) {
      e->dead = true;
      continue;
    }
    if (due(*e)) step(*e);
  }
  sweep();
}

// The routines it awaits, directly or further down, go with it. Entries are only marked, so
// callers may be iterating m_entries.
void Scheduler::kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  for (auto& other : m_entries)
    if (other.parent == e.handle) kill(other);
}

Scheduler::Entry* Scheduler::find(Routine::Handle h) {
  for (auto& e : m_entries)
    if (e.handle == h) return &e;
  return nullptr;
}

void Scheduler::stop(Id id) {
  for (auto& e : m_entries)
    if (e.id == id) kill(e);
  if (m_depth == 0) sweep();
}

namespace {
// 0 matches routines started without an owner, whose Ref has id 0.
ObjectId idOf(const Behaviour* owner) { return owner ? owner->id() : 0; }
}  // namespace

void Scheduler::stopAll(const Behaviour* owner) {
  for (auto& e : m_entries)
    if (e.owner.id() == idOf(owner)) kill(e);
  if (m_depth == 0) sweep();
}

void Scheduler::stopObject(GameObject& object) {
  for (auto& e : m_entries)
    if (Behaviour* b = e.dead || e.survivesHiding ? nullptr : m_scene.get(e.owner);
        b && &b->gameObject() == &object)
      kill(e);
  if (m_depth == 0) sweep();
}

// A nested routine is an entry of its own, so one awaiting a child counts as 2.
size_t Scheduler::countOf(const Behaviour* owner) const {
  return std::count_if(m_entries.begin(), m_entries.end(),
                       [id = idOf(owner)](const Entry& e) { return !e.dead && e.owner.id() == id; });
}

void Scheduler::sweep() {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    // Destroying a coroutine while it executes is undefined, so one that stopped itself stays
    // until a later sweep.
    bool running = std::find(m_running.begin(), m_running.end(), &*it) != m_running.end();
    if (it->dead && !running) {
      it->handle.destroy();
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

void Scheduler::clear() {
  for (auto& e : m_entries) e.dead = true;
  sweep();
}

}  // namespace engine
