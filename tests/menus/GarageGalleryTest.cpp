/*
 * Plays the garage gallery through its tap handlers and checks where the vehicles come to rest,
 * which clips sound and which scene follows. The fixture opens an engine trace before it loads the
 * scene, and the sound checks read that trace back from disk, so they see what the engine reported
 * and need no audio output. Each test lets time pass in steps between a tap and the state it
 * expects.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "frame/Vehicle.h"
#include "menus/GarageGallery.h"
#include "platform/core/Trace.h"
#include "tests/menus/MenuSceneFixture.h"

class GarageGalleryTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    // The process id keeps test processes that run side by side from writing to one trace file.
    m_trace = std::filesystem::path(::testing::TempDir()) / ("gallery-trace-" + std::to_string(::getpid()));
    engine::Trace::open(m_trace.string());
    load("SelectionScene");
    gallery = object("Canvas/Gallery").getComponent<GarageGallery>();
  }
  void TearDown() override {
    engine::Trace::close();
    std::filesystem::remove(m_trace);
    MenuSceneFixture::TearDown();
  }
  /// Clips played once on the sound manager's effect source so far.
  std::vector<std::string> effects() {
    std::vector<std::string> out;
    std::ifstream in(m_trace);
    for (std::string line; std::getline(in, line);) {
      // Each line has to be a whole JSON value: parse throws on anything else, which fails the
      // test.
      auto e = nlohmann::json::parse(line);
      if (e["ev"] == "sound" && e["src"] == "effectSource" && e["op"] == "oneshot") out.push_back(e["clip"]);
    }
    return out;
  }
  engine::Vec2 at(int i) { return gallery->Vehicles.at(i)->transform().anchoredPosition(); }

  GarageGallery* gallery = nullptr;

 private:
  std::filesystem::path m_trace;
};

TEST_F(GarageGalleryTest, EachVehicleHopsOnTheSpotWithItsOwnSound) {
  const char* sounds[] = {"FireFighterCarHornSound", "TruckSound", "WaterJumpSound", "HelicopterFlyingSound"};
  ASSERT_EQ(gallery->Vehicles.size(), static_cast<size_t>(kVehicleCount));
  for (int i = 0; i < kVehicleCount; ++i) {
    engine::Vec2 home = at(i);
    gallery->Vehicle_Tap(i);
    run(GarageGallery::kHopTime / 2);
    EXPECT_GT(at(i).y, home.y + 40) << "vehicle " << i << " is in the air";
    run(GarageGallery::kHopTime / 2 + 0.1);
    EXPECT_EQ(at(i), home) << "vehicle " << i << " is back";
    // The trace grows over the whole test, so after vehicle i it holds i + 1 clips: one per tap,
    // the newest last.
    ASSERT_EQ(effects().size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(effects().back(), sounds[i]);
  }
}

TEST_F(GarageGalleryTest, TapsDuringAHopNeverMoveTheVehicleFromItsPlace) {
  engine::Vec2 home = at(0);
  for (int tap = 0; tap < 4; ++tap) {
    gallery->Vehicle_Tap(0);
    // Taps come at 0, 1/3, 2/3 and 3/3 of a hop, so the second and third fall inside the first
    // one. A hop that took the vehicle's momentary height as its home would leave it higher each
    // time.
    run(GarageGallery::kHopTime / 3);
  }
  run(GarageGallery::kHopTime + 0.1);
  EXPECT_EQ(at(0), home);
}

TEST_F(GarageGalleryTest, UnknownVehicleIsIgnored) {
  for (int id : {-1, kVehicleCount}) gallery->Vehicle_Tap(id);
  EXPECT_TRUE(effects().empty());
}

TEST_F(GarageGalleryTest, CheckWantsOneVehiclePerVehicle) {
  // Null entries pass, because the check is about the length of the list.
  GarageGallery g;
  g.Vehicles.assign(kVehicleCount, nullptr);
  EXPECT_EQ(g.check(), "");
  g.Vehicles.pop_back();
  EXPECT_NE(g.check().find("one per vehicle"), std::string::npos) << g.check();
}

TEST_F(GarageGalleryTest, HomeLeavesForTheMainMenuHalfASecondAfterTheClick) {
  gallery->Home_Method();
  EXPECT_EQ(effects(), std::vector<std::string>{"buttonClick"});
  // 0.46 s and then 0.52 s in total bracket the half second.
  run(0.46);
  EXPECT_EQ(engine.scenes().activeSceneName(), "SelectionScene");
  run(0.06);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingMenu");
  EXPECT_EQ(LoadingMenuScene::sceneName, "MainMenuScene");
}
