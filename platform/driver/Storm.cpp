/*
 * Plays random gestures until the planned frames are spent or the scene changes. play keeps
 * calling action, which draws a weighted gesture; gestures are built from down, glide, up and
 * idle, and these advance the game through frame. When time is up, frame throws StormOver, which
 * unwinds from any depth of a gesture back to play for the tidy-up. m_held mirrors which fingers
 * the input has down and where. Random choices go through below, so adding, dropping or reordering
 * a draw changes what a given seed plays.
 */
#include "platform/driver/Storm.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/DrawList.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Screen.h"
#include "platform/driver/SceneProbe.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"

namespace engine {

namespace {

/// The storm's time is up, or the scene it played over has gone.
struct StormOver {};

// Pixels around an avoided object that stay untouched, so that one sliding in under a finger is missed too.
constexpr float kAvoidMargin = 24;
// Objects a target names that the storm looks at, at most (a list may hold empty items between others).
constexpr int kMaxAvoidedObjects = 64;

// The mean of the four corners is the middle of the rectangle even when the object is turned.
Vec2 centreOf(const GameObject& object) {
  Vec2 corners[4];
  object.transform().worldCorners(corners);
  return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

}  // namespace

Storm::Storm(Engine& engine, const SceneProbe& probe, std::function<void()> step, std::uint32_t seed,
             std::vector<Target> avoid)
    : m_engine(engine),
      m_probe(probe),
      m_step(std::move(step)),
      m_seed(seed),
      m_avoid(std::move(avoid)),
      m_random(seed) {}

void Storm::play(double seconds, double frameTime) {
  // Ten seconds at 1/60 s a frame plan 600 frames. At least one is planned, and frameTime must be
  // above zero.
  m_framesLeft = std::max(1L, std::lround(seconds / frameTime));
  const long planned = m_framesLeft;
  m_scene = m_engine.scenes().activeSceneName();
  try {
    while (true) action();
  } catch (const StormOver&) {
  }
  // Taken before the closing step below, so that extra frame is not part of the total.
  m_counts.frames = planned - m_framesLeft;
  // up would not do here: it runs frame, which would throw again now that the storm is over.
  liftAll();
  // The storm may have ended in the middle of background, with the focus still away.
  if (!Application::focused()) Application::setFocused(true);
  m_step();  // the lifted fingers reach the game
}

std::string Storm::summary() const {
  const Counts& c = m_counts;
  std::string line = "storm seed " + std::to_string(m_seed) + ": " + std::to_string(c.frames) + " frames";
  // Compares with the scene active when the summary is asked for, so call it right after play.
  if (m_engine.scenes().activeSceneName() != m_scene) line += " (left " + m_scene + ")";
  line += ", " + std::to_string(c.taps) + " taps (" + std::to_string(c.doubleTaps) + " double), " +
          std::to_string(c.presses) + " presses, " + std::to_string(c.drags) + " drags (" +
          std::to_string(c.leftDown) + " left down), " + std::to_string(c.secondFingers) +
          " second fingers, " + std::to_string(c.backgrounds) + " backgrounds, " +
          std::to_string(c.onObjects) + " touches on objects, " + std::to_string(c.skipped) + " skipped";
  return line;
}

void Storm::action() {
  enum class Kind { Idle, Tap, DoubleTap, Press, Drag, SecondFinger, Background, Rest };
  struct Weight {
    Kind kind;
    std::uint32_t percent;
  };
  // The weights add up to 100, so a roll always finds its kind. A roll of 40 loses 10 for Idle and
  // 24 for Tap, and the remaining 6 is below 7: DoubleTap. Change one weight and another must make
  // up for it.
  static constexpr Weight kWeights[] = {{Kind::Idle, 10},      {Kind::Tap, 24},  {Kind::DoubleTap, 7},
                                        {Kind::Press, 9},      {Kind::Drag, 34}, {Kind::SecondFinger, 10},
                                        {Kind::Background, 4}, {Kind::Rest, 2}};
  std::uint32_t roll = below(100);
  Kind kind = Kind::Rest;
  for (const Weight& w : kWeights) {
    if (roll < w.percent) {
      kind = w.kind;
      break;
    }
    roll -= w.percent;
  }
  // A drag left down is let go by the next touch, unless that touch is a second finger.
  if (kind != Kind::Idle && kind != Kind::SecondFinger && kind != Kind::Background) up(0);
  switch (kind) {
    case Kind::Idle:
      return idle(below(40));
    case Kind::Tap:
      return tap(0);
    case Kind::DoubleTap:
      return doubleTap();
    case Kind::Press:
      return press();
    case Kind::Drag:
      return drag();
    case Kind::SecondFinger:
      return secondFinger();
    case Kind::Background:
      return background();
    case Kind::Rest:
      return idle(60 + below(120));
  }
}

void Storm::tap(int finger) {
  std::optional<Spot> spot = pressPoint(finger == 0 ? 55 : 70);
  // A skipped gesture still spends a frame, so play comes to its end even when avoided targets
  // cover the whole screen.
  if (!spot) return idle(1);
  ++m_counts.taps;
  down(finger, spot->at);
  frame();
  up(finger);
  idle(below(20));
}

void Storm::doubleTap() {
  std::optional<Spot> spot = pressPoint(70);
  if (!spot) return idle(1);
  ++m_counts.doubleTaps;
  // Both touches use the same point and each counts as a tap as well. With the frame that up runs,
  // 2 to 7 frames pass between lifting and touching again.
  for (int i = 0; i < 2; ++i) {
    ++m_counts.taps;
    down(0, spot->at);
    frame();
    up(0);
    idle(1 + below(6));
  }
}

void Storm::press() {
  std::optional<Spot> spot = pressPoint(65);
  if (!spot) return idle(1);
  ++m_counts.presses;
  down(0, spot->at);
  idle(8 + below(70));
  up(0);
}

void Storm::drag() {
  std::optional<Spot> from = pressPoint(90);
  if (!from) return idle(1);
  // The goal is worked out before the finger goes down, from the scene as it stands at the press.
  Vec2 to = carried(*from, dropPoint());
  ++m_counts.drags;
  down(0, from->at);
  frame();
  glide(0, to, 8 + below(50), true);
  // The glide may have gone through background, which leaves no finger to hold or lift.
  if (!m_held[0]) return;
  // Of a hundred drags that keep their finger, about 25 leave it down, 35 hold it for 20 to 119
  // frames and 40 let go after at most 7.
  std::uint32_t then = below(100);
  if (then < 25) {
    ++m_counts.leftDown;  // the next touch lets it go
    return idle(below(30));
  }
  // Often held still where it went for a while, as long as a hose needs on a fire.
  idle(then < 60 ? 20 + below(100) : below(8));
  up(0);
}

void Storm::secondFinger() {
  // A drag may have left finger 0 down, and action keeps it there for this gesture; otherwise one
  // is put down first.
  if (!m_held[0]) {
    std::optional<Spot> spot = pressPoint(75);
    if (!spot) return idle(1);
    down(0, spot->at);
    frame();
  }
  ++m_counts.secondFingers;
  if (chance(50)) {
    tap(1);
  } else if (std::optional<Spot> spot = pressPoint(70)) {
    down(1, spot->at);
    frame();
    glide(1, carried(*spot, dropPoint()), 5 + below(30), false);
    // Finger 0 moves only after finger 1 has arrived. Neither glide may lose focus, so both
    // fingers are still held afterwards.
    if (m_held[0] && chance(50)) glide(0, anyPoint(false).at, 5 + below(20), false);
  }
  // The fingers leave in either order.
  int first = static_cast<int>(below(2));
  // A finger that is already up, as finger 1 is after tap(1), is passed over without a frame.
  up(first);
  up(1 - first);
}

void Storm::background() {
  ++m_counts.backgrounds;
  Application::setFocused(false);  // the frame loop lifts every finger
  // Forgotten without a pointerUp, since the loss of focus lifts them; otherwise a later up would
  // lift them a second time.
  m_held[0].reset();
  m_held[1].reset();
  idle(2 + below(40));
  Application::setFocused(true);
  idle(below(10));
}

void Storm::idle(long frames) {
  for (long i = 0; i < frames; ++i) frame();
}

void Storm::down(int finger, Vec2 at) {
  // Needed besides the check in frame, which looks before its step: the step just run may have
  // switched the scene.
  if (m_engine.scenes().activeSceneName() != m_scene) throw StormOver{};  // no touch on the next scene
  m_engine.input().pointerDown(finger, at);
  m_held[finger] = at;
}

void Storm::up(int finger) {
  if (!m_held[finger]) return;
  Vec2 at = *m_held[finger];
  // Cleared before the frame, which may throw StormOver; liftAll must not lift this finger again.
  m_held[finger].reset();
  m_engine.input().pointerUp(finger, at);
  frame();
}

void Storm::liftAll() {
  for (int finger = 0; finger < 2; ++finger)
    if (m_held[finger]) {
      m_engine.input().pointerUp(finger, *m_held[finger]);
      m_held[finger].reset();
    }
}

void Storm::frame() {
  // Checked before the step, so a scene change made by a step ends the storm at the next frame or
  // touch. The count drops only after a step that returned.
  if (m_framesLeft <= 0 || m_engine.scenes().activeSceneName() != m_scene) throw StormOver{};
  m_step();
  --m_framesLeft;
}

void Storm::glide(int finger, Vec2 to, long frames, bool mayLoseFocus) {
  if (!m_held[finger]) return;
  const Vec2 from = *m_held[finger];
  // Draws from 0 to frames - 1 while k starts at 1, so a 0 means the focus stays after all, and
  // the last step is never cut off.
  long loseFocusAt =
      mayLoseFocus && chance(8) ? static_cast<long>(below(static_cast<std::uint32_t>(frames))) : -1;
  for (long k = 1; k <= frames; ++k) {
    if (k == loseFocusAt) return background();
    // Step 5 of 20 is a quarter of the way. carried may aim beyond the edge, so each point is
    // clamped: on a screen 1080 wide, x stops at 1079.
    Vec2 at = from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames));
    // A finger stays on the glass.
    at = {std::clamp(at.x, 0.0f, static_cast<float>(Screen::width() - 1)),
          std::clamp(at.y, 0.0f, static_cast<float>(Screen::height() - 1))};
    m_engine.input().pointerMove(finger, at);
    m_held[finger] = at;
    frame();
  }
}

