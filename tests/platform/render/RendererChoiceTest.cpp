/*
 * Checks how the kind of renderer is chosen from the RESCUE_RENDERER variable, the renderer
 * setting and the machine. The choice is kept after the first call to choose, so a test that wants
 * a second decision must call reset in between. Log lines are counted to see which source was
 * named and how often.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/RendererChoice.h"

using namespace engine;

class RendererChoiceTest : public ::testing::Test {
 protected:
  // Environment, settings, choice and log outlive a single test, so each one starts from a cleared
  // state.
  void SetUp() override {
    unsetenv("RESCUE_RENDERER");
    Settings::reset();
    RendererChoice::reset();
    Log::setQuiet(true);
    Log::clearHistory();
  }
  void TearDown() override {
    unsetenv("RESCUE_RENDERER");
    Settings::reset();
    RendererChoice::reset();
    Log::setQuiet(false);
  }
};

TEST_F(RendererChoiceTest, SoftwareRasterisersAreKnownByTheirGlRendererName) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // Mentioning LLVM is not enough to count as software: the Radeon driver's name contains it too.
  const Case cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                        {"softpipe", true},
                        {"Mesa DRI swrast", true},
                        {"Software Rasterizer", true},
                        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49)", false},
                        {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(RendererChoice::isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

TEST_F(RendererChoiceTest, SettingAndEnvironmentForceEitherAndTheEnvironmentWins) {
  Settings::set("renderer", "gpu");
  EXPECT_EQ(RendererChoice::choose(), RendererChoice::Kind::Gpu);
  // Without this the next call would return the Gpu choice made above.
  RendererChoice::reset();
  // The capital letter shows that the request is matched without regard to case.
  setenv("RESCUE_RENDERER", "Software", 1);
  EXPECT_EQ(RendererChoice::choose(), RendererChoice::Kind::Software);
  EXPECT_EQ(Log::countContaining("render: software renderer without GL (RESCUE_RENDERER)"), 1);
}

TEST_F(RendererChoiceTest, TheChoiceIsMadeAndLoggedOnce) {
  Settings::set("renderer", "software");
  RendererChoice::choose();
  Settings::set("renderer", "gpu");
  EXPECT_EQ(RendererChoice::choose(), RendererChoice::Kind::Software);
  EXPECT_EQ(Log::countContaining("render: "), 1);
}

TEST_F(RendererChoiceTest, AnUnknownRequestIsReportedAndTheMachineDecides) {
  Settings::set("renderer", "vulkan");
  RendererChoice::choose();
  // The chosen kind is not compared, because it depends on the machine running the test.
  EXPECT_EQ(
      Log::countContaining("render: error: the renderer setting: \"vulkan\" is not gpu, software or auto"),
      1);
}
