/*
 * Hands out increasing ids from a single counter starting at 1.
 */
#include "platform/core/ObjectId.h"

namespace engine {

ObjectId newObjectId() {
  static ObjectId next = 1;
  return next++;
}

}  // namespace engine
