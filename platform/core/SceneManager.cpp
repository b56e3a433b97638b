/*
 * Splits a scene change in two: loadScene checks the request against the build list and stores the
 * name, and applyPendingLoad later clears the old objects, builds the new ones and wakes them.
 * Hooks stay suspended during a build, so nothing wakes in a half-built tree. A static pointer
 * gives access to the manager made current last.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"

namespace engine {

namespace {
SceneManager* g_current = nullptr;
}

SceneManager* SceneManager::current() { return g_current; }
void SceneManager::makeCurrent() { g_current = this; }

SceneManager::~SceneManager() {
  // A manager made current later must stay reachable when this one goes.
  if (g_current == this) g_current = nullptr;
}

bool SceneManager::loadScene(const std::string& name) {
  if (std::find(m_buildList.begin(), m_buildList.end(), name) == m_buildList.end()) {
    Log::error("scene", "no scene named \"" + name + "\" in the build list");
    return false;
  }
  m_pending = name;
  return true;
}

bool SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) {
    Log::error("scene", "no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  m_pending = m_buildList[buildIndex];
  return true;
}

int SceneManager::activeSceneIndex() const {
  auto it = std::find(m_buildList.begin(), m_buildList.end(), m_active);
  return it == m_buildList.end() ? -1 : static_cast<int>(it - m_buildList.begin());
}

bool SceneManager::buildDetached(const std::string& name, Scene& scene) const {
  if (!m_builder || std::find(m_buildList.begin(), m_buildList.end(), name) == m_buildList.end())
    return false;
  scene.suspendHooks();
  bool built = m_builder(name, scene);
  scene.resumeHooks();
  return built;
}

bool SceneManager::applyPendingLoad() {
  if (!m_pending) return false;
  std::string name = *m_pending;
  // Reset before the build, so a load asked for by an awake below is kept for the next call.
  m_pending.reset();
  m_leaving = false;
  Log::endSection();  // the leaving scene's quiet lines are told before the next scene logs
  m_scene.clearForLoad();
  // Persistent roots stay in front and new ones are appended: with 2 kept, waking starts at index
  // 2.
  size_t firstNew = m_scene.roots().size();
  m_active = name;
  if (m_ahead == name) m_ahead.clear();
  m_scene.suspendHooks();
  bool built = m_builder ? m_builder(name, m_scene) : false;
  m_scene.resumeHooks();
  if (!built) Log::error("scene", "scene \"" + name + "\" could not be built");
  Trace::event("scene", {{"name", name}});
  // Wake the new roots (awake and onEnable of all before any start).
  std::vector<GameObject*> fresh;
  // Copied out, since an awake may add roots and move the vector's storage.
  for (size_t i = firstNew; i < m_scene.roots().size(); ++i) fresh.push_back(m_scene.roots()[i].get());
  for (GameObject* root : fresh) m_scene.activateTree(*root);
  return true;
}

}  // namespace engine