std::optional<Storm::Spot> Storm::pressPoint(std::uint32_t onObjectPercent) {
  // Eight tries bound the search. Only the accepted point counts as a touch on an object.
  for (int attempt = 0; attempt < 8; ++attempt) {
    Spot spot = anyPoint(chance(onObjectPercent));
    if (avoided(spot.at)) continue;
    if (spot.object) ++m_counts.onObjects;
    return spot;
  }
  ++m_counts.skipped;
  return std::nullopt;
}

Storm::Spot Storm::anyPoint(bool onObject) {
  if (onObject) {
    std::vector<Spot> spots = objectsOnScreen(true);
    // With nothing touchable on screen, the choice falls through to a random pixel.
    if (!spots.empty()) return spots[below(static_cast<std::uint32_t>(spots.size()))];
  }
  auto pixel = [this](int size) {
    // The half aims at the middle of a pixel: a width of 1080 gives 0.5 to 1079.5.
    return static_cast<float>(below(static_cast<std::uint32_t>(std::max(1, size)))) + 0.5f;
  };
  return {{pixel(Screen::width()), pixel(Screen::height())}, nullptr};
}

Vec2 Storm::dropPoint() {
  // Of a hundred rolls, 55 pick a contact box, 17 anything drawn, 13 something touchable and 15 a
  // random pixel, which also stands in when the chosen list is empty.
  std::uint32_t roll = below(100);
  std::vector<Vec2> places;
  if (roll < 55) {
    places = contactBoxes(nullptr);
  } else if (roll < 85) {
    for (const Spot& spot : objectsOnScreen(roll >= 72)) places.push_back(spot.at);
  }
  if (places.empty()) return anyPoint(false).at;
  return places[below(static_cast<std::uint32_t>(places.size()))];
}

