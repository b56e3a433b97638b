#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/RectTransform.h"

namespace engine {

class Behaviour;
class Scene;

/// A node of a scene: name, tag, active flag, rect transform, components and
/// children. Owned by its parent (or by the scene for roots).
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";

  Scene& scene() const { return *m_scene; }
  RectTransform& transform() { return m_transform; }
  const RectTransform& transform() const { return m_transform; }

  bool activeSelf() const { return m_active; }
  bool activeInHierarchy() const;
  /// Shows or hides the object; hooks of the components below run at once.
  void setActive(bool active);

  GameObject* parent() const { return m_parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(static_cast<int>(1u << 30)); }
  /// Moves the object under a new parent (null: a root). With worldPositionStays
  /// the world position, rotation and scale are kept.
  void setParent(GameObject* parent, bool worldPositionStays = true);
  /// A descendant by a path of names separated by '/'.
  GameObject* find(std::string_view path) const;
  /// "Root/Child/Leaf".
  std::string path() const;

  /// Adds a component; on an active object its awake and onEnable run at once.
  Component* addComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& child : m_children)
      if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
  /// The behaviours among the components, in the same order.
  const std::vector<Behaviour*>& behaviours() const { return m_behaviours; }

  /// Destroys the component at the end of the frame (its onDisable runs now).
  void destroyComponent(Component* component);
  /// Destroys the object and its children at the end of the frame.
  void destroy();
  bool destroyPending() const { return m_destroyPending; }

  /// Keeps the object (a root) alive across scene loads.
  void dontDestroyOnLoad();
  bool persistent() const { return m_persistent; }

  /// Unique for the run; never reused.
  /// Never reused: see ObjectId.
  ObjectId id() const { return m_id; }

 private:
  friend class Scene;
  friend class Component;
  void propagateActive(bool nowActive);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  std::unique_ptr<GameObject> detach();
  void attach(std::unique_ptr<GameObject> child, int index = -1);
  void markDestroyed();
  /// Whether this object or one below it has a behaviour (moving or hiding it changes the live list).
  bool holdsBehaviours() const;

  Scene* m_scene;
  RectTransform m_transform{*this};
  GameObject* m_parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  std::vector<Behaviour*> m_behaviours;
  bool m_active = true;
  bool m_destroyPending = false;
  bool m_persistent = false;
  ObjectId m_id;
};

}  // namespace engine
