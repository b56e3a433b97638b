#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"
#include "platform/ads/ConsentInformation.h"
#include "platform/canvas/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/storage/SavedPrefs.h"

/// An engine at 1920 x 1080 with a fresh ads SDK, settings and saved prefs of its own.
class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    engine::Log::setQuiet(true);
    engine::Screen::setSize(1920, 1080);
    resetSdk();
    dir = std::filesystem::temp_directory_path() / ("ads-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::SavedPrefs::open(dir.string());
  }
  void TearDown() override {
    resetSdk();
    engine::SavedPrefs::close();
    std::filesystem::remove_all(dir);
    engine::Log::setQuiet(false);
  }
  static void resetSdk() {
    engine::MainThreadQueue::clear();
    engine::Settings::reset();
    engine::AdsSdk::reset();
    engine::ConsentInformation::reset();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
  }
  /// Frames enough for the SDK's network latency and the event to be raised.
  void afterLatency() { frames(static_cast<int>(engine::AdsSdk::latency() * 60) + 3); }

  /// A completion step that records every call.
  engine::ConsentCallback recorder() {
    return [this](const std::optional<engine::ConsentError>& e) { calls.push_back(e); };
  }

  std::vector<std::optional<engine::ConsentError>> calls;
  std::filesystem::path dir;
  engine::Engine engine;
};
