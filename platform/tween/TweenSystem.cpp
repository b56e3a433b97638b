/*
 * Owns the tweens and steps them once per frame. New tweens go into an owning list and an id map
 * that handles use for lookup. Killing only marks a tween; sweep() at the end of update() frees
 * the marked ones, so pointers held during the phase stay valid. Hooks on the scene kill the
 * tweens of destroyed components and objects.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
TweenSystem* g_current = nullptr;
}

TweenSystem::TweenSystem(Scene& scene) : m_scene(scene) {
  g_current = this;
  m_scene.componentDestroyedHooks.push_back([this](Component& c) {
    killWhere([](const TweenTarget& t, const void* c) { return t.component == c; }, &c);
  });
  m_scene.objectDestroyedHooks.push_back([this](GameObject& o) {
    killWhere([](const TweenTarget& t, const void* o) { return t.object == o; }, &o);
  });
}

TweenSystem::~TweenSystem() {
  // A system created later may already have taken over as the current one and must stay so.
  if (g_current == this) g_current = nullptr;
}

TweenSystem* TweenSystem::current() { return g_current; }

Tween& TweenSystem::add(std::unique_ptr<Tween> tween) {
  Tween& added = *tween;
  // The map's raw pointers survive growth of the list because each tween has its own heap
  // allocation.
  m_byId[added.id()] = &added;
  m_tweens.push_back(std::move(tween));
  return added;
}

void TweenSystem::update() {
  // A nested update would sweep tweens that the outer loop still points to.
  RESCUE_ASSERT(!m_updating, "the tween phase does not nest");
  m_updating = true;
  // A copy: callbacks add tweens (which wait for the next frame anyway) and kill them.
  std::vector<Tween*> running;
  running.reserve(m_tweens.size());
  for (auto& t : m_tweens) running.push_back(t.get());
  const long frame = Time::frameCount();
  const float gameTime = Time::deltaTime(), realTime = Time::unscaledDeltaTime();
  for (Tween* t : running) {
    // Checked at each tween's turn, so one killed or paused by an earlier callback in this phase
    // is skipped.
    if (!t->playing() || t->heldIn(frame)) continue;
    float seconds = t->ignoresTimeScale() ? realTime : gameTime;
    // Without this test a zero-length tween would complete even while game time stands still.
    if (seconds > 0) t->advance(seconds);
  }
  m_updating = false;
  sweep();
}

// The count includes completed tweens kept for a restart, which are killed without running
// on-complete again.
int TweenSystem::kill(const TweenTarget& target, bool complete) {
  if (!target.key) return 0;
  std::vector<Tween*> matching;
  for (auto& t : m_tweens)
    if (t->alive() && t->target().key == target.key) matching.push_back(t.get());
  // Completion callbacks may make new tweens of the same target; those live on.
  for (Tween* t : matching) t->kill(complete);
  return static_cast<int>(matching.size());
}

void TweenSystem::killAll() {
  for (auto& t : m_tweens) t->kill();
}

void TweenSystem::killWhere(bool (*match)(const TweenTarget&, const void*), const void* what) {
  for (auto& t : m_tweens)
    if (t->alive() && match(t->target(), what)) t->kill();
}

bool TweenSystem::isTweening(const TweenTarget& target) const {
  if (!target.key) return false;
  return std::any_of(m_tweens.begin(), m_tweens.end(),
                     [&](auto& t) { return t->alive() && !t->complete() && t->target().key == target.key; });
}

// A killed tween stays in the map until the sweep, hence the alive check.
Tween* TweenSystem::find(unsigned long id) const {
  auto it = m_byId.find(id);
  return it != m_byId.end() && it->second->alive() ? it->second : nullptr;
}

size_t TweenSystem::count() const {
  return std::count_if(m_tweens.begin(), m_tweens.end(), [](auto& t) { return t->alive(); });
}

// Drops the map entry together with the tween, so no id leads to freed memory. remove_if keeps the
// order of the survivors, which keeps kills and updates in creation order.
void TweenSystem::sweep() {
  auto dead = std::remove_if(m_tweens.begin(), m_tweens.end(), [this](auto& t) {
    if (t->alive()) return false;
    m_byId.erase(t->id());
    return true;
  });
  m_tweens.erase(dead, m_tweens.end());
}

}  // namespace engine
