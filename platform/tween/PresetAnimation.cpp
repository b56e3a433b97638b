/*
 * Turns preset settings stored with the scene into tweens and replays them on demand. Starting,
 * restarting or playing a preset without a live tween goes through build(), which lets makeTween()
 * choose the factory for the animation type and then applies the timing settings to the result.
 * The preset keeps only a handle, so a tween killed elsewhere reads as null and the next restart
 * or play builds another. The start value recorded at the first start is shared with the tween's
 * callback and handed to each later build. The static functions at the end apply the same instance
 * calls to the presets of an object or a scene.
 */
#include "platform/tween/PresetAnimation.h"

#include <vector>

#include "platform/canvas/Graphic.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace engine {

// The numbers equal the positions of the enumerators in Type, from Move = 0 to Jump = 9, so a type
// inserted in the middle of the enum would shift those after it.
RESCUE_ENUM(PresetAnimation::Type, "PresetAnimationType",
            {{"Move", 0},
             {"LocalMove", 1},
             {"AnchoredMove", 2},
             {"Rotate", 3},
             {"LocalRotate", 4},
             {"Scale", 5},
             {"Fade", 6},
             {"Color", 7},
             {"Fill", 8},
             {"Jump", 9}});

RESCUE_CLASS(PresetAnimation) {
  RESCUE_FIELD(id);
  RESCUE_FIELD(animationType);
  RESCUE_FIELD(endValue);
  RESCUE_FIELD(endFloat);
  RESCUE_FIELD(endColor);
  RESCUE_FIELD(duration);
  RESCUE_FIELD(delay);
  RESCUE_FIELD(ease);
  RESCUE_FIELD(loops);
  RESCUE_FIELD(loopType);
  RESCUE_FIELD(relative);
  RESCUE_FIELD(autoPlay);
  RESCUE_FIELD(ignoreTimeScale);
  RESCUE_FIELD(jumpPower);
  RESCUE_FIELD(jumps);
  RESCUE_METHOD(restart);
  RESCUE_METHOD(pause);
  RESCUE_METHOD(play);
  c.property("playing", &PresetAnimation::isPlaying);
  c.validate(&PresetAnimation::check);
}

namespace {

/// The object's first component with a registered float field "fillAmount".
Component* fillTarget(GameObject& object) {
  // The property is built only as a test that the field exists and is a float; Tweens::fill builds
  // its own later.
  Tween::Property unused;
  for (auto& c : object.components())
    if (!c->destroyPending() && Tweens::fieldProperty(*c, "fillAmount", unused)) return c.get();
  return nullptr;
}

// Gathers the matches first and visits them after the scene walk has ended, so whatever a visit
// changes cannot disturb the walk.
template <class Visit>
void forEachPreset(Scene& scene, const std::string& id, Visit visit) {
  std::vector<PresetAnimation*> found;
  scene.forEachObject([&](GameObject& o) {
    for (PresetAnimation* p : o.getComponents<PresetAnimation>())
      if (p->id == id) found.push_back(p);
  });
  for (PresetAnimation* p : found) visit(*p);
}

// A null id matches every preset of the object; pauseAll relies on this.
template <class Visit>
void forEachPreset(GameObject& object, const std::string* id, Visit visit) {
  for (PresetAnimation* p : object.getComponents<PresetAnimation>())
    if (!id || p->id == *id) visit(*p);
}

}  // namespace

// A tween that code has already made by an earlier play or restart is kept, even when it is paused
// or complete.
void PresetAnimation::start() {
  if (autoPlay && !tween()) build();
}

// The tween belongs to the transform, graphic or image, not to this component, so removing the
// preset alone would leave it running. The kill is without completion: the value stays where it
// is.
void PresetAnimation::onDestroy() {
  if (Tween* t = tween()) t->kill();
}

void PresetAnimation::restart() {
  // A newly built tween is restarted too: if a start value was recorded earlier, this puts the
  // object back there at once instead of after the delay.
  if (Tween* t = tween() ? tween() : build()) t->restart();
}

void PresetAnimation::pause() {
  if (Tween* t = tween()) t->pause();
}

