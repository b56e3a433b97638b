#pragma once

#include <list>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {

class Behaviour;
class Scene;
class GameObject;

/// Runs the delayed routines of the scene's behaviours. A routine belongs to
/// its behaviour: it ends when the behaviour is destroyed or its object is
/// hidden, unless started to survive hiding (delayed calls).
class Scheduler {
 public:
  using Id = unsigned long;

  explicit Scheduler(Scene& scene);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs the routine at once up to its first wait; returns its id (0 if it ended there).
  Id start(Behaviour* owner, Routine routine, bool survivesHiding = false);
  void stop(Id id);
  void stopAll(const Behaviour* owner);
  /// Resumes every routine whose wait is over (once per frame, after the every-frame callbacks).
  void resumeDue();
  size_t count() const { return m_entries.size(); }
  size_t countOf(const Behaviour* owner) const;
  void clear();

  /// The scheduler of the running engine, for awaiters.
  static Scheduler* current();

 private:
  struct Entry {
    Id id;
    Ref<Behaviour> owner;  // by id: a new behaviour at a freed one's address is not its owner
    Routine::Handle handle;
    Routine::Handle parent;  // set on children: resumed when this one ends
    bool survivesHiding;
    bool dead = false;
  };
  friend bool detail::adoptChildRoutine(std::coroutine_handle<Routine::promise_type>, Routine::Handle);
  bool due(const Entry& e) const;
  void step(Entry& e);
  void kill(Entry& e);
  Entry* find(Routine::Handle h);
  void stopObject(GameObject& object);
  void sweep();

  Scene& m_scene;
  std::list<Entry> m_entries;
  std::vector<Entry*> m_running;  // entries being resumed, innermost last
  Id m_nextId = 1;
  int m_depth = 0;
};

}  // namespace engine
