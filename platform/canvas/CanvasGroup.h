#pragma once

#include "platform/core/Component.h"

namespace engine {

class GameObject;

/// Settings for an object and everything below it: alpha multiplies down the
/// tree; with blocksRaycasts off its graphics let touches through to what lies
/// under them; with interactable off its buttons take no clicks.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;

  /// The product of the enabled groups' alphas on the object and its ancestors.
  static float alphaOf(const GameObject& object);
  /// False when an enabled group on the object or an ancestor stops raycasts.
  static bool blocksRaycastsOf(const GameObject& object);
  static bool interactableOf(const GameObject& object);
};

}  // namespace engine
