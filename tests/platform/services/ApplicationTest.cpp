#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/services/Application.h"
#include "platform/services/WebAddress.h"

using namespace engine;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::reset();
    Settings::reset();
    Log::setQuiet(true);
    Log::clearHistory();
    traceFile =
        (std::filesystem::temp_directory_path() / ("app-trace-" + std::to_string(::getpid()))).string();
    Trace::open(traceFile);
  }
  void TearDown() override {
    Trace::close();
    std::filesystem::remove(traceFile);
    Application::reset();
    Settings::reset();
  }
  /// The trace's events of one kind, without their times.
  std::vector<nlohmann::json> traced(const std::string& ev) {
    std::vector<nlohmann::json> out;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) {
      auto e = nlohmann::json::parse(line);
      if (e["ev"] != ev) continue;
      for (const char* k : {"t", "gt", "f", "ev"}) e.erase(k);
      out.push_back(e);
    }
    return out;
  }
  std::string traceFile;
};

TEST_F(ApplicationTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG/store?id=com.example.game", true},
      {"https://example.org/a#b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=com.example.game", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path-without-host", false},
      {"http:example.org", false},
      {"https://example.org/ spaced", false},
      {"https://example.org/\nsecond-line", false},
      {"https://example.org/$(reboot)", true},  // never reaches a shell, so harmless
      {"", false},
      {" https://example.org", false},
      {"https://example.org/caf\xc3\xa9", false},
      {"https://trusted.example@elsewhere.example/", false},
      {"https://user:pass@example.org", false},
      {"https://example.org/mail@example.org", true},  // an @ in the path names no user
      {"https://example.org\\@elsewhere.example", false},
      {"https://example.org/a\\b", false},
      {"Http://example.org", true},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  const std::string longest = "https://example.org/" + std::string(WebAddress::kMaxLength - 20, 'a');
  const std::string tooLong = longest + "a";
  all.push_back({longest.c_str(), true});
  all.push_back({tooLong.c_str(), false});
  std::vector<nlohmann::json> expected;
  int refused = 0;
  for (const Case& c : all) {
    EXPECT_EQ(Application::openUrl(c.url), c.opened) << c.url;
    if (c.opened) expected.push_back({{"url", c.url}});
    refused += !c.opened;
  }
  EXPECT_EQ(traced("url"), expected) << "only opened addresses are traced";
  EXPECT_EQ(Log::countContaining("app: refused to open"), refused);
  EXPECT_EQ(Log::countContaining("\nsecond-line"), 0) << "refusals are logged on one line";
}

TEST_F(ApplicationTest, ReachabilityFollowsTheNetworkSetting) {
  struct Case {
    const char* setting;
    Reachability expected;
  } cases[] = {
      {nullptr, Reachability::ViaLocalAreaNetwork}, {"offline", Reachability::NotReachable},
      {"carrier", Reachability::ViaCarrierData},    {"lan", Reachability::ViaLocalAreaNetwork},
      {"wifi", Reachability::ViaLocalAreaNetwork},
  };
  for (const Case& c : cases) {
    if (c.setting) Settings::set("network", c.setting);
    EXPECT_EQ(Application::reachability(), c.expected) << (c.setting ? c.setting : "(unset)");
  }
  Application::reachability();
  EXPECT_EQ(Log::countContaining("unknown network setting \"wifi\""), 1)
      << "an unknown value is reported once";
}

TEST_F(ApplicationTest, PauseListenersHearOnlyChangesInOrder) {
  std::vector<std::string> heard;
  int second = 0;
  int first = Application::addPauseListener([&](bool paused) {
    heard.push_back(std::string("first ") + (paused ? "pause" : "resume"));
    Application::removePauseListener(second);  // the one after it is not called any more
  });
  second = Application::addPauseListener([&](bool) { heard.push_back("second"); });
  int third = Application::addPauseListener(
      [&](bool paused) { heard.push_back(paused ? "third pause" : "third resume"); });
  Application::setFocused(true);  // already in front: nothing
  Application::setFocused(false);
  Application::setFocused(false);
  Application::setFocused(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"first pause", "third pause", "first resume", "third resume"}));
  EXPECT_EQ(Log::countContaining("app: background"), 1);
  Application::removePauseListener(first);
  Application::removePauseListener(third);
}

TEST_F(ApplicationTest, QuitAndScreenAwake) {
  EXPECT_FALSE(Application::quitRequested());
  Application::quit();
  Application::quit();
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(traced("quit").size(), 1u);
  Application::keepScreenAwake();  // no window yet: kept for when one opens
  EXPECT_TRUE(Application::screenKeptAwake());
  Application::setPackageIdentifier("com.example.game");
  EXPECT_EQ(Application::packageIdentifier(), "com.example.game");
}
