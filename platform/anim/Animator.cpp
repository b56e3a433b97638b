/*
 * Turns clip data into poses and method calls on an object tree. Each advance loads the clips if
 * needed, starts the default clip when none was started, and walks the play head to the end of the
 * frame's time, split at loop ends. On the way every due event gets the pose of its own time
 * before its method runs; the final pose is written last. Since those methods can call back into
 * the animator, a generation counter tells the walk that its clip was replaced. The validation
 * check shares the loader and reports problems as text.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

RESCUE_CLASS(Animator) {
  RESCUE_FIELD(clips);
  RESCUE_FIELD(defaultClip);
  RESCUE_FIELD(speed);
  c.method("play", &Animator::playDefault);
  c.property("clip", &Animator::currentClip);
  RESCUE_PROPERTY(normalizedTime);
  c.validate(&Animator::check);
}

namespace {

// A clip far shorter than a frame still fires its events once per pass, up to this many passes a frame.
constexpr int kMaxPassesPerAdvance = 64;

using Property = AnimationClip::Property;

/// The first component of the object whose class declares a sprite field.
std::pair<Component*, const FieldInfo*> spriteHolder(GameObject& object) {
  // Components about to be destroyed and list fields are passed over, so the caller can write a
  // single sprite at index 0.
  for (auto& c : object.components()) {
    const ClassInfo* info = c->classInfo();
    const FieldInfo* f = info ? info->field("sprite") : nullptr;
    if (f && f->kind == FieldKind::Sprite && !f->list && !c->destroyPending()) return {c.get(), f};
  }
  return {nullptr, nullptr};
}

bool needsGraphic(Property p) { return p == Property::Color || p == Property::Alpha; }

/// Behaviours of the object whose class offers the method.
std::vector<Behaviour*> eventTargets(GameObject& object, const std::string& method, bool enabledOnly) {
  // Pointers are collected before any call is made, so a called method that changes the component
  // list does not disturb this loop.
  std::vector<Behaviour*> out;
  for (auto& c : object.components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    const ClassInfo* info = b ? b->classInfo() : nullptr;
    if (!info || !info->method(method) || b->destroyPending() || (enabledOnly && !b->enabled())) continue;
    out.push_back(b);
  }
  return out;
}

}  // namespace

// Replaces all clips with those parsed from the data. Null data is valid and gives no clips. The
// first bad clip ends the loop with its error; clips parsed before it stay in the list, but
// m_broken keeps ready() false.
std::string Animator::loadClips() {
  m_clips.clear();
  // Set before parsing, so that failed data is not parsed and logged again on each frame.
  m_loaded = true;
  m_broken = false;
  if (!clips.is_null() && !clips.is_object()) {
    m_broken = true;
    return "clips must be an object of clips by name";
  }
  std::string error;
  for (auto& [name, data] : clips.items()) {
    auto clip = AnimationClip::parse(name, data, error);
    if (!clip) {
      m_broken = true;
      return error;
    }
    m_clips.push_back(std::move(*clip));
  }
  return "";
}

// The gate for playing and advancing: loads on first use, and is false for broken data as well as
// for an empty clip set.
bool Animator::ready() {
  if (!m_loaded) {
    std::string error = loadClips();
    if (!error.empty()) Log::error("anim", gameObject().path() + ": Animator: " + error);
  }
  return !m_broken && !m_clips.empty();
}

void Animator::play(const std::string& clip) {
  if (!ready()) return;
  auto it =
      std::find_if(m_clips.begin(), m_clips.end(), [&](const AnimationClip& c) { return c.name() == clip; });
  if (it == m_clips.end()) {
    Log::error("anim", gameObject().path() + ": Animator has no clip '" + clip + "'");
    return;
  }
  start(static_cast<int>(it - m_clips.begin()));
}

// With no default named, a lone clip is the obvious choice; among several none is picked and the
// state stays as it was.
void Animator::playDefault() {
  if (!ready()) return;
  if (defaultClip.empty()) {
    if (m_clips.size() == 1) start(0);
    return;
  }
  play(defaultClip);
}

// Rewinds everything that belongs to a playback. The generation rises even when the same clip
// restarts, since an advance in progress must then stop too.
void Animator::start(int clip) {
  m_current = clip;
  m_time = 0;
  m_passes = 0;
  m_nextEvent = 0;
  m_finished = false;
  ++m_generation;
}

std::string Animator::currentClip() const { return m_current < 0 ? "" : m_clips[m_current].name(); }

// For example, two finished passes of a 2 second clip plus 0.5 seconds give 2.25. A zero-length
// clip cannot be divided by, so it reports 0 or 1 from the finished flag.
float Animator::normalizedTime() const {
  if (m_current < 0) return 0;
  float length = m_clips[m_current].length();
  if (length <= 0) return m_finished ? 1.0f : 0.0f;
  return static_cast<float>(m_passes) + m_time / length;
}

// Asked after each event: false once the called code has started a clip, disabled the animator or
// its object, or set the speed to 0.
bool Animator::running(unsigned generation) const {
  return generation == m_generation && isActiveAndEnabled() && speed > 0;
}

// Each loop turn covers the time up to the clip's end or the frame's end, whichever is nearer.
// With a looping 1 second clip at 0.9 and 0.25 to go, the first turn ends at 1 and leaves 0.15,
// which the second turn plays from 0. Events are fired before the time is stored, because
// fireEvents moves m_time itself.
void Animator::advance(float deltaTime) {
  if (!ready()) return;
  if (m_current < 0) playDefault();
  if (m_current < 0 || m_finished) return;
  float remaining = deltaTime * speed;
  if (!(remaining > 0)) return;  // speed 0 (or a frozen clock): the pose and events wait
  unsigned generation = m_generation;
  // Time still left after the last allowed pass is dropped.
  for (int pass = 0; pass < kMaxPassesPerAdvance; ++pass) {
    const AnimationClip& clip = m_clips[m_current];
    float target = m_time + remaining;
    // Landing exactly on the end counts as reaching it, so events at the clip's length fire before
    // the wrap.
    bool atEnd = target >= clip.length();
    float end = atEnd ? clip.length() : target;
    remaining = target - end;
    if (!fireEvents(clip, end, generation)) return;  // an event froze, stopped or switched the animation
    m_time = end;
    if (!atEnd) break;
    // A zero-length clip finishes even if it loops, as its passes would use up no time.
    if (!clip.loop() || clip.length() <= 0) {
      m_finished = true;
      break;
    }
    m_time = 0;
    m_nextEvent = 0;
    ++m_passes;
    // With no time left the next pass waits for the next advance, and so do its events at time 0.
    if (remaining <= 0) break;
  }
  applyPose();
}

// Fires the events up to and including upTo and returns false if the playback was interrupted.
// m_time then stays at the event's time, or at 0 if a clip was started, and the caller must not
// touch it.
bool Animator::fireEvents(const AnimationClip& clip, float upTo, unsigned generation) {
  const auto& events = clip.events();
  while (m_nextEvent < events.size() && events[m_nextEvent].time <= upTo) {
    // The index moves on before the call, so an event that freezes the animation is not fired
    // again on resuming, and a restart inside the call keeps its index of 0.
    const AnimationClip::Event& event = events[m_nextEvent++];
    // The event's code sees the pose of its own moment, and what it changes stands.
    m_time = event.time;
    applyPose();
    sendEvent(event);
    if (!running(generation)) return false;
  }
  return true;
}

void Animator::sendEvent(const AnimationClip::Event& event) {
  std::vector<Behaviour*> targets = eventTargets(gameObject(), event.method, true);
  if (targets.empty())
    reportOnce("event " + event.method, gameObject().path() + ": animation event '" + event.method +
                                            "': no enabled behaviour here has that method");
  // An earlier target's method may have marked a later one for destruction, so this is tested
  // again just before each call.
  for (Behaviour* b : targets)
    if (!b->destroyPending()) ClassRegistry::get().callMethod(*b, event.method, event.arg);
}

void Animator::applyPose() {
  if (m_current < 0) return;
  // Tracks are written in list order, so where two set the same property of an object the later
  // one wins.
  for (const AnimationClip::Track& track : m_clips[m_current].tracks()) applyTrack(track);
}

void Animator::applyTrack(const AnimationClip::Track& track) {
  // The path is looked up on every write, so objects that are added or replaced while a clip plays
  // are picked up.
  GameObject* target = gameObject().find(track.path);
  if (!target) {
    reportOnce("path " + track.path,
               gameObject().path() + ": animated object '" + track.path + "' is missing");
    return;
  }
  AnimationClip::Sample s = track.sample(m_time);
  const auto& v = s.value;
  RectTransform& rt = target->transform();
  switch (track.property) {
    case Property::LocalPosition: {
      Vec3 p = rt.localPosition();
      // A track with two numbers leaves the depth to whoever else sets it.
      rt.setLocalPosition({v[0], v[1], track.size == 3 ? v[2] : p.z});
      break;
    }
    case Property::AnchoredPosition:
      rt.setAnchoredPosition({v[0], v[1]});
      break;
    case Property::RotationZ: {
      Vec3 e = rt.localEulerAngles();
      rt.setLocalEulerAngles({e.x, e.y, v[0]});
      break;
    }
    case Property::LocalScale: {
      Vec3 scale = rt.localScale();
      rt.setLocalScale({v[0], v[1], track.size == 3 ? v[2] : scale.z});
      break;
    }
    case Property::Color:
    case Property::Alpha: {
      auto* graphic = target->getComponent<Graphic>();
      if (!graphic) {
        reportOnce("graphic " + track.path, target->path() + ": animated colour needs a graphic");
      } else if (track.property == Property::Alpha) {
        graphic->color.a = v[0];
      } else {
        // A three-number colour keeps the current alpha, so a separate alpha track can drive it.
        graphic->color = {v[0], v[1], v[2], track.size == 4 ? v[3] : graphic->color.a};
      }
      break;
    }
    case Property::Active:
      // The flag is stored as 0 or 1, and the midpoint separates the two.
      target->setActive(v[0] > 0.5f);
      break;
    case Property::Sprite: {
      auto [holder, field] = spriteHolder(*target);
      if (holder)
        field->set(holder, 0, FieldValue{*s.sprite});
      else
        reportOnce("sprite " + track.path,
                   target->path() + ": animated sprite needs a component with a sprite");
      break;
    }
  }
}

void Animator::reportOnce(const std::string& key, const std::string& message) {
  // insert reports whether the key is new, so a fault met on every frame is logged once per
  // animator.
  if (m_reported.insert(key).second) Log::error("anim", message);
}

// Reloads the clips, then tests what playback will need: a usable speed, a clear starting clip,
// and a target for every track and event. Returns at the first fault.
std::string Animator::check() {
  std::string error = loadClips();
  if (!error.empty()) return error;
  if (!std::isfinite(speed) || speed < 0) return "speed must be 0 or more";
  auto named = [&](const std::string& n) {
    return std::any_of(m_clips.begin(), m_clips.end(), [&](const AnimationClip& c) { return c.name() == n; });
  };
  if (!defaultClip.empty() && !named(defaultClip))
    return "defaultClip '" + defaultClip + "' is not one of the clips";
  if (defaultClip.empty() && m_clips.size() > 1) return "defaultClip must name the clip to start with";
  for (const AnimationClip& clip : m_clips) {
    const auto& tracks = clip.tracks();
    // The index goes into the message because tracks have no name of their own.
    for (size_t i = 0; i < tracks.size(); ++i) {
      std::string where = "clip '" + clip.name() + "': tracks[" + std::to_string(i) + "]: ";
      GameObject* target = gameObject().find(tracks[i].path);
      if (!target) return where + "no object '" + tracks[i].path + "' below '" + gameObject().name + "'";
      if (needsGraphic(tracks[i].property) && !target->getComponent<Graphic>())
        return where + "'" + target->name + "' has no graphic for " +
               AnimationClip::propertyName(tracks[i].property);
      if (tracks[i].property == Property::Sprite && !spriteHolder(*target).first)
        return where + "'" + target->name + "' has no component with a sprite";
    }
    // Disabled behaviours count here, as they may be enabled by the time the event fires;
    // sendEvent wants enabled ones.
    for (const AnimationClip::Event& event : clip.events())
      if (eventTargets(gameObject(), event.method, false).empty())
        return "clip '" + clip.name() + "': event '" + event.method + "': no behaviour on '" +
               gameObject().name + "' has that method";
  }
  return "";
}

void Animator::onEnable() {
  m_system = AnimationSystem::current();
  if (m_system) m_system->add(this);
}

void Animator::onDisable() {
  // Leaves the system it joined, which need not be the current one any more.
  if (m_system) m_system->remove(this);
  m_system = nullptr;
}

}  // namespace engine
