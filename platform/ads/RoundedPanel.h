#pragma once

#include "platform/canvas/Graphic.h"
#include "platform/canvas/Palette.h"

namespace engine {

/// A flat rounded rectangle with a dark outline over the object's rectangle:
/// the SDK's own panels and buttons, drawn without any content files.
class RoundedPanel : public Graphic {
 public:
  Color outlineColor = palette::kInk;
  float outlineWidth = 6;
  float cornerRadius = 40;

  void paint(Painter& painter) override;
};

}  // namespace engine
