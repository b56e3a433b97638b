#pragma once

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"

/// The grown-up gate in front of every link out of the game: a sum of two
/// one-digit numbers and three answers to tap, drawn above the game on its own
/// canvas with a shade that takes every other touch. The right answer runs the
/// link; a wrong answer or Back closes the gate and nothing opens. Without a
/// window the `parental-gate` setting answers after a moment unless a tap comes
/// first: pass (the default) or fail.
class ParentalGate : public engine::Behaviour {
 public:
  static constexpr double kAutoAnswerSeconds = 1.5;
  static constexpr int kSortingOrder = 30000;
  static constexpr int kAnswerCount = 3;

  /// The sum asked: First + Second, each 2 to 9.
  int First = 0;
  int Second = 0;
  /// The answers on the three buttons, left to right; exactly one is the sum.
  std::vector<int> Answers;

  /// Shows the gate over the active scene; onPass runs after a right answer only.
  /// While a gate is up, another ask is ignored.
  static void Ask(std::function<void()> onPass);
  /// The gate on screen, or null.
  static ParentalGate* shown();

  /// Taps answer button index (0 to 2).
  void Answer(int index);
  /// Closes the gate without opening anything.
  void Back();
  /// The index of the right answer.
  int rightAnswer() const;

  void start() override;
  void onDestroy() override;

 private:
  static ParentalGate* build(engine::Scene& scene);
  void pickSum();
  void close();
  engine::Routine autoAnswer(bool pass);

  std::function<void()> m_onPass;
  bool m_closed = false;
};
