#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/driver/Script.h"

namespace engine {

class Engine;
class GameObject;
class SceneProbe;

/// Plays a while of random touches over the scene, as a restless child would: taps and double taps,
/// presses held a while, drags (let go, or left down until the next touch), a second finger while one is
/// held, and the app sent to the background and back, mid-drag too. Touches land on uniform random
/// pixels or on the centres of what a finger could touch now, and drags carry such objects to other
/// ones. The same seed plays the same storm. The objects of the avoided targets are never pressed.
/// It ends with every finger up and the app in the foreground.
class Storm {
 public:
  /// step runs one frame (it may throw to end the script).
  Storm(Engine& engine, const SceneProbe& probe, std::function<void()> step, std::uint32_t seed,
        std::vector<Target> avoid);

  /// Plays frames of random touches for about the given seconds of frames.
  void play(double seconds, double frameTime);
  /// One line: the seed and how many of each touch were played.
  std::string summary() const;

 private:
  /// A place to touch, and the object a finger there would take (none on a random pixel).
  struct Spot {
    Vec2 at;
    GameObject* object = nullptr;
  };
  struct Counts {
    long frames = 0;
    int taps = 0, doubleTaps = 0, presses = 0, drags = 0, leftDown = 0, secondFingers = 0, backgrounds = 0,
        onObjects = 0, skipped = 0;
  };

  void action();
  void tap(int finger);
  void doubleTap();
  void press();
  void drag();
  void secondFinger();
  void background();
  void idle(long frames);

  void down(int finger, Vec2 at);
  void up(int finger);
  void liftAll();
  void frame();
  /// Moves a held finger to a point in equal steps, one a frame; it may go to the background on the way.
  void glide(int finger, Vec2 to, long frames, bool mayLoseFocus);

  /// A point to press: an object's centre (that often in a hundred) or any pixel, never on an avoided
  /// object; none when every try fell on one.
  std::optional<Spot> pressPoint(std::uint32_t onObjectPercent);
  Spot anyPoint(bool onObject);
  /// Where a drag goes: the centre of something drawn (a fire, a place, a button) or any pixel.
  Vec2 dropPoint();
  /// The objects drawn with their centre on screen, at their centres; touchable: only those a finger
  /// there would hit now.
  std::vector<Spot> objectsOnScreen(bool touchable) const;
  /// Screen centres of the contact boxes in play (of the object and its pieces only, when given).
  std::vector<Vec2> contactBoxes(const GameObject* within) const;
  Vec2 toScreen(Vec2 world) const;
  static bool onScreen(Vec2 at);
  /// Where the finger must go so that a part of the pressed object (itself or a piece of it) ends on to.
  Vec2 carried(const Spot& from, Vec2 to);
  bool avoided(Vec2 at) const;

  std::uint32_t below(std::uint32_t n);
  bool chance(std::uint32_t percent) { return below(100) < percent; }

  Engine& m_engine;
  const SceneProbe& m_probe;
  std::function<void()> m_step;
  std::uint32_t m_seed;
  std::vector<Target> m_avoid;
  std::mt19937 m_random;
  std::string m_scene;  // the scene the storm plays over; it ends when that goes
  long m_framesLeft = 0;
  std::optional<Vec2> m_held[2];  // where fingers 0 and 1 are down
  Counts m_counts;
};

}  // namespace engine
