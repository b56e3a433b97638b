/*
 * Keeps the tree of scene objects, owned through its roots, beside tables of what is alive, asked
 * by address or by id. Enabling a component enters it in those tables and queues a behaviour for
 * runPendingStarts. Queued destroys wait for flushDestroys, which hands objects to destroyNow:
 * hooks run on the whole subtree, it leaves the tree, then references to it are cleared. Changes
 * to the tree raise a version number, by which liveBehaviours knows that its cached list is stale.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

namespace engine {

Scene::~Scene() { clearAll(); }

GameObject* Scene::createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  if (parent)
    parent->attach(std::move(object));
  else
    adoptRoot(std::move(object));
  return raw;
}

// An index below 0 or past the end appends: with 3 roots, -1 and 7 both put the object last, and 1
// makes it second.
void Scene::adoptRoot(std::unique_ptr<GameObject> object, int index) {
  if (object->holdsBehaviours()) liveBehavioursChanged();
  object->m_parent = nullptr;
  if (index < 0 || index > static_cast<int>(m_roots.size())) index = static_cast<int>(m_roots.size());
  m_roots.insert(m_roots.begin() + index, std::move(object));
}

void Scene::forEachObject(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    visit(o);
    for (auto& child : o.children()) walk(*child);
  };
  for (auto& root : m_roots) walk(*root);
}

std::vector<GameObject*> Scene::findAllByName(const std::string& name) const {
  std::vector<GameObject*> out;
  forEachObject([&](GameObject& o) {
    if (o.name == name && o.activeInHierarchy() && !o.destroyPending()) out.push_back(&o);
  });
  return out;
}

std::vector<GameObject*> Scene::findAllByTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  forEachObject([&](GameObject& o) {
    if (o.tag == tag && o.activeInHierarchy() && !o.destroyPending()) out.push_back(&o);
  });
  return out;
}

GameObject* Scene::findByName(const std::string& name) const {
  auto all = findAllByName(name);
  return all.empty() ? nullptr : all.front();
}

GameObject* Scene::findPath(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  // Several roots may share a name, so a root that lacks the rest of the path does not end the
  // search. For "a/b/c", roots named a are asked for "b/c" until one has it.
  for (auto& root : m_roots) {
    if (root->name != first) continue;
    if (slash == std::string::npos) return root.get();
    if (GameObject* found = root->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::shared_ptr<const std::vector<Ref<Behaviour>>> Scene::liveBehaviours() {
  if (!m_liveBehaviours || m_liveBehavioursVersion != m_liveVersion) {
    // A fresh list, so that one a frame is still walking stays as it was.
    auto list = std::make_shared<std::vector<Ref<Behaviour>>>();
    list->reserve(m_liveBehaviours ? m_liveBehaviours->size() : 0);
    for (auto& root : m_roots) collectLiveBehaviours(*root, *list);
    m_liveBehaviours = std::move(list);
    m_liveBehavioursVersion = m_liveVersion;
  }
#ifndef NDEBUG
  // Debug builds prove the list against a walk of the whole tree, so a change that forgets to
  // mark it stale is caught by any test that plays a frame.
  std::vector<Behaviour*> walked = findComponents<Behaviour>();
  RESCUE_ASSERT(std::equal(walked.begin(), walked.end(), m_liveBehaviours->begin(), m_liveBehaviours->end(),
                           [](Behaviour* b, const Ref<Behaviour>& ref) { return ref.address() == b; }),
                "the live behaviours differ from the tree's");
#endif
  return m_liveBehaviours;
}

void Scene::collectLiveBehaviours(const GameObject& object, std::vector<Ref<Behaviour>>& out) const {
  // An inactive object hides its whole subtree, so whatever the walk reaches has active ancestors
  // and needs no activeInHierarchy check.
  if (!object.activeSelf()) return;
  for (Behaviour* b : object.behaviours())
    if (!b->destroyPending()) out.emplace_back(b);
  for (auto& child : object.children()) collectLiveBehaviours(*child, out);
}

void Scene::activateTree(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  object.propagateActive(true);
}

void Scene::componentEnabled(Component& c) {
  m_liveComponents.insert(&c);
  m_liveIds.insert(c.id());
  // A behaviour that has started is not queued again when it is re-enabled, so start runs once in
  // its life.
  if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->m_started) m_pendingStarts.add(b);
  for (auto& hook : componentEnabledHooks) hook(c, true);
}

void Scene::componentDisabled(Component& c) {
  for (auto& hook : componentEnabledHooks) hook(c, false);
}

void Scene::notifyActiveChanged(GameObject& o, bool active) {
  for (auto& hook : activeChangedHooks) hook(o, active);
}

void Scene::runPendingStarts() {
  // Starts may enable further behaviours; those start in the same pass.
  while (!m_pendingStarts.empty()) {
    std::vector<Behaviour*> batch = m_pendingStarts.snapshot();
    m_pendingStarts = {};
    for (Behaviour* b : batch) {
      // An earlier start in the batch may have destroyed or disabled this one. A disabled
      // behaviour drops out with m_started still false, so its next enable queues it again.
      if (!m_liveComponents.count(b) || b->m_started || !b->isActiveAndEnabled()) continue;
      // Set before the call, so that a start which disables and re-enables its own behaviour does
      // not queue it a second time.
      b->m_started = true;
      b->start();
    }
  }
}

void Scene::unregisterLive(GameObject* o) {
  m_live.erase(o);
  m_liveIds.erase(o->id());
}

void Scene::runDestroyHooks(GameObject& object, std::unordered_set<const void*>& dying) {
  dying.insert(&object);
  for (auto& child : object.children()) runDestroyHooks(*child, dying);
  // A loop of its own, so that every component of the object has been deactivated before the first
  // onDestroy runs.
  for (auto& c : object.components()) {
    object.deactivateComponent(*c);
  }
  for (auto& c : object.components()) {
    if (c->m_awoken) c->onDestroy();
    for (auto& hook : componentDestroyedHooks) hook(*c);
    ClassRegistry::get().clearStaticReferences(*c);
    forget(*c);
    dying.insert(c.get());
  }
  for (auto& hook : objectDestroyedHooks) hook(object);
}

void Scene::forget(Component& component) {
  m_liveComponents.erase(&component);
  m_liveIds.erase(component.id());
  // A behaviour that never started must not be started from a freed address.
  if (auto* b = dynamic_cast<Behaviour*>(&component)) m_pendingStarts.remove(b);
}

void Scene::destroyNow(GameObject& object) {
  if (!isAlive(&object)) return;
  std::unordered_set<const void*> dying;
  runDestroyHooks(object, dying);
  if (object.holdsBehaviours()) liveBehavioursChanged();
  // Holds the subtree's memory until the function returns, so clearReferences compares addresses
  // that no new object can have taken yet.
  auto owned = object.detach();
  // Fields that pointed at the dying objects read null from now on.
  ClassRegistry::get().clearReferences(*this, dying);
}

void Scene::removeComponentNow(Component& component) {
  GameObject& owner = component.gameObject();
  if (component.m_awoken) component.onDestroy();
  for (auto& hook : componentDestroyedHooks) hook(component);
  ClassRegistry::get().clearStaticReferences(component);
  forget(component);
  ClassRegistry::get().clearReferences(*this, {&component});
  // The plain pointer goes before the owning one; after the erase below, component refers to freed
  // memory.
  std::erase(owner.m_behaviours, &component);
  liveBehavioursChanged();
  auto& list = owner.m_components;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; }),
             list.end());
}

void Scene::flushDestroys() {
  // Hooks run by a destroy may queue more, so both queues are swapped out and the loop goes on
  // until neither fills again.
  while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
    std::vector<std::pair<Ref<GameObject>, Component*>> comps;
    comps.swap(m_destroyComponents);
    for (auto [ref, c] : comps) {
      GameObject* owner = get(ref);
      if (!owner || owner->destroyPending()) continue;  // goes with its object
      removeComponentNow(*c);
    }
    std::vector<Ref<GameObject>> objects;
    objects.swap(m_destroyObjects);
    for (const Ref<GameObject>& ref : objects)
      if (GameObject* o = get(ref)) destroyNow(*o);
  }
}

void Scene::clearForLoad() {
  flushDestroys();
  std::vector<GameObject*> doomed;
  // Collected first, because destroyNow takes roots out of m_roots and would upset a loop over it.
  for (auto& root : m_roots)
    if (!root->persistent()) doomed.push_back(root.get());
  m_clearing = true;
  for (GameObject* o : doomed) {
    o->markDestroyed();
    destroyNow(*o);
  }
  m_clearing = false;
  // Roots that survive may have behaviours still waiting to start, so the queue is filtered here,
  // not emptied as in clearAll.
  for (Behaviour* b : m_pendingStarts.snapshot())
    if (!m_liveComponents.count(b)) m_pendingStarts.remove(b);
}

void Scene::clearAll() {
  flushDestroys();
  m_clearing = true;
  // Reads the last root afresh each time, so roots added by a hook during the teardown go too.
  while (!m_roots.empty()) {
    GameObject* o = m_roots.back().get();
    o->markDestroyed();
    destroyNow(*o);
  }
  m_clearing = false;
  m_pendingStarts = {};
}

}  // namespace engine