// A completed tween is still found here, and play() only clears its pause flag, so replaying a
// finished preset takes restart().
void PresetAnimation::play() {
  if (Tween* t = tween())
    t->play();
  else
    build();
}

bool PresetAnimation::isPlaying() const {
  Tween* t = tween();
  return t && t->playing();
}

// Returns null, with no tween made, when the object lacks the graphic or fill component the type
// needs.
Tween* PresetAnimation::makeTween() {
  RectTransform& t = transform();
  switch (animationType) {
    case Type::Move:
      return &Tweens::move(t, endValue, duration);
    case Type::LocalMove:
      return &Tweens::localMove(t, endValue, duration);
    case Type::AnchoredMove:
      return &Tweens::anchoredMove(t, endValue.xy(), duration);
    case Type::Rotate:
      return &Tweens::rotate(t, endValue, duration);
    case Type::LocalRotate:
      return &Tweens::localRotate(t, endValue, duration);
    case Type::Scale:
      return &Tweens::scale(t, endValue, duration);
    case Type::Jump:
      return &Tweens::localJump(t, endValue, jumpPower, jumps, duration);
    case Type::Fade:
    case Type::Color: {
      auto* graphic = gameObject().getComponent<Graphic>();
      if (!graphic) return nullptr;
      return animationType == Type::Fade ? &Tweens::fade(*graphic, endFloat, duration)
                                         : &Tweens::color(*graphic, endColor, duration);
    }
    case Type::Fill: {
      Component* image = fillTarget(gameObject());
      return image ? &Tweens::fill(*image, endFloat, duration) : nullptr;
    }
  }
  return nullptr;
}

Tween* PresetAnimation::build() {
  Tween* t = makeTween();
  if (!t) {
    Log::write("tween", "preset \"" + id + "\" on " + gameObject().path() +
                            (animationType == Type::Fill ? ": no image with a fill amount" : ": no graphic"));
    return nullptr;
  }
  t->setEase(ease).setDelay(delay).setLoops(loops, loopType).setRelative(relative);
  // With auto-kill off, a completed tween stays reachable through m_tween for the next restart.
  t->setIgnoreTimeScale(ignoreTimeScale).setAutoKill(false);
  // Without this, a tween rebuilt after a kill would take whatever value the killed one left
  // behind as its start.
  if (*m_start) t->setStartValues(**m_start);
  // Captures the shared start value and a handle instead of this, so the callback does not depend
  // on the preset's lifetime. It runs after the tween has captured its start, so startValues() has
  // a value by then.
  t->onStart([start = m_start, handle = t->handle()] {
    if (Tween* self = handle.get()) *start = self->startValues();
  });
  m_tween = t->handle();
  return t;
}

// Reports the first failing rule only. A loops value of 0 passes, and Tween::setLoops counts it as
// 1.
std::string PresetAnimation::check() {
  if (duration < 0) return "duration must not be negative";
  if (delay < 0) return "delay must not be negative";
  if (loops < -1) return "loops must be -1 (endless) or a count";
  if (animationType == Type::Jump && jumps < 1) return "jumps must be at least 1";
  return "";
}

void PresetAnimation::restartById(GameObject& object, const std::string& id) {
  forEachPreset(object, &id, [](PresetAnimation& p) { p.restart(); });
}

void PresetAnimation::pauseById(GameObject& object, const std::string& id) {
  forEachPreset(object, &id, [](PresetAnimation& p) { p.pause(); });
}

void PresetAnimation::playById(GameObject& object, const std::string& id) {
  forEachPreset(object, &id, [](PresetAnimation& p) { p.play(); });
}

void PresetAnimation::pauseAll(GameObject& object) {
  forEachPreset(object, nullptr, [](PresetAnimation& p) { p.pause(); });
}

void PresetAnimation::restartById(Scene& scene, const std::string& id) {
  forEachPreset(scene, id, [](PresetAnimation& p) { p.restart(); });
}

void PresetAnimation::pauseById(Scene& scene, const std::string& id) {
  forEachPreset(scene, id, [](PresetAnimation& p) { p.pause(); });
}

void PresetAnimation::playById(Scene& scene, const std::string& id) {
  forEachPreset(scene, id, [](PresetAnimation& p) { p.play(); });
}

}  // namespace engine
