/*
 * Builds tweens for common targets. Each factory wraps a getter and a setter into a Property of up
 * to four float channels, packs the end value the same way, and passes both to make(), which hands
 * the tween to the current TweenSystem. The returned reference is still open to further setters,
 * because a new tween does not advance in the frame that made it. The target passed along decides
 * which kill calls and which destruction end the tween.
 */
#include "platform/tween/Tweens.h"

#include <string>

#include "platform/canvas/Graphic.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

namespace {

// The factories and kill() cannot work without a current system, so they assert one; isTweening()
// simply answers false.
TweenSystem& system() {
  TweenSystem* s = TweenSystem::current();
  RESCUE_ASSERT(s, "tweens need a running engine");
  return *s;
}

// Ownership passes to the system here; callers get only a reference.
Tween& make(TweenTarget target, Tween::Property property, TweenValues end, float duration) {
  return system().add(std::make_unique<Tween>(target, std::move(property), end, duration));
}

// The fourth channel is filler: three-channel properties never animate it or pass it to their
// setter.
TweenValues values(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 vec3(const TweenValues& v) { return {v[0], v[1], v[2]}; }

Tween::Property vec3Property(std::function<Vec3()> get, std::function<void(Vec3)> set) {
  return {[get = std::move(get)] { return values(get()); },
          [set = std::move(set)](const TweenValues& v) { set(vec3(v)); }, 3};
}

// The lambdas refer to the transform itself, so the tween must not outlive it. Keying the tween to
// the transform ties it to the object, whose destruction kills it.
Tween::Property localPosition(RectTransform& t) {
  return vec3Property([&t] { return t.localPosition(); }, [&t](Vec3 p) { t.setLocalPosition(p); });
}

Tween::Property worldPosition(RectTransform& t) {
  return vec3Property([&t] { return t.position(); }, [&t](Vec3 p) { t.setPosition(p); });
}

// Only two channels, so z is neither read nor written.
Tween::Property anchoredPosition(RectTransform& t) {
  return {[&t] {
            return TweenValues{t.anchoredPosition().x, t.anchoredPosition().y, 0, 0};
          },
          [&t](const TweenValues& v) {
            t.setAnchoredPosition({v[0], v[1]});
          },
          2};
}

Tween::Property withJump(Tween::Property p, float power, int jumps) {
  p.jumpPower = power;
  // At least one jump, because Tween::valueAt leaves out the arc when jumps is 0.
  p.jumps = std::max(1, jumps);
  return p;
}

}  // namespace

Tween& Tweens::localMove(RectTransform& transform, Vec3 to, float duration) {
  return make(transform, localPosition(transform), values(to), duration);
}

Tween& Tweens::move(RectTransform& transform, Vec3 to, float duration) {
  return make(transform, worldPosition(transform), values(to), duration);
}

Tween& Tweens::anchoredMove(RectTransform& transform, Vec2 to, float duration) {
  return make(transform, anchoredPosition(transform), {to.x, to.y, 0, 0}, duration);
}

// Only z goes through rotation() and setRotation(); x and y use the local Euler angles.
Tween& Tweens::rotate(RectTransform& transform, Vec3 euler, float duration) {
  RectTransform* t = &transform;
  Tween::Property p = vec3Property(
      [t] {
        Vec3 e = t->localEulerAngles();
        return Vec3{e.x, e.y, t->rotation()};
      },
      [t](Vec3 e) {
        // Passes the current local z back unchanged, so this call alters x and y only; the next
        // one sets z.
        t->setLocalEulerAngles({e.x, e.y, t->localEulerAngles().z});
        t->setRotation(e.z);
      });
  // An absolute turn takes the short way: from 350 to 10 degrees it covers 20, not 340.
  p.angular = true;
  return make(transform, std::move(p), values(euler), duration);
}

Tween& Tweens::localRotate(RectTransform& transform, Vec3 euler, float duration) {
  RectTransform* t = &transform;
  Tween::Property p =
      vec3Property([t] { return t->localEulerAngles(); }, [t](Vec3 e) { t->setLocalEulerAngles(e); });
  p.angular = true;
  return make(transform, std::move(p), values(euler), duration);
}

Tween& Tweens::scale(RectTransform& transform, Vec3 to, float duration) {
  RectTransform* t = &transform;
  return make(transform, vec3Property([t] { return t->localScale(); }, [t](Vec3 s) { t->setLocalScale(s); }),
              values(to), duration);
}

// The tween is keyed to the graphic, not its transform, so killing the transform's tweens leaves
// it running. fade() uses the same key, and a kill on the graphic ends both kinds.
Tween& Tweens::color(Graphic& graphic, Color to, float duration) {
  Graphic* g = &graphic;
  Tween::Property p{[g] {
                      return TweenValues{g->color.r, g->color.g, g->color.b, g->color.a};
                    },
                    [g](const TweenValues& v) {
                      g->color = {v[0], v[1], v[2], v[3]};
                    },
                    4};
  return make(graphic, std::move(p), {to.r, to.g, to.b, to.a}, duration);
}

// Writes alpha alone, so r, g and b stay free for other code to change meanwhile. A color() tween
// running at the same time also writes alpha, and the one stepped later in the frame wins.
Tween& Tweens::fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return value(
      graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

// Accepts only a single, non-static float field that the component's class has registered. On
// false, out is left untouched, so callers can use this as a plain test.
bool Tweens::fieldProperty(Component& component, std::string_view field, Tween::Property& out) {
  const ClassInfo* info = component.classInfo();
  const FieldInfo* f = info ? info->field(field) : nullptr;
  if (!f || f->kind != FieldKind::Float || f->list || f->isStatic) return false;
  Component* c = &component;
  out = {[c, f] {
           FieldValue v = f->get(c, 0);
           // Reads as 0 if the stored value turns out not to be a float.
           auto* value = std::get_if<float>(&v);
           return TweenValues{value ? *value : 0, 0, 0, 0};
         },
         [c, f](const TweenValues& v) { f->set(c, 0, FieldValue(v[0])); }, 1};
  return true;
}

// A missing field is an assertion failure here, so a caller unsure of the component should test
// with fieldProperty first, as the preset code does.
Tween& Tweens::fill(Component& image, float to, float duration) {
  Tween::Property p;
  bool found = fieldProperty(image, "fillAmount", p);
  RESCUE_ASSERT(found, "fill needs a component with a registered float field fillAmount");
  return make(image, std::move(p), {to, 0, 0, 0}, duration);
}

// The general one-channel form: any getter and setter pair can be tweened, and the target serves
// only for kills, lookups and lifetime.
Tween& Tweens::value(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float to,
                     float duration) {
  Tween::Property p{[get = std::move(get)] {
                      return TweenValues{get(), 0, 0, 0};
                    },
                    [set = std::move(set)](const TweenValues& v) { set(v[0]); }, 1};
  return make(target, std::move(p), {to, 0, 0, 0}, duration);
}

// The arc is added to y on top of the straight path. With power 100 and one jump, y is 100 above
// the path at eased progress 0.5 and back on it at the end.
Tween& Tweens::localJump(RectTransform& transform, Vec3 to, float power, int jumps, float duration) {
  return make(transform, withJump(localPosition(transform), power, jumps), values(to), duration);
}

Tween& Tweens::jump(RectTransform& transform, Vec3 to, float power, int jumps, float duration) {
  return make(transform, withJump(worldPosition(transform), power, jumps), values(to), duration);
}

// The arc works with two channels as well, since it is added to channel 1, which is y here too.
Tween& Tweens::anchoredJump(RectTransform& transform, Vec2 to, float power, int jumps, float duration) {
  return make(transform, withJump(anchoredPosition(transform), power, jumps), {to.x, to.y, 0, 0}, duration);
}

int Tweens::kill(const TweenTarget& target, bool complete) { return system().kill(target, complete); }

// Can be asked without a running engine, unlike kill().
bool Tweens::isTweening(const TweenTarget& target) {
  TweenSystem* s = TweenSystem::current();
  return s && s->isTweening(target);
}

}  // namespace engine
