#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/storage/SavedPrefs.h"

/// Plays scene files of a content folder (the game's own, or the frame's test fixture)
/// in a windowless engine, with fresh saved prefs and the run's trace kept for reading.
class FrameScenes : public ::testing::Test {
 protected:
  /// Frames of 1/64 s: exact in binary, so "4 s" is exactly 256 frames.
  static constexpr float kFrame = 1.0f / 64;

  void openContent(const std::string& dir) {
    engine::Time::reset();
    m_data = std::filesystem::temp_directory_path() / ("frame-scenes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_data);
    engine::SavedPrefs::open(m_data.string());
    engine::SavedPrefs::deleteAll();
    m_tracePath = (m_data / "trace.jsonl").string();
    engine::Trace::open(m_tracePath);
    std::string error;
    m_content = engine::ContentLibrary::open(dir, error);
    ASSERT_TRUE(m_content) << error;
    engine.scenes().setBuildList(m_content->buildList());
    engine.scenes().setBuilder(
        [this](const std::string& name, engine::Scene& scene) { return m_content->buildScene(name, scene); });
    engine.audio().loadRecipes(dir + "/sounds");
  }
  void TearDown() override {
    engine::Trace::close();
    engine::SavedPrefs::close();
    std::filesystem::remove_all(m_data);
  }

  void load(const std::string& scene) {
    engine.scenes().loadScene(scene);
    engine.scenes().applyPendingLoad();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }
  std::string scene() { return engine.scenes().activeSceneName(); }

  /// The trace events named ev so far, in order (the trace is flushed line by line).
  std::vector<nlohmann::json> traced(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(m_tracePath);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("ev", "") == ev) out.push_back(j);
    }
    return out;
  }

  engine::Engine engine;

 private:
  std::optional<engine::ContentLibrary> m_content;
  std::filesystem::path m_data;
  std::string m_tracePath;
};