std::vector<Vec2> Storm::contactBoxes(const GameObject* within) const {
  std::vector<Vec2> out;
  for (BoxCollider* box : m_engine.scene().findComponents<BoxCollider>()) {
    if (!box->isActiveAndEnabled()) continue;
    bool inside = !within;
    // Climbs from the box's object through its parents, so a box anywhere below the given object
    // counts; without one, every enabled box does.
    for (const GameObject* o = &box->gameObject(); o && !inside; o = o->parent()) inside = o == within;
    Vec2 at = toScreen(box->worldBox().center);
    if (inside && onScreen(at)) out.push_back(at);
  }
  return out;
}

std::vector<Storm::Spot> Storm::objectsOnScreen(bool touchable) const {
  Canvas::layoutScreenCanvases();
  std::vector<DrawItem> items = DrawList::build(m_engine.scene());
  std::vector<Spot> out;
  for (const DrawItem& item : items) {
    Graphic* g = item.graphic;
    if (!g->isActiveAndEnabled() || (touchable && (!g->raycastTarget || !item.blocksRaycasts))) continue;
    Vec2 at = item.screenCanvas->canvasToScreen(centreOf(g->gameObject()));
    // The raycast runs over the full draw list, so an object whose centre is covered by another
    // one is left out.
    if (onScreen(at) && (!touchable || PointerInput::raycast(items, at) == &g->gameObject()))
      out.push_back({at, &g->gameObject()});
  }
  return out;
}

