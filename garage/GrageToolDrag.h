#pragma once

#include "garage/DraggableTool.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

/// The component by which a child picks up and carries a thing with a finger:
/// cleaning tools, pump nozzles, cap and uniform, hoses and hooks. It moves
/// its UI element while dragged and, on release, stays or goes back. It never
/// judges the drop: the scene's contact handlers do.
///
/// While held the tool hides the scene's hint hands, shows its marker, plays
/// its particle and draws on top of everything (its own canvas on layer
/// "Drag", order 100). Press and release are announced to the scene's
/// `ToolListener`s, which read `Level` and `_handlingPipe` for their own work.
class GrageToolDrag : public DraggableTool {
 public:
  enum class HandlingPipe { No = 0, First = 1, Second = 2, Thired = 3 };
  enum class ObjectParticle { No = 0, Yes = 1 };
  enum class LevelWork { NoNeed = 0, Grage = 1, CarLoader = 2, WaterBoad = 3, Plane = 4 };

  HandlingPipe _handlingPipe = HandlingPipe::No;
  // NOLINTNEXTLINE(bugprone-reserved-identifier): the scene files name this field
  ObjectParticle _ObjectParticle = ObjectParticle::No;
  engine::GameObject* IndicatorImg = nullptr;
  engine::GameObject* IndicatorImg2 = nullptr;  // kept for the scene files; nothing reads it
  LevelWork Level = LevelWork::NoNeed;
  // NOLINTNEXTLINE(bugprone-reserved-identifier): the scene files name this field
  engine::ParticleEmitter* _ParticlePlay = nullptr;

  /// Sorting order of the canvas that brings a held tool to the front.
  static constexpr int kFrontOrder = 100;

  GrageToolDrag();

  engine::GameObject* placeShownWhileHeld() const override {
    return Indicate == Indicator::Yes ? IndicatorImg : nullptr;
  }

  /// Whether a release glides the tool back to its world start (the return a hose follows).
  bool glidesBackToStart() const;

 private:
  void pressed() override;
  void released() override;
  void announce(bool pressed);
};
