/*
 * Answers what the canvas groups on an object and its ancestors add up to. The three queries share
 * one upward walk that skips disabled groups, and each starts from a neutral value, so an object
 * under no group gets 1 or true.
 */
#include "platform/canvas/CanvasGroup.h"

#include <algorithm>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {
template <class F>
void forEachGroup(const GameObject& object, F&& visit) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (CanvasGroup* g : o->getComponents<CanvasGroup>())
      if (g->enabled()) visit(*g);
}
}  // namespace

float CanvasGroup::alphaOf(const GameObject& object) {
  float a = 1;
  // Clamped before multiplying, so a group set to 2 cannot undo a parent's 0.5: the product stays
  // 0.5.
  forEachGroup(object, [&](CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::blocksRaycastsOf(const GameObject& object) {
  bool blocks = true;
  forEachGroup(object, [&](CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
  return blocks;
}

bool CanvasGroup::interactableOf(const GameObject& object) {
  bool on = true;
  forEachGroup(object, [&](CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

}  // namespace engine

using engine::CanvasGroup;

RESCUE_CLASS(CanvasGroup) {
  RESCUE_FIELD(alpha);
  RESCUE_FIELD(blocksRaycasts);
  RESCUE_FIELD(interactable);
}
