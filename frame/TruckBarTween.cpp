/*
 * Starts two tweens of equal length side by side for each half, so truck and bar arrive together.
 */
#include "frame/TruckBarTween.h"

#include "platform/tween/Tweens.h"

using engine::Ease;
using engine::Tweens;

void TruckBarTween::firstHalf(engine::Image* bar, engine::GameObject* truck, std::function<void()> done) {
  // Only the first half sets a starting fill; the second continues from wherever the bar stands.
  if (bar) bar->setFillAmount(0);
  half(bar, truck, {74, 25, 0}, 0.5f, std::move(done));
}

void TruckBarTween::secondHalf(engine::Image* bar, engine::GameObject* truck, std::function<void()> done) {
  half(bar, truck, {505, 25, 0}, 1, std::move(done));
}

void TruckBarTween::half(engine::Image* bar, engine::GameObject* truck, engine::Vec3 truckTo, float fillTo,
                         std::function<void()> done) {
  if (truck) Tweens::localMove(truck->transform(), truckTo, kHalfSeconds).setEase(Ease::Linear);
  // The callback hangs on the fill tween, so a caller that relies on done must pass a bar; the
  // truck is optional.
  if (bar) Tweens::fill(*bar, fillTo, kHalfSeconds).setEase(Ease::Linear).onComplete(std::move(done));
}
