#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "tests/frame/GameSceneFixture.h"

/// Plays scene files of a content folder (the game's own, or the frame's test fixture)
/// in a windowless engine, with fresh saved prefs and the run's trace kept for reading.
class FrameScenes : public GameSceneFixture {
 protected:
  /// Frames of 1/64 s: exact in binary, so "4 s" is exactly 256 frames.
  static constexpr float kFrame = 1.0f / 64;

  void openContent(const std::string& dir) {
    useContent(dir);
    m_tracePath = (std::filesystem::path(::testing::TempDir()) /
                   ("frame-scenes-trace-" + std::to_string(::getpid()) + ".jsonl"))
                      .string();
    engine::Trace::open(m_tracePath);
    engine.audio().loadRecipes(dir + "/sounds");
  }
  void TearDown() override {
    engine::Trace::close();
    std::error_code ignored;
    std::filesystem::remove(m_tracePath, ignored);
    GameSceneFixture::TearDown();
  }

  void load(const std::string& name) { loadNow(name); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 64))); }
  std::string scene() { return engine.scenes().activeSceneName(); }
  /// An object of the scene by name, shown or hidden (the first in scene order).
  engine::GameObject* object(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine.scene().forEachObject([&](engine::GameObject& o) {
      if (!found && o.name == name) found = &o;
    });
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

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

 private:
  std::string m_tracePath;
};