Vec2 Storm::carried(const Spot& from, Vec2 to) {
  // The object may have been destroyed since it was picked, because secondFinger runs a frame in
  // between. In 30 of a hundred cases the finger itself goes to the goal.
  if (!from.object || !m_engine.scene().isAlive(from.object) || chance(30)) return to;
  // A piece of the object that touches things (a hose's water, a person's body), else any piece.
  std::vector<Vec2> pieces = contactBoxes(from.object);
  if (pieces.empty() || chance(25)) {
    std::vector<const GameObject*> parts{from.object};
    // The list grows while it is walked, which gathers the object and its active descendants at
    // any depth; indexing stays valid when push_back moves the storage. The object itself is in
    // it, so there is always a piece to pick.
    for (size_t i = 0; i < parts.size(); ++i)
      for (auto& child : parts[i]->children())
        if (child->activeInHierarchy()) parts.push_back(child.get());
    pieces.clear();
    for (const GameObject* part : parts) pieces.push_back(toScreen(centreOf(*part)));
  }
  Vec2 piece = pieces[below(static_cast<std::uint32_t>(pieces.size()))];
  // Pressed at (100, 100) with the piece at (140, 100) and a goal of (300, 200), the finger goes
  // to (260, 200), which puts the piece on the goal if it moves along.
  return to - (piece - from.at);
}

Vec2 Storm::toScreen(Vec2 world) const {
  Renderer* renderer = m_engine.renderer();
  return renderer ? renderer->worldToScreen(world) : Screen::toPixels(world);
}

// The far edges are outside: at a width of 1080, x = 1079.9 is on screen and 1080 is not.
bool Storm::onScreen(Vec2 at) {
  return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(Screen::width()) &&
         at.y < static_cast<float>(Screen::height());
}

bool Storm::avoided(Vec2 at) const {
  for (const Target& target : m_avoid) {
    if (target.kind == Target::Kind::Point) {
      // A point has no size of its own, so it gets a square reaching 72 pixels to each side.
      if (std::fabs(at.x - target.point.x) < kAvoidMargin * 3 &&
          std::fabs(at.y - target.point.y) < kAvoidMargin * 3)
        return true;
      continue;
    }
    Target each = target;
    // An indexed target is looked up at that one index; otherwise the copy's index runs upwards to
    // cover each object the target names.
    for (int i = target.indexed ? target.index : 0; i < kMaxAvoidedObjects; ++i) {
      each.index = i;
      std::string why;
      GameObject* o = m_probe.object(each, why);
      // Inactive objects do not block a touch, but the search goes on past them.
      if (o && o->activeInHierarchy()) {
        Vec2 corners[4];
        o->transform().worldCorners(corners);
        // Grows an upright box around the four projected corners, so a turned object is covered
        // whole, along with some empty space beside it.
        Vec2 lo = toScreen(corners[0]), hi = lo;
        for (Vec2 c : corners) {
          Vec2 p = toScreen(c);
          lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
          hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        if (at.x >= lo.x - kAvoidMargin && at.x <= hi.x + kAvoidMargin && at.y >= lo.y - kAvoidMargin &&
            at.y <= hi.y + kAvoidMargin)
          return true;
      }
      // Names and tags list their objects without gaps; a list field may hold an empty item between two.
      if (target.indexed || (!o && target.kind != Target::Kind::ClassField)) break;
    }
  }
  return false;
}

std::uint32_t Storm::below(std::uint32_t n) {
  // Plain arithmetic on the engine's output, which the standard fixes, so every library plays the same storm.
  return n == 0 ? 0 : static_cast<std::uint32_t>(m_random() % n);
}

}  // namespace engine
