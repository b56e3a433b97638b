#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/driver/Script.h"

namespace engine {

class Engine;
class GameLoop;
class SceneProbe;
struct Answer;

/// Plays a parsed script against the running game, as a tester would: taps,
/// drags and waits frame by frame, and checks what the game shows.
class ScriptRunner {
 public:
  static constexpr int kPassed = 0;
  static constexpr int kCheckFailed = 1;
  static constexpr int kCannotRun = 2;

  ScriptRunner(Engine& engine, GameLoop& loop, SceneProbe& probe, std::string screenshotDir);

  /// 0 when the script ends with every check met, 1 at the first failed check,
  /// 2 when it asks for something this build cannot do. Failures go to stderr
  /// as "FILE:LINE: command: why".
  int run(const Script& script);

 private:
  struct Finger {
    int id = 0;
    Vec2 position;
    Target held;  // what the finger went down on
  };

  void runBlock(const Block& block);
  void exec(const Command& c);
  void step();
  void stepFor(double seconds);
  bool holds(const Expr& e, Answer& answer);
  std::string failure(const Expr& e, const Answer& answer) const;
  Vec2 screenOf(const Target& t);
  Vec2 touchOf(const Target& t);
  void endsOnScreen(Vec2 fingerEnd) const;
  void glide(Vec2 from, Vec2 to, double seconds);
  void releaseHeld();
  void storm(const cmd::Storm& s);

  Engine& m_engine;
  GameLoop& m_loop;
  SceneProbe& m_probe;
  std::string m_screenshotDir;
  std::optional<Finger> m_finger;
  const Command* m_current = nullptr;
};

}  // namespace engine
