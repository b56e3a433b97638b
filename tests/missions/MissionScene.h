#pragma once

#include <string>

#include "tests/frame/FrameScenes.h"

/// A shipped mission scene loaded and started, with its controller reached
/// through the controller's static self pointer.
///   class Level4Scene : public MissionScene<Level4Code, &Level4Code::Instance> { ... };
template <class Controller, Controller** Self>
class MissionScene : public FrameScenes {
 protected:
  explicit MissionScene(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
    load(m_sceneName);
    frames(1);
    level = *Self;
    ASSERT_NE(level, nullptr);
  }
  engine::GameObject* object(const char* name) { return engine.scene().findByName(name); }

  Controller* level = nullptr;

 private:
  std::string m_sceneName;
};
