#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class Component;
class Graphic;
class RectTransform;

/// Makes tweens in the running engine's TweenSystem. Each tween goes from the
/// value its target has when the tween starts (after any delay) to `to`, and
/// returns the tween for its settings:
///
///   Tweens::localMove(truck, {505, 25, 0}, 4).setEase(Ease::Linear).onComplete([this] { next(); });
///   Tweens::scale(tool, {1.3f, 1.3f, 0}, 1).setDelay(2).setLoops(-1, LoopType::Yoyo);
///   Tweens::value(bar, [&] { return bar.fillAmount; }, [&](float f) { bar.fillAmount = f; }, 1, 5)
///       .setIgnoreTimeScale();
///
/// Rotations are Euler angles in degrees, reached the shortest way round.
class Tweens {
 public:
  Tweens() = delete;

  /// Position inside the parent.
  static Tween& localMove(RectTransform& transform, Vec3 to, float duration);
  /// Position in world (root canvas) space.
  static Tween& move(RectTransform& transform, Vec3 to, float duration);
  /// Anchored position of the rectangle.
  static Tween& anchoredMove(RectTransform& transform, Vec2 to, float duration);
  /// World rotation (z about the screen; x and y as local angles).
  static Tween& rotate(RectTransform& transform, Vec3 euler, float duration);
  static Tween& localRotate(RectTransform& transform, Vec3 euler, float duration);
  /// Local scale.
  static Tween& scale(RectTransform& transform, Vec3 to, float duration);
  /// Colour of a graphic (an image, a label), alpha included.
  static Tween& color(Graphic& graphic, Color to, float duration);
  /// Alpha of a graphic's colour.
  static Tween& fade(Graphic& graphic, float alpha, float duration);
  /// The registered float field "fillAmount" of a component (an image).
  static Tween& fill(Component& image, float to, float duration);
  /// Any float, read and written by the two functions; it dies with target.
  static Tween& value(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                      float to, float duration);
  /// Jumps of height power along the way to a local, world or anchored position.
  static Tween& localJump(RectTransform& transform, Vec3 to, float power, int jumps, float duration);
  static Tween& jump(RectTransform& transform, Vec3 to, float power, int jumps, float duration);
  static Tween& anchoredJump(RectTransform& transform, Vec2 to, float power, int jumps, float duration);

  /// Kills every tween of target; with complete they first jump to their end
  /// and run on-complete. Returns how many were killed.
  static int kill(const TweenTarget& target, bool complete = false);
  static bool isTweening(const TweenTarget& target);

  /// A float field of a component by its registered name, or false when the
  /// component's class has no such field.
  static bool fieldProperty(Component& component, std::string_view field, Tween::Property& out);
};

}  // namespace engine
