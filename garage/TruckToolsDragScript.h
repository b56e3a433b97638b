#pragma once

#include "garage/DraggableTool.h"
#include "platform/core/Assets.h"

/// The slimmer sibling of `GrageToolDrag` for things fitted onto a place: the
/// garage's spare parts and the dress-up pieces. The place (`IndicationObj`)
/// shows its outline at rest; while the thing is held it shows the real
/// picture, animates and arms its trigger, so a fitting contact can only
/// happen during a drag. Held things draw at order 20 on layer "Drag", below a
/// held `GrageToolDrag`. No loop sound is stopped on release.
class TruckToolsDragScript : public DraggableTool {
 public:
  engine::GameObject* IndicationObj = nullptr;
  engine::Sprite ShadowImage;  // the place at rest
  engine::Sprite ActualImage;  // the place while the thing is held

  static constexpr int kFrontOrder = 20;

  TruckToolsDragScript();

  engine::GameObject* placeShownWhileHeld() const override {
    return Indicate == Indicator::Yes ? IndicationObj : nullptr;
  }

 private:
  void pressed() override { armPlace(true); }
  void released() override { armPlace(false); }
  /// Only in the two scenes whose hint hands a fitted thing hides.
  bool hidesHintHands() const override;
  /// The place's picture, animator and trigger: armed while held.
  void armPlace(bool held);
};
