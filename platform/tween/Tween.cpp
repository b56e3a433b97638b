/*
 * Carries one tween from its delay to completion. advance() uses up the delay, captures the start
 * and end values once, and then works out the loop and the position within it from the total time
 * played, so values do not accumulate from frame to frame. finish() applies the last value and
 * runs the completion callback. The started, paused, complete and killed flags decide what each
 * call may still do, and a killed tween never comes back.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

RESCUE_ENUM(LoopType, "LoopType", {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}});

namespace {

// Starts at 1 because id 0 in a TweenHandle means no tween.
unsigned long g_nextId = 1;

/// The shortest signed turn from one angle to another, in -180..180.
float shortestTurn(float degrees) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350 becomes
  // -10 and -270 becomes 90.
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  return degrees;
}

/// Height of the jump arcs at progress p: jumps parabolas of height 1.
float jumpArc(float p, int jumps) {
  // Returning 0 at both ends lands the jump exactly on its end value, and progress outside 0..1
  // from an overshooting ease adds no arc. With 2 jumps, p = 0.25 gives phase 0.5 and height 1,
  // while p = 0.5 gives phase 1 and height 0, the landing between the arcs.
  if (p <= 0 || p >= 1) return 0;
  float phase = p * static_cast<float>(jumps);
  float f = phase - std::floor(phase);
  return 4 * f * (1 - f);
}

}  // namespace

// Leaves component null, so a transform's tweens end with its object and not through the component
// match.
TweenTarget::TweenTarget(RectTransform& transform) : key(&transform), object(&transform.gameObject()) {}
TweenTarget::TweenTarget(Component& component)
    : key(&component), object(&component.gameObject()), component(&component) {}
TweenTarget::TweenTarget(GameObject& object) : key(&object), object(&object) {}

Tween* TweenHandle::get() const {
  TweenSystem* system = TweenSystem::current();
  return system && id ? system->find(id) : nullptr;
}

// A negative duration becomes 0, and the current frame is held, so the first advance comes in a
// later frame.
Tween::Tween(TweenTarget target, Property property, TweenValues end, float duration)
    : m_target(target),
      m_property(std::move(property)),
      m_end(end),
      m_duration(std::max(0.0f, duration)),
      m_holdFrame(Time::frameCount()),
      m_id(g_nextId++) {}

Tween& Tween::setEase(Ease ease) {
  m_ease = ease;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  // Resets the time left as well, so calling this during the wait begins the wait anew.
  m_delay = m_delayLeft = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
  m_loops = loops < 0 ? -1 : std::max(1, loops);
  m_loopType = type;
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  m_relative = relative;
  return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
  m_ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
  m_autoKill = autoKill;
  return *this;
}

Tween& Tween::setStartValues(const TweenValues& start) {
  m_presetStart = start;
  return *this;
}

Tween& Tween::onStart(Callback callback) {
  m_onStart = std::move(callback);
  return *this;
}

Tween& Tween::onComplete(Callback callback) {
  m_onComplete = std::move(callback);
  return *this;
}

void Tween::pause() { m_paused = true; }
void Tween::play() { m_paused = false; }

// m_started stays set, so a tween that has already started keeps its captured start and end and
// does not run on-start again.
void Tween::restart() {
  if (m_killed) return;
  if (auto start = startValues()) m_property.set(*start);
  m_elapsed = 0;
  m_delayLeft = m_delay;
  m_complete = m_paused = false;
  m_holdFrame = Time::frameCount();
}

void Tween::kill(bool complete) {
  if (m_killed) return;
  if (complete && !m_complete) {
    // A tween killed during its delay has no end values yet; finish() needs them.
    if (!m_started) capture();
    finish();
  }
  m_killed = true;
}

std::optional<TweenValues> Tween::startValues() const { return m_started ? m_from : m_presetStart; }

void Tween::advance(float seconds) {
  if (!playing()) return;
  if (m_delayLeft > 0) {
    m_delayLeft -= seconds;
    if (m_delayLeft > 0) return;
    // Time beyond the delay goes to the first loop: with 0.25 s left and a step of 0.375 s, the
    // loop begins 0.125 s in.
    seconds = -m_delayLeft;
    m_delayLeft = 0;
  }
  if (!m_started) {
    capture();
    if (m_onStart) {
      Callback onStart = m_onStart;  // a copy: the callback may replace it
      onStart();
    }
    // The on-start callback may have paused or killed the tween.
    if (!playing()) return;
  }
  m_elapsed += seconds;
  // A zero duration with finite loops finishes here on its first step, since 0 >= 0.
  if (m_loops > 0 && m_elapsed >= static_cast<double>(m_duration) * m_loops) return finish();
  if (m_duration <= 0) return apply(0, 1);  // an endless zero-length tween sits at its end
  // With a duration of 2 and 4.5 s played, the loop is 2 and the position in it is 0.25.
  long loop = static_cast<long>(m_elapsed / m_duration);
  apply(loop, static_cast<float>((m_elapsed - loop * static_cast<double>(m_duration)) / m_duration));
}

// For an absolute turn from 350 to 10 degrees, the difference of -340 shortens to 20, so the start
// becomes -10 and the value runs from -10 to 10.
void Tween::capture() {
  m_from = m_presetStart ? *m_presetStart : m_property.get();
  for (int i = 0; i < m_property.channels; ++i) {
    m_to[i] = m_relative ? m_from[i] + m_end[i] : m_end[i];
    // Start from the equal angle nearest the end, so the turn is the short one
    // and the end value is exactly the one asked for.
    if (m_property.angular && !m_relative) m_from[i] = m_end[i] - shortestTurn(m_end[i] - m_from[i]);
  }
  m_started = true;
}

// Complete is set before the callback so that a restart made inside it can clear the flag; the
// last line then sees that and keeps the tween alive.
void Tween::finish() {
  m_complete = true;
  apply(lastLoop(), 1);
  if (m_onComplete) {
    Callback onComplete = m_onComplete;  // a copy: the callback may replace it
    onComplete();
  }
  if (m_autoKill && m_complete) m_killed = true;
}

// An endless tween gets here only through a kill with completion, and ends at the end of its
// current loop.
long Tween::lastLoop() const {
  if (m_loops > 0) return m_loops - 1;
  return m_duration > 0 ? static_cast<long>(m_elapsed / m_duration) : 0;
}

// Odd Yoyo loops run the same curve backward, so a Yoyo of 2 loops ends at its start value.
// Incremental adds the whole change once per finished loop: from 0 to 10, loop 2 ends at 10 + 10 *
// 2 = 30.
TweenValues Tween::valueAt(long loop, float t) const {
  bool backward = m_loopType == LoopType::Yoyo && loop % 2 == 1;
  float p = evaluateEase(m_ease, backward ? 1 - t : t);
  float shift = m_loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  TweenValues v = m_from;
  for (int i = 0; i < m_property.channels; ++i)
    v[i] = lerp(m_from[i], m_to[i], p) + (m_to[i] - m_from[i]) * shift;
  if (m_property.jumps > 0) v[1] += m_property.jumpPower * jumpArc(p, m_property.jumps);
  return v;
}

void Tween::apply(long loop, float t) { m_property.set(valueAt(loop, t)); }

}  // namespace engine
