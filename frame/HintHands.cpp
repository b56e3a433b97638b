/*
 * Deactivates hands through setActive and leaves the caller's list itself unchanged.
 */
#include "frame/HintHands.h"

#include "platform/core/GameObject.h"

void HintHands::hideAll(const std::vector<engine::GameObject*>& hands) {
  for (engine::GameObject* hand : hands)
    if (hand) hand->setActive(false);
}
