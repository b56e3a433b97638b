/*
 * Runs a behaviour's routines through the current scheduler, which must exist for starting but not
 * for stopping; a delayed call is itself a routine that waits, then looks its method up by name.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// method is taken by value because the coroutine resumes after the string passed to invoke may be
// gone.
Routine delayedCall(Behaviour* self, std::string method, double seconds) {
  co_await Wait{seconds};
  if (!ClassRegistry::get().callMethod(*self, method, std::nullopt))
    Log::error("routine", "no method \"" + method + "\" on " + self->className());
}
}  // namespace

Behaviour::~Behaviour() = default;

Scheduler::Id Behaviour::startRoutine(Routine routine) {
  Scheduler* s = Scheduler::current();
  RESCUE_ASSERT(s, "no scheduler is running");
  return s->start(this, std::move(routine));
}

void Behaviour::stopRoutine(Scheduler::Id id) {
  if (Scheduler* s = Scheduler::current()) s->stop(id);
}

void Behaviour::stopAllRoutines() {
  if (Scheduler* s = Scheduler::current()) s->stopAll(this);
}

void Behaviour::invoke(const std::string& method, double seconds) {
  Scheduler* s = Scheduler::current();
  RESCUE_ASSERT(s, "no scheduler is running");
  Scheduler::Id id = s->start(this, delayedCall(this, method, seconds), /*survivesHiding=*/true);
  if (id) m_invokes.push_back(id);
}

void Behaviour::cancelInvoke() {
  // Calls already made leave their ids here, so stop also receives ids of finished routines.
  for (Scheduler::Id id : m_invokes) stopRoutine(id);
  m_invokes.clear();
}

}  // namespace engine
