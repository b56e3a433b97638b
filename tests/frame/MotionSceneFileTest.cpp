/*
 * Loads a scene from a content folder and checks that field values, object references and button
 * handlers named in it reach the movement controls. It then holds two buttons with two pointers
 * and compares the distances travelled with the speeds.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/CarMovementScript.h"
#include "frame/DragAndDrop.h"
#include "frame/HelicopterMovement.h"
#include "frame/HelicopterObjectBG.h"
#include "frame/ObjectMovement.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Screen.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Image.h"

using namespace engine;

// The scene file names every field and binds the hold buttons by method name; the
// controls then work through real pointer input.
TEST(MotionSceneFileTest, ControlsLoadByNameAndDriveThroughHoldButtons) {
  // Time is static and would carry over from a test run earlier in the same process.
  Time::reset();
  std::string error;
  auto content = ContentLibrary::open(std::string(RESCUE_TEST_DIR) + "/frame/fixtures", error);
  ASSERT_TRUE(content) << error;
  // An empty string means that the check found nothing to report.
  ASSERT_EQ(content->checkScene("MotionControls"), "");
  Engine engine;
  ASSERT_TRUE(content->buildScene("MotionControls", engine.scene()));
  Screen::setSize(1920, 1080);
  // Runs the scene start, before the static instances are read below.
  engine.frame(0.02f);

  ObjectMovement* drive = ObjectMovement::Instance;
  CarMovementScript* car = CarMovementScript::instance;
  HelicopterObjectBG* flight = HelicopterObjectBG::Instance;
  ASSERT_TRUE(drive && car && flight && HelicopterMovement::instance && DragAndDrop::Instance);
  EXPECT_EQ(drive->moveSpeed, 500);
  EXPECT_EQ(drive->minX, -900);
  EXPECT_EQ(car->Tire3->name, "Tire3");
  EXPECT_EQ(car->UnPressRight.name, "pad");
  EXPECT_EQ(flight->Helicoptermaxy, 350);
  EXPECT_EQ(HelicopterMovement::instance->Handle->name, "Stick");
  EXPECT_TRUE(DragAndDrop::Instance->isDragging);

  auto* canvas = engine.scene().findPath("Canvas")->getComponent<Canvas>();
  // Takes the anchored position as a canvas position, so the path has to name a direct child of
  // the canvas, as both buttons are.
  auto at = [&](const char* path) {
    return canvas->canvasToScreen(engine.scene().findPath(path)->transform().anchoredPosition());
  };
  PointerInput& input = engine.input();
  // Different pointer ids keep both buttons held at once, one for each control.
  input.pointerDown(1, at("Canvas/LeftBtn"));
  input.pointerDown(2, at("Canvas/UpBtn"));
  // Ten frames of 0.02 s make 0.2 s: at speed 500 the background moves 100, well inside its
  // minimum of -900, and the helicopter's 60 amounts to 300 units a second.
  for (int i = 0; i < 10; ++i) engine.frame(0.02f);
  EXPECT_NEAR(drive->MovementBg->transform().anchoredPosition().x, -100, 0.01);
  EXPECT_EQ(car->LeftBtn->getComponent<Image>()->sprite.name, "pad_down");
  EXPECT_NEAR(flight->HeliCopter->transform().anchoredPosition().y, 60, 0.01);
  input.pointerUp(1, at("Canvas/LeftBtn"));
  input.pointerUp(2, at("Canvas/UpBtn"));
  // A frame has to pass after the pointers go up before the flags and the button picture are
  // checked.
  engine.frame(0.02f);
  EXPECT_FALSE(drive->Left || flight->Top);
  EXPECT_EQ(car->LeftBtn->getComponent<Image>()->sprite.name, "pad");
}
