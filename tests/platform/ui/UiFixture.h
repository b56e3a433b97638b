#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

/// An engine with a screen canvas at 1920 x 1080 and helpers to place images on it.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    engine::Log::setQuiet(true);
    engine::Screen::setSize(1920, 1080);
    canvasObject = scene.createObject("Canvas");
    canvas = canvasObject->addComponent<engine::Canvas>();
  }
  /// Tests may change the screen's size; the next one starts from the usual 16:9.
  void TearDown() override {
    engine::Screen::setSize(1920, 1080);
    engine::Log::setQuiet(false);
  }

  /// An image centred at a canvas point (centre-anchored on its parent).
  engine::GameObject* image(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                            engine::GameObject* parent = nullptr) {
    engine::GameObject* o = scene.createObject(name, parent ? parent : canvasObject);
    o->transform().sizeDelta = size;
    o->transform().setAnchoredPosition(centre);
    o->addComponent<engine::Image>();
    return o;
  }

  /// The screen pixel of a canvas point.
  engine::Vec2 px(engine::Vec2 canvasPoint) { return canvas->canvasToScreen(canvasPoint); }

  engine::Engine engine;
  engine::Scene& scene = engine.scene();
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};
