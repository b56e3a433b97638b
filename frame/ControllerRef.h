#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

/// Reaches the controller of another part of the game (a menu, a mission) by its
/// registered class name and static self pointer, so that the shared motion
/// behaviours can act on it without depending on its code. Each call finds
/// nothing, and does nothing, while that controller's scene is not loaded.
class ControllerRef {
 public:
  ControllerRef() = delete;

  /// The live component held by the class's static self pointer, or null.
  static engine::Component* find(std::string_view className, std::string_view staticField);
  /// The scene object a field of the controller holds (an object, or a component's
  /// object); index picks an item of a list. Null when unset or out of range.
  static engine::GameObject* object(engine::Component* controller, std::string_view field, size_t index = 0);
  /// Calls a registered method of the controller; false when there is none.
  static bool call(engine::Component* controller, std::string_view method);
  /// Hides item index of the controller's hint-hand list "HandIndications".
  static void hideHand(engine::Component* controller, size_t index);
};
