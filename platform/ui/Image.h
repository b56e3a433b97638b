#pragma once

#include <vector>

#include "platform/canvas/Graphic.h"
#include "platform/canvas/Painter.h"
#include "platform/core/Assets.h"

namespace engine {

/// A sprite (or a plain colour without one) drawn over the object's rectangle,
/// optionally filled only in part: across, upwards or around the centre.
class Image : public Graphic {
 public:
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
  /// Fill origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
  /// Radial360 Bottom 0 / Right 1 / Top 2 / Left 3.
  Sprite sprite;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// 0..1; 1 draws the whole sprite.
  float fillAmount() const { return m_fillAmount; }
  /// Keeps the amount within 0..1.
  void setFillAmount(float amount);
  /// Alpha of the colour.
  float alpha() const { return color.a; }

  void paint(Painter& painter) override;
  bool extent(Painter& painter, Extent& out) const override;
  /// The triangles of the filled part of a rectangle (world space), with
  /// uvs across the whole rectangle; empty for an amount of 0.
  static std::vector<PaintVertex> fillGeometry(Rect local, const Affine& toWorld, FillMethod method,
                                               int origin, bool clockwise, float amount, Color color);
  std::string check();

 private:
  friend struct ImageFields;
  Rect drawnRect(Painter& painter) const;
  float m_fillAmount = 1;
};

}  // namespace engine
