#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Painter;

/// A component that draws on its object's rectangle (images, text, particles).
/// The renderer paints graphics in canvas order; pointer input hits those
/// whose raycastTarget is set.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  virtual void paint(Painter& painter) = 0;
};

}  // namespace engine
