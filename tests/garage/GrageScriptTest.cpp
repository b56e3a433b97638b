/*
 * Enters the shipped garage as a mission would, by setting the GameManager fields first and
 * loading the scene after, then reads which vehicle screens are active. A table indexed by vehicle
 * gives the expected repair screen, cleaning screen and hint hand. A number past the last mission
 * must show no screen and log one line.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/GameManager.h"
#include "frame/Missions.h"
#include "garage/GrageScript.h"
#include "platform/core/Log.h"
#include "tests/frame/FrameScenes.h"

/// The shipped garage entered for a mission's repair or cleaning.
class GarageVisit : public FrameScenes {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
  }
  void enter(int mission, bool repair) {
    GameManager& game = *GameManager::Instance();
    game.GrageSet = true;
    game.SelectedLevel = mission;
    game.MakingWork = repair;
    game.CleaningWork = !repair;
    // Cleared before the load, so that messages from the garage's own start are counted and those
    // of an earlier visit are not.
    engine::Log::clearHistory();
    load("FireTruckGrageScene");
    frames(1);
    ASSERT_NE(GrageScript::instance, nullptr);
  }
  /// The vehicle screens shown, of BG2 to BG9.
  std::string screensShown() {
    std::string shown;
    for (int i = 2; i <= 9; ++i)
      if (object("BG" + std::to_string(i))->activeSelf()) shown += "BG" + std::to_string(i);
    // The names are joined, so comparing with "BG4" also proves that no other screen is shown: two
    // at once would read "BG4BG5".
    return shown;
  }
};

TEST_F(GarageVisit, EachMissionShowsItsVehicleAndANumberOfNoMissionShowsNoneAndSaysSo) {
  // Screens and repair hint hand of each vehicle.
  struct Screens {
    const char* repair;
    const char* cleaning;
    int repairHand;
  };
  const PerVehicle<Screens> expected{
      {"BG2", "BG3", 1}, {"BG4", "BG5", 3}, {"BG6", "BG7", 5}, {"BG8", "BG9", 7}};
  for (const Mission& m : Missions::all()) {
    SCOPED_TRACE(m.scene);
    const Screens& s = expected[m.vehicle];
    enter(m.number, true);
    EXPECT_EQ(screensShown(), s.repair);
    // Uses at, so a list of hands that is too short raises an error instead of reading past its
    // end.
    EXPECT_TRUE(GrageScript::instance->HandIndications.at(s.repairHand)->activeSelf());
    enter(m.number, false);
    EXPECT_EQ(screensShown(), s.cleaning);
  }
  const int past = Missions::all().back().number + 1;
  // Both kinds of work are tried, since repair and cleaning show different screens for a valid
  // mission.
  for (bool repair : {true, false}) {
    enter(past, repair);
    EXPECT_EQ(screensShown(), "") << "repair " << repair;
    EXPECT_EQ(engine::Log::countContaining("no mission " + std::to_string(past)), 1) << "repair " << repair;
  }
}
