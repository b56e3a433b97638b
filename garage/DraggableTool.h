#pragma once

#include <string>

#include "garage/TapToPlace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

/// What the two draggable components share (`GrageToolDrag`, `TruckToolsDragScript`):
/// the idle pulse, the drag that moves the UI element (clamped or free), the grab
/// at the pivot, the canvas that brings a held thing to the front, and the
/// return on release. Press and release run the same steps for both; each
/// component adds its own work in `pressed` and `released`. Rotations are world
/// Euler z angles in degrees. A tap does what a drag does (`TapToPlace`): it
/// lifts the thing (the press, with no release) for a tap on its target.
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
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;
  /// Press: pick-up sound, saves the start, hides the hint hands, `pressed`,
  /// grabs at the pivot and comes to the front.
  void onPointerDown(const engine::PointerEvent& e) final;
  /// Release: pick-up sound, turns back, `released`, leaves the front and returns. A tap that
  /// lifts the thing (`TapToPlace`) keeps it pressed instead.
  void onPointerUp(const engine::PointerEvent& e) final;

  /// The release steps, as a finger lifting: what a tap elsewhere, a second finger or the app
  /// leaving the foreground do to a lifted thing.
  void letGo();
  /// Moves the thing's world position as a drag would (clamped with `Clamp`), keeping its z.
  void carryTo(engine::Vec2 world);
  /// The place the press shows while the thing is held (its target), or null.
  virtual engine::GameObject* placeShownWhileHeld() const { return nullptr; }
  const TapToPlace& tapToPlace() const { return m_tap; }
  /// "Off", "Lifted", "Gliding" or "Working" (for the driver).
  std::string tapState() const;
  /// How many targets the thing has now.
  int tapTargets() const;
  /// The `canvas` field, or the nearest canvas above the tool when it is unset.
  engine::Canvas* hostCanvas() const;

  /// The object of the rectangle and the canvas group fetched when enabled (null before).
  engine::GameObject* rectObject() const;
  engine::CanvasGroup* canvasGroup() const { return canvasgroup; }
  // The values saved by the last press.
  engine::Vec3 startPosition() const { return StartPosition; }
  engine::Vec3 localStartPosition() const { return LocalPosition; }
  float startRotation() const { return StartRotation; }
  /// Whether the last press caught the tool on its way back to the start (which it then kept).
  bool caughtReturning() const { return m_caughtReturning; }

 protected:
  /// `frontOrder`: sorting order of the canvas that brings a held thing to the front;
  /// `releasePulse`: the scale the idle pulse breathes towards after a release.
  DraggableTool(int frontOrder, engine::Vec3 releasePulse)
      : m_frontOrder(frontOrder), m_releasePulse(releasePulse) {}

  /// The component's own work on press, after the start is saved and the hint hands hide.
  virtual void pressed() = 0;
  /// The component's own work on release, after it turned back.
  virtual void released() = 0;
  /// Whether a press hides the scene's hint hands.
  virtual bool hidesHintHands() const { return true; }

 private:
  /// Saves the start (unless the tool is still on its way back to it), stops the
  /// tool's tweens, stands it upright.
  void pickUp();
  /// Turns back to the start rotation and, with Animbool, pulses again.
  void turnBack();
  void hideHintHands();
  void grabAtPivot(engine::Vec2 screenPixels);
  void bringToFront();
  void removeFrontCanvas();
  /// Goes back to the start when `Position` asks for it.
  void returnToStart();
  /// An endless slow breathing of the scale, after a pause.
  void pulse(engine::Vec3 to);
  void clampPosition();

  engine::RectTransform* RT = nullptr;
  engine::CanvasGroup* canvasgroup = nullptr;
  engine::Vec3 StartPosition;
  float StartRotation = 0;
  engine::Vec3 LocalPosition;
  engine::Ref<engine::Canvas> m_frontCanvas;  // the one added on press
  double m_returnEndsAt = -1;                 // game time at which the last smooth return ends
  bool m_caughtReturning = false;
  int m_frontOrder;
  engine::Vec3 m_releasePulse;
  TapToPlace m_tap{*this};
  bool m_dragged = false;   // the finger's hold became a drag
  bool m_tapTaken = false;  // the finger took the thing lifted by a tap: it lets go on release
};
