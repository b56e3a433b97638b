/*
 * Forwards trigger callbacks to the level's controller, split by the tag of the handler's own
 * object. One tagged "Water" reports stay and exit as contact with a fire; one with another tag
 * reports only enter, for stop points and contact rules. With a null controller the contact is
 * dropped.
 */
#include "missions/MissionCollision.h"

#include "missions/MissionScript.h"
#include "platform/core/ClassRegistry.h"

using engine::GameObject;

RESCUE_CLASS(MissionCollision) {}

bool MissionCollision::isWater() const { return gameObject().tag == "Water"; }

void MissionCollision::onTriggerEnter(GameObject& other) {
  if (MissionScript* level = controller(); level && !isWater()) level->contactBegins(gameObject(), other);
}

void MissionCollision::onTriggerStay(GameObject& other, float stepTime) {
  if (MissionScript* level = controller(); level && isWater()) level->waterContact(other, stepTime);
}

void MissionCollision::onTriggerExit(GameObject& other) {
  if (MissionScript* level = controller(); level && isWater()) level->waterContactEnds(other);
}
