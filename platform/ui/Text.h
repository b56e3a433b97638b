#pragma once

#include <string>

#include "platform/canvas/Graphic.h"

namespace engine {

/// A text label drawn inside the object's rectangle, wrapped to its width.
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  std::string text;
  /// Height of the font in canvas units.
  float fontSize = 60;
  Alignment alignment = Alignment::MiddleCenter;
  bool bold = false;

  void paint(Painter& painter) override;
  std::string check();
};

}  // namespace engine
