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
#include "platform/core/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/storage/SavedPrefs.h"
#include "tests/platform/ui/UiFixture.h"

/// The fixture of every game test: a windowless engine with a 1920 x 1080 canvas
/// (UiFixture) and the run's state reset in one place: game time, the log, the
/// application's answers, headless audio, the play state, the loading screen's
/// target and empty saved prefs in a folder of the test's own. Scenes come from a
/// content folder (`useContent`) or are built in code on `scene`.
class GameSceneFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    resetRun();
    m_prefs = std::filesystem::path(::testing::TempDir()) / ("game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_prefs);
    std::filesystem::create_directories(m_prefs);
    engine::SavedPrefs::open(m_prefs.string());
  }

  void TearDown() override {
    engine::SavedPrefs::close();
    std::filesystem::remove_all(m_prefs);
    resetRun();
    UiFixture::TearDown();
  }

  /// Plays scenes of a content folder (by default the game's own).
  void useContent(const std::string& dir = std::string(RESCUE_SOURCE_DIR) + "/content") {
    std::string error;
    m_content = engine::ContentLibrary::open(dir, error);
    ASSERT_TRUE(m_content) << error;
    engine.scenes().setBuildList(m_content->buildList());
    engine.scenes().setBuilder(
        [this](const std::string& name, engine::Scene& s) { return m_content->buildScene(name, s); });
  }
  /// Scenes built in code: the build list names them and loading one builds nothing.
  void useSceneNames(std::vector<std::string> names) {
    engine.scenes().setBuildList(std::move(names));
    engine.scenes().setBuilder([](const std::string&, engine::Scene&) { return true; });
  }
  /// Loads a scene at once (its objects wake; scene start comes with the next frame).
  void loadNow(const std::string& name) {
    engine.scenes().loadScene(name);
    engine.scenes().applyPendingLoad();
  }
  const engine::ContentLibrary& content() const { return *m_content; }

 private:
  static void resetRun() {
    engine::Time::reset();
    engine::Log::clearHistory();
    engine::Application::reset();
    engine::AudioSystem::setHeadless(true);
    GameManager::ResetForTests();
    LoadingMenuScene::sceneName.clear();
  }

  std::filesystem::path m_prefs;
  std::optional<engine::ContentLibrary> m_content;
};
