#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

/// What the two draggable components share (`GrageToolDrag`, `TruckToolsDragScript`):
/// the idle pulse, the drag that moves the UI element (clamped or free), the grab
/// at the pivot, the canvas that brings a held thing to the front, and the
/// return on release. Each component writes its own press and release from these
/// steps. Rotations are world Euler z angles in degrees.
class DraggableTool : public engine::Behaviour {
 public:
  enum class Indicator { No = 0, Yes = 1 };
  enum class GrabPoint { AnyWhere = 0, Pivot = 1 };
  enum class Clamping { Clamp = 0, NonClamp = 1 };
  enum class OnUpPosition { CurrentPosition = 0, StartPosition = 1 };
  enum class PositionType { Position = 0, LocalPosition = 1 };
  enum class Movement { Smooth = 0, Fast = 1 };

  Indicator Indicate = Indicator::No;
  bool EnableIndicator = false;  // kept for the scene files; nothing reads it
  GrabPoint GrabArea = GrabPoint::AnyWhere;
  Movement MovetoStart = Movement::Smooth;
  Clamping ClampType = Clamping::Clamp;
  OnUpPosition Position = OnUpPosition::CurrentPosition;
  PositionType Type = PositionType::Position;
  float X1 = 0, X2 = 0;
  float Y1 = 0, Y2 = 0;
  float Z = 0;
  engine::Canvas* canvas = nullptr;
  bool isFront = true;
  bool Animbool = false;
  int scale = 0;

  /// Seconds of the smooth return.
  static constexpr float kReturnSeconds = 0.1f;
  static constexpr const char* kFrontLayer = "Drag";

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;
  void onPointerDown(const engine::PointerEvent& e) override = 0;
  void onPointerUp(const engine::PointerEvent& e) override = 0;

  /// The object of the rectangle and the canvas group fetched when enabled (null before).
  engine::GameObject* rectObject() const;
  engine::CanvasGroup* canvasGroup() const { return canvasgroup; }
  // The values saved by the last press.
  engine::Vec3 startPosition() const { return StartPosition; }
  engine::Vec3 localStartPosition() const { return LocalPosition; }
  float startRotation() const { return StartRotation; }

 protected:
  /// Press: saves the start (before any tween stops, so a return cut short
  /// leaves its spot as the start), stops the tool's tweens, stands it upright.
  void pickUp();
  /// Release: turns back to the start rotation and, with Animbool, pulses towards `to`.
  void turnBack(engine::Vec3 pulseTo);
  void grabAtPivot(engine::Vec2 screenPixels);
  void bringToFront(int order);
  void removeFrontCanvas();
  /// Goes back to the start when `Position` asks for it.
  void returnToStart();
  /// An endless slow breathing of the scale, after a pause.
  void pulse(engine::Vec3 to);

 private:
  void clampPosition();
  /// The `canvas` field, or the nearest canvas above the tool when it is unset.
  engine::Canvas* hostCanvas() const;

  engine::RectTransform* RT = nullptr;
  engine::CanvasGroup* canvasgroup = nullptr;
  engine::Vec3 StartPosition;
  float StartRotation = 0;
  engine::Vec3 LocalPosition;
  engine::Canvas* m_frontCanvas = nullptr;  // the one added on press
};
