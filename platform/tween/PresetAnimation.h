#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace engine {

class Scene;

/// A tween set up with the scene on this object and reached by its id
/// ("FadeIn", "TireForward1"). With autoPlay it plays from scene start; code
/// restarts, pauses and plays presets by id, and a missing id does nothing.
///
/// The start value is the target's value when the preset first starts (after
/// its delay); a restart puts the object back there at once and plays from the
/// beginning, after the delay. A completed preset stays, so it can be
/// restarted; one whose tween was killed (say, by killing all tweens of its
/// transform) is built anew on restart, from the same start value.
class PresetAnimation : public Behaviour {
 public:
  /// What is tweened: world, local or anchored position, world or local
  /// rotation, local scale, the graphic's alpha or colour, the fill amount of
  /// an image (its registered field "fillAmount"), or a jump to a local position.
  enum class Type { Move, LocalMove, AnchoredMove, Rotate, LocalRotate, Scale, Fade, Color, Fill, Jump };

  std::string id;
  Type animationType = Type::LocalMove;
  /// Positions, Euler angles in degrees, scale (anchored moves use x and y).
  Vec3 endValue;
  /// Fade: the alpha; Fill: the fill amount.
  float endFloat = 1;
  engine::Color endColor;
  float duration = 1;
  float delay = 0;
  Ease ease = kDefaultEase;
  /// -1: endless.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  /// The end value is an offset from the start value.
  bool relative = false;
  bool autoPlay = true;
  bool ignoreTimeScale = false;
  /// Jump: height of each arc and their number.
  float jumpPower = 100;
  int jumps = 1;

  void restart();
  void pause();
  /// Resumes a paused preset, or starts one that has not played yet.
  void play();
  bool isPlaying() const;

  /// The presets of one object (not its children).
  static void restartById(GameObject& object, const std::string& id);
  static void pauseById(GameObject& object, const std::string& id);
  static void playById(GameObject& object, const std::string& id);
  static void pauseAll(GameObject& object);
  /// The presets of every object of the scene, shown or hidden.
  static void restartById(Scene& scene, const std::string& id);
  static void pauseById(Scene& scene, const std::string& id);
  static void playById(Scene& scene, const std::string& id);

  void start() override;
  void onDestroy() override;
  /// The loader's check of the settings: "" or what is wrong.
  std::string check();

 private:
  Tween* build();
  Tween* makeTween();
  Tween* tween() const { return m_tween.get(); }

  TweenHandle m_tween;
  /// Shared with the tween's on-start step, which records the start value.
  std::shared_ptr<std::optional<TweenValues>> m_start = std::make_shared<std::optional<TweenValues>>();
};

}  // namespace engine
