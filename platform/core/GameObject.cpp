/*
 * Keeps the tree of scene objects and delivers the activation hooks of their components. Changes
 * of activity, whether from a flag, a new parent or a new component, end in activateComponent or
 * deactivateComponent, where m_awoken and m_live stop hooks from being delivered twice. Moves take
 * an object out of its owner's list as a unique_ptr and hand it to the new parent or to the scene.
 * Destruction is only marked and queued here, and the scene is told when behaviours are added,
 * moved, hidden or removed.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)), m_scene(&scene), m_id(newObjectId()) {
  m_scene->registerLive(this);
}

GameObject::~GameObject() {
  // Children and components go first; the scene hears of every object.
  m_children.clear();
  m_components.clear();
  m_scene->unregisterLive(this);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->m_parent)
    if (!o->m_active) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (m_active == active) return;
  bool parentActive = !m_parent || m_parent->activeInHierarchy();
  m_active = active;
  // Under an inactive parent the effective state stays the same, so no hook runs; the stored flag
  // counts once propagateActive comes down from an ancestor.
  if (!parentActive) return;
  if (holdsBehaviours()) m_scene->liveBehavioursChanged();
  propagateActive(active);
}

void GameObject::propagateActive(bool nowActive) {
  if (m_scene->hooksSuspended()) return;
  // Copies: hooks may add or remove components and children.
  std::vector<Component*> comps;
  for (auto& c : m_components) comps.push_back(c.get());
  for (Component* c : comps) {
    if (nowActive)
      activateComponent(*c);
    else
      deactivateComponent(*c);
  }
  std::vector<GameObject*> kids;
  for (auto& k : m_children) kids.push_back(k.get());
  // A child switched off itself is inactive before and after, so its whole subtree is skipped.
  for (GameObject* k : kids)
    if (k->m_active) k->propagateActive(nowActive);
  m_scene->notifyActiveChanged(*this, nowActive);
}

void GameObject::activateComponent(Component& c) {
  // An object destroyed while it wakes (a copy removing itself in awake) wakes nothing more.
  if (m_scene->hooksSuspended() || !activeInHierarchy() || c.m_destroyPending || m_destroyPending) return;
  if (!c.m_awoken) {
    c.m_awoken = true;
    ClassRegistry::get().setSelfPointers(c);
    c.awake();
  }
  // Tested afresh, since awake may have disabled the component or hidden the object.
  if (c.m_enabled && !c.m_live && activeInHierarchy()) {
    // Set before the hook, so a nested activation from inside onEnable does not deliver it again.
    c.m_live = true;
    c.onEnable();
    m_scene->componentEnabled(c);
  }
}

void GameObject::deactivateComponent(Component& c) {
  // A component that never received onEnable gets no onDisable either.
  if (!c.m_live) return;
  c.m_live = false;
  c.onDisable();
  m_scene->componentDisabled(c);
}

int GameObject::siblingIndex() const {
  const auto& list = m_parent ? m_parent->m_children : m_scene->roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  // Saved first, because detach clears m_parent. The index counts places after removal: moving A
  // to 2 in A, B, C gives B, C, A.
  GameObject* p = m_parent;
  auto self = detach();
  if (p)
    p->attach(std::move(self), index);
  else
    m_scene->adoptRoot(std::move(self), index);
}

std::unique_ptr<GameObject> GameObject::detach() {
  auto& list = m_parent ? m_parent->m_children : m_scene->mutableRoots();
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  RESCUE_ASSERT(it != list.end(), "object not found under its parent");
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  m_parent = nullptr;
  return self;
}

void GameObject::attach(std::unique_ptr<GameObject> child, int index) {
  if (child->holdsBehaviours()) m_scene->liveBehavioursChanged();
  child->m_parent = this;
  // A negative or too large index means the end, which setAsLastSibling relies on.
  if (index < 0 || index > static_cast<int>(m_children.size())) index = static_cast<int>(m_children.size());
  m_children.insert(m_children.begin() + index, std::move(child));
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  // Walks up from the new parent, so a cycle aborts before anything has moved.
  for (GameObject* p = parent; p; p = p->m_parent)
    RESCUE_ASSERT(p != this, "an object cannot become its own descendant");
  bool wasActive = activeInHierarchy();
  // World values are read while the old parent still applies.
  Vec3 worldPos = m_transform.position();
  float worldRot = m_transform.rotation();
  Vec2 worldScale = m_transform.lossyScale();

  auto self = detach();
  if (parent)
    parent->attach(std::move(self));
  else
    m_scene->adoptRoot(std::move(self));

  if (worldPositionStays) {
    m_transform.setPosition(worldPos);
    m_transform.setRotation(worldRot);
    Vec2 parentScale = parent ? parent->transform().lossyScale() : Vec2{1, 1};
    Vec3 s = m_transform.localScale();
    // World scale 2 under a parent scaled 4 needs local scale 0.5. With a zero on either parent
    // axis the local scale is left as it was.
    if (parentScale.x != 0 && parentScale.y != 0)
      m_transform.setLocalScale({worldScale.x / parentScale.x, worldScale.y / parentScale.y, s.z});
  }
  bool nowActive = activeInHierarchy();
  // Hooks run last, so they see the final parent and placement, and only if the move changed the
  // effective state.
  if (wasActive != nowActive) propagateActive(nowActive);
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // The first child with the name wins, without backtracking: given two children "A", the path
    // "A/B" searches only the first. An empty path returns the object itself.
    for (auto& child : node->m_children)
      if (child->name == part) {
        next = child.get();
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

std::string GameObject::path() const { return m_parent ? m_parent->path() + "/" + name : name; }

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->m_object = this;
  m_components.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    m_behaviours.push_back(b);
    m_scene->liveBehavioursChanged();
  }
  // Comes after the owner and lists are set, because awake and onEnable may run here and look up
  // the object or its components.
  activateComponent(*c);
  return c;
}

void GameObject::destroyComponent(Component* component) {
  if (!component || component->m_destroyPending) return;
  // Runs before the pending mark, so getComponent can still find the component during onDisable.
  deactivateComponent(*component);
  component->m_destroyPending = true;
  if (std::find(m_behaviours.begin(), m_behaviours.end(), component) != m_behaviours.end())
    m_scene->liveBehavioursChanged();
  m_scene->queueDestroy(component);
}

void GameObject::destroy() {
  if (m_destroyPending) return;
  markDestroyed();
  m_scene->queueDestroy(this);
}

// Marks the whole subtree, so activateComponent wakes nothing more in it, while destroy queues
// only the top object.
void GameObject::markDestroyed() {
  m_destroyPending = true;
  for (auto& k : m_children) k->markDestroyed();
}

bool GameObject::holdsBehaviours() const {
  if (!m_behaviours.empty()) return true;
  for (auto& k : m_children)
    if (k->holdsBehaviours()) return true;
  return false;
}

void GameObject::dontDestroyOnLoad() {
  GameObject* root = this;
  while (root->m_parent) root = root->m_parent;
  root->m_persistent = true;
}

}  // namespace engine
