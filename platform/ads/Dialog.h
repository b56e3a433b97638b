#pragma once

#include <string>

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class Text;

/// The parts of a panel for a grown-up drawn above the game (the consent form, a parental gate): a root
/// with its own screen canvas on the sorting layer "Drag", a shade over the whole screen that takes every
/// touch missing the panel, a cream rounded panel at the centre, and labels in ink.
class Dialog {
 public:
  struct Names {
    const char* root;
    const char* shade;
    const char* panel;
  };

  /// Builds the root, the shade and the panel; returns the panel (its parent is the root).
  static GameObject* open(Scene& scene, const Names& names, int sortingOrder, Vec2 panelSize);
  /// A child of a size at a position from its parent's centre.
  static GameObject* child(GameObject* parent, const char* name, Vec2 position, Vec2 size);
  /// A line of text in ink that lets touches through.
  static Text* label(GameObject* parent, const char* name, const std::string& text, Vec2 position, Vec2 size,
                     float fontSize);
};

}  // namespace engine
