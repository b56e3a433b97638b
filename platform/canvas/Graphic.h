#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Painter;
struct Sprite;

/// A component that draws on its object's rectangle (images, text, particles).
/// The renderer paints graphics in canvas order; pointer input hits those
/// whose raycastTarget is set.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  virtual void paint(Painter& painter) = 0;
  /// What the renderer may skip a graphic on: the quad (corners bl, tl, tr, br in canvas units)
  /// that holds all it paints, and whether it fills that quad with its sprite (or its plain colour
  /// when there is none) tinted by `tint`.
  struct Extent {
    Vec2 corners[4];
    bool fills = false;
    Color tint;
    const Sprite* sprite = nullptr;
  };
  /// False (the default) for a graphic that may paint anywhere: such a one is always drawn.
  virtual bool extent(Painter& painter, Extent& out) const;
  /// True when a world point lies on the graphic: by default inside its rectangle.
  virtual bool hitTest(Vec2 world) const;
  /// Local to world as drawn: a turn about y shows as a card turning edge-on (x scaled
  /// by the cosine, mirrored past 90 degrees), a turn about x likewise squashes y.
  Affine paintMatrix() const;

  /// Feedback colour (a pressed or disabled button) multiplied in at draw time;
  /// it leaves `color` as the game set it.
  Color stateTint() const { return m_stateTint; }
  void setStateTint(Color tint) { m_stateTint = tint; }

 private:
  Color m_stateTint;
};

}  // namespace engine
