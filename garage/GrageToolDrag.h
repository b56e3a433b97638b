#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class Canvas;
class CanvasGroup;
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
/// Rotations are world Euler z angles in degrees.
class GrageToolDrag : public engine::Behaviour {
 public:
  enum class HandlingPipe { No = 0, First = 1, Second = 2, Thired = 3 };
  enum class ObjectParticle { No = 0, Yes = 1 };
  enum class Indicator { No = 0, Yes = 1 };
  enum class GrabPoint { AnyWhere = 0, Pivot = 1 };
  enum class Clamping { Clamp = 0, NonClamp = 1 };
  enum class OnUpPosition { CurrentPosition = 0, StartPosition = 1 };
  enum class PositionType { Position = 0, LocalPosition = 1 };
  enum class Movement { Smooth = 0, Fast = 1 };
  enum class LevelWork { NoNeed = 0, Grage = 1, CarLoader = 2, WaterBoad = 3, Plane = 4 };

  HandlingPipe _handlingPipe = HandlingPipe::No;
  ObjectParticle _ObjectParticle = ObjectParticle::No;
  Indicator Indicate = Indicator::No;
  bool EnableIndicator = false;  // kept for the scene files; nothing reads it
  engine::GameObject* IndicatorImg = nullptr;
  engine::GameObject* IndicatorImg2 = nullptr;  // kept for the scene files; nothing reads it
  GrabPoint GrabArea = GrabPoint::AnyWhere;
  Movement MovetoStart = Movement::Smooth;
  Clamping ClampType = Clamping::Clamp;
  OnUpPosition Position = OnUpPosition::CurrentPosition;
  PositionType Type = PositionType::Position;
  LevelWork Level = LevelWork::NoNeed;
  float X1 = 0, X2 = 0;
  float Y1 = 0, Y2 = 0;
  float Z = 0;
  engine::Canvas* canvas = nullptr;
  bool isFront = true;
  bool Animbool = false;
  int scale = 0;
  engine::ParticleEmitter* _ParticlePlay = nullptr;

  /// Seconds of the smooth return.
  static constexpr float kReturnSeconds = 0.1f;
  /// Sorting of the canvas that brings a held tool to the front.
  static constexpr int kFrontOrder = 100;
  static constexpr const char* kFrontLayer = "Drag";

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;

  /// Whether a release glides the tool back to its world start (the return a hose follows).
  bool glidesBackToStart() const;

  /// The object of the rectangle and the canvas group fetched when enabled (null before).
  engine::GameObject* rectObject() const;
  engine::CanvasGroup* canvasGroup() const { return canvasgroup; }
  // The values saved by the last press.
  engine::Vec3 startPosition() const { return StartPosition; }
  engine::Vec3 localStartPosition() const { return LocalPosition; }
  float startRotation() const { return StartRotation; }

 private:
  void idlePulse();
  void hideHintHands();
  void announce(bool pressed);
  void grabAtPivot(engine::Vec2 screenPixels);
  void bringToFront();
  void removeFrontCanvas();
  void clampPosition();
  void returnToStart();
  /// The `canvas` field, or the nearest canvas above the tool when it is unset.
  engine::Canvas* hostCanvas() const;

  engine::RectTransform* RT = nullptr;
  engine::CanvasGroup* canvasgroup = nullptr;
  engine::Vec3 StartPosition;
  float StartRotation = 0;
  engine::Vec3 LocalPosition;
  engine::Canvas* m_frontCanvas = nullptr;  // the one added on press
};
