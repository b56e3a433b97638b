#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// The build list and scene loads. A load asked for during a frame takes
/// effect at the end of that frame; the last request wins.
class SceneManager {
 public:
  /// Builds the named scene's objects into the scene; false (after logging) on bad content.
  using Builder = std::function<bool(const std::string& name, Scene& scene)>;

  explicit SceneManager(Scene& scene) : m_scene(scene) {}
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// The scene the loads build into.
  Scene& scene() const { return m_scene; }

  void setBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
  const std::vector<std::string>& buildList() const { return m_buildList; }
  void setBuilder(Builder builder) { m_builder = std::move(builder); }

  /// Asks for a load at the end of the frame; false (after logging) when the build list lacks it.
  bool loadScene(const std::string& name);
  bool loadScene(int buildIndex);
  /// The active scene's name ("" before the first load).
  const std::string& activeSceneName() const { return m_active; }
  int activeSceneIndex() const;
  bool loadPending() const { return m_pending.has_value(); }
  /// A change of scene is under way: a leaving handler has run (it may wait before it asks for the load)
  /// or a load is pending. Ends when the next scene loads.
  bool leaving() const { return m_leaving || m_pending.has_value(); }
  void beginLeaving() { m_leaving = true; }

  /// Names the scene likely to be loaded next (the target of a loading screen), so that its
  /// pictures can be made ready while the active one plays. Kept across loads until that
  /// scene loads or another is named.
  void prepareAhead(const std::string& name) { m_ahead = name; }
  const std::string& aheadScene() const { return m_ahead; }
  /// Builds the named scene into a scene of its own without waking anything (to see what it
  /// will draw); false when it cannot be built.
  bool buildDetached(const std::string& name, Scene& scene) const;

  /// Applies a pending load: destroys the old scene's objects (not the
  /// persistent ones), builds the new one and wakes it.
  /// True when a scene was loaded.
  bool applyPendingLoad();

  /// The scene manager made current last (the running engine's), or null once it is gone.
  static SceneManager* current();
  void makeCurrent();

 private:
  Scene& m_scene;
  std::vector<std::string> m_buildList;
  Builder m_builder;
  std::string m_active;
  std::optional<std::string> m_pending;
  bool m_leaving = false;
  std::string m_ahead;
};

}  // namespace engine
