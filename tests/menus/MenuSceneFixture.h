#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/storage/SavedPrefs.h"

/// An engine playing one of the game's shipped scenes, with saved prefs in a
/// fresh folder. Frames advance in fixed 0.02 s steps of game time.
class MenuSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    engine::Log::setQuiet(true);
    engine::Application::reset();
    engine::AudioSystem::setHeadless(true);
    GameManager::ResetForTests();
    LoadingMenuScene::sceneName.clear();
    m_dir = std::filesystem::path(::testing::TempDir()) / ("menus-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    engine::SavedPrefs::open(m_dir.string());
    std::string error;
    m_content = engine::ContentLibrary::open(std::string(RESCUE_TEST_DIR) + "/../content", error);
    ASSERT_TRUE(m_content) << error;
    engine.scenes().setBuildList(m_content->buildList());
    engine.scenes().setBuilder(
        [this](const std::string& name, engine::Scene& scene) { return m_content->buildScene(name, scene); });
  }

  void TearDown() override {
    engine::SavedPrefs::close();
    std::filesystem::remove_all(m_dir);
    engine::Application::reset();
    GameManager::ResetForTests();
  }

  /// Loads a scene and runs its first frame (scene start).
  void load(const std::string& name) {
    engine.scenes().loadScene(name);
    engine.scenes().applyPendingLoad();
    ASSERT_EQ(engine.scenes().activeSceneName(), name) << m_content->checkScene(name);
    engine.frame(kStep);
  }

  /// Runs frames for seconds of game time.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-6; t += kStep) engine.frame(kStep);
  }

  engine::GameObject& object(const std::string& path) {
    engine::GameObject* o = engine.scene().findPath(path);
    EXPECT_TRUE(o) << path;
    return *o;
  }

  static constexpr float kStep = 0.02f;
  engine::Engine engine;

 private:
  std::filesystem::path m_dir;
  std::optional<engine::ContentLibrary> m_content;
};
