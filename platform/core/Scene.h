#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectId.h"
#include "platform/core/OrderedSet.h"
#include "platform/core/Ref.h"

namespace engine {

class Behaviour;

/// The live object tree: the loaded scene's objects and those kept across
/// loads. Structural changes asked for during a frame are applied at its end.
class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  /// Creates an object under parent (null: a new root); its hooks run if active.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

  /// Active objects in scene order (depth first, siblings in order).
  std::vector<GameObject*> findAllByName(const std::string& name) const;
  std::vector<GameObject*> findAllByTag(const std::string& tag) const;
  GameObject* findByName(const std::string& name) const;
  /// An object by its path of names from a root, active or not.
  GameObject* findPath(const std::string& path) const;
  /// Visits every object, active or not, depth first.
  void forEachObject(const std::function<void(GameObject&)>& visit) const;
  /// All live components of type T on active objects, in scene order.
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    forEachObject([&](GameObject& o) {
      if (!o.activeInHierarchy()) return;
      for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    });
    return out;
  }

  /// The behaviours a frame may call: those on active objects and not being destroyed, in scene
  /// order. Kept up to date as the tree changes; a list taken stays as it was while the tree changes.
  std::shared_ptr<const std::vector<Ref<Behaviour>>> liveBehaviours();
  /// Counts the changes of the live behaviours (which there are, their order, their objects' activity,
  /// anything freed). While it stands still, every behaviour of a list taken lives on an active object.
  std::uint64_t liveBehavioursVersion() const { return m_liveVersion; }

  /// Whether the object, or the component (from its first enable), with this id still lives.
  bool isAlive(ObjectId id) const { return m_liveIds.count(id) > 0; }
  /// The target while it lives, else null.
  template <class T>
  T* get(const Ref<T>& ref) const {
    return ref && isAlive(ref.id()) ? ref.address() : nullptr;
  }
  /// By address: only for a pointer taken during this frame (nothing is freed before its end).
  /// Anything kept longer is checked by its id (a Ref), since freed memory is reused.
  bool isAlive(const GameObject* object) const { return m_live.count(object) > 0; }
  bool isAlive(const Component* component) const { return m_liveComponents.count(component) > 0; }

  /// While hooks are suspended (the loader building a tree), no lifecycle hook runs.
  void suspendHooks() { ++m_suspended; }
  void resumeHooks() { --m_suspended; }
  bool hooksSuspended() const { return m_suspended > 0; }
  /// Runs awake and onEnable on everything active below object.
  void activateTree(GameObject& object);

  /// Calls start on behaviours that became enabled since the last call.
  void runPendingStarts();
  /// Applies destroys asked for during the frame.
  void flushDestroys();
  /// Destroys every root not marked to survive loads, at once.
  void clearForLoad();
  /// Destroys everything, at once.
  void clearAll();
  /// True while clearForLoad or clearAll tears objects down (no contact ends then).
  bool clearing() const { return m_clearing; }

  /// Called after any object or component is destroyed (for subsystems that hold references).
  std::vector<std::function<void(Component&)>> componentDestroyedHooks;
  std::vector<std::function<void(GameObject&)>> objectDestroyedHooks;
  /// Called when an object's hierarchy activity changes.
  std::vector<std::function<void(GameObject&, bool)>> activeChangedHooks;
  std::vector<std::function<void(Component&, bool)>> componentEnabledHooks;

 private:
  friend class GameObject;
  std::vector<std::unique_ptr<GameObject>>& mutableRoots() { return m_roots; }
  void adoptRoot(std::unique_ptr<GameObject> object, int index = -1);
  void queueDestroy(GameObject* object) { m_destroyObjects.push_back(object); }
  void queueDestroy(Component* component) {
    m_destroyComponents.push_back({&component->gameObject(), component});
  }
  void registerLive(GameObject* o) {
    m_live.insert(o);
    m_liveIds.insert(o->id());
  }
  void unregisterLive(GameObject* o);
  void componentEnabled(Component& c);
  void componentDisabled(Component& c);
  void notifyActiveChanged(GameObject& o, bool active);
  void destroyNow(GameObject& object);
  void runDestroyHooks(GameObject& object, std::unordered_set<const void*>& dying);
  void removeComponentNow(Component& component);
  void forget(Component& component);
  /// A change of which behaviours are live or of their order: the list is made again when next asked for.
  void liveBehavioursChanged() { ++m_liveVersion; }
  void collectLiveBehaviours(const GameObject& object, std::vector<Ref<Behaviour>>& out) const;

  std::vector<std::unique_ptr<GameObject>> m_roots;
  // By id: an object queued twice is freed by the first destroy.
  std::vector<Ref<GameObject>> m_destroyObjects;
  // With their owners: a queued component may be freed with its object before the queue is read.
  std::vector<std::pair<Ref<GameObject>, Component*>> m_destroyComponents;
  OrderedSet<Behaviour> m_pendingStarts;
  std::unordered_set<const GameObject*> m_live;
  std::unordered_set<const Component*> m_liveComponents;
  std::unordered_set<ObjectId> m_liveIds;
  std::shared_ptr<const std::vector<Ref<Behaviour>>> m_liveBehaviours;
  std::uint64_t m_liveVersion = 0;
  std::uint64_t m_liveBehavioursVersion = 0;
  int m_suspended = 0;
  bool m_clearing = false;
};

}  // namespace engine
