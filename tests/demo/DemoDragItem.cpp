/*
 * Scales the item up to 1.15 on press, moves it by the delta of each drag event and eases it back
 * to full size on release.
 */
#include "tests/demo/DemoDragItem.h"

#include "platform/canvas/Canvas.h"
#include "platform/core/ClassRegistry.h"
#include "platform/tween/Tweens.h"

using namespace engine;

RESCUE_CLASS(DemoDragItem) {}

void DemoDragItem::onPointerDown(const PointerEvent&) {
  // Ends a release tween that may still be running, so two tweens don't drive the scale at once.
  Tweens::kill(transform());
  Tweens::scale(transform(), {1.15f, 1.15f, 1}, 0.1f);
}

void DemoDragItem::onDrag(const PointerEvent& event) {
  // At a scale factor of 2, a 10-pixel drag moves the item 5 units; without a canvas, pixels count
  // as units.
  Canvas* canvas = Canvas::of(gameObject());
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // Screen pixels are y down; canvas units are y up.
  Vec2 delta{event.delta.x / scale, -event.delta.y / scale};
  transform().setAnchoredPosition(transform().anchoredPosition() + delta);
}

void DemoDragItem::onPointerUp(const PointerEvent&) {
  Tweens::scale(transform(), {1, 1, 1}, 0.25f).setEase(Ease::OutBack);
}
