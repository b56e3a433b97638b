#pragma once

namespace engine {

/// The identity of a scene object or component: unique over the whole run and
/// never given out again, so it tells a live object from one that was freed,
/// even when a new one has since been allocated at the same address.
using ObjectId = unsigned long;

/// A fresh id (ids start at 1; 0 means none).
ObjectId newObjectId();

}  // namespace engine
