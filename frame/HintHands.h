#pragma once

#include <vector>

namespace engine {
class GameObject;
}

/// A scene controller with hint hands: pressing a draggable tool hides them.
/// Tools find the implementers among the active scene's behaviours; a
/// controller without hint hands simply does not implement this.
class HintHands {
 public:
  /// Hides every hint hand of the scene.
  virtual void Hand_IndicationMethod() = 0;
  virtual ~HintHands() = default;

  /// Hides each hand of the list; unset entries are skipped.
  static void hideAll(const std::vector<engine::GameObject*>& hands);
};
