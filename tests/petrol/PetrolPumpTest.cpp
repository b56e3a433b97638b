#include <string>

#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/Missions.h"
#include "garage/GrageToolDrag.h"
#include "petrol/PetrolPumpCode.h"
#include "petrol/PetrolPumpCollision.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/Scene.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"
#include "tests/frame/FrameScenes.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// The shipped pump scene; the vehicle is the one of the mission chosen before it loads.
class PetrolPumpScene : public FrameScenes {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
  }
  // The frame after the load runs before the pump's static instance is read. The ASSERT leaves
  // only this helper: on failure the calling test carries on with the failure recorded.
  void open(int level) {
    GameManager::Instance()->SelectedLevel = level;
    load("PetrolPumpScene");
    frames(1);
    ASSERT_NE(PetrolPumpCode::instance, nullptr);
  }
  /// The contact of a nozzle with an object, as the physics step reports it.
  void touch(const std::string& nozzle, const std::string& other) {
    // Calling the handler directly makes the result depend on the two objects alone, not on where
    // they lie or whether their colliders overlap.
    object(nozzle)->getComponent<PetrolPumpCollision>()->onTriggerEnter(*object(other));
  }
  int placeSounds() {
    int n = 0;
    // Each comparison adds 0 or 1. An entry without a clip reads as an empty name and adds
    // nothing; the spelling must match the clip's name exactly.
    for (const auto& e : traced("sound")) n += e.value("clip", "") == "SparePatsPlaceSounds";
    return n;
  }
  // Takes the world x and y as canvas coordinates and drops z.
  Vec2 screen(Vec3 world) { return engine::Canvas::of(*object("Canvas"))->canvasToScreen(world.xy()); }
};

TEST_F(PetrolPumpScene, NozzleOnAnInletOfAnotherKindOrOnNoInletDoesNothing) {
  struct Case {
    int level;
    const char* nozzle;
    const char* other;
  };
  // Fuel on water and water on fuel, then two objects that are no inlet at all (the truck and
  // another nozzle), then the nozzles of levels 3 and 9 on the water inlet.
  const Case cases[] = {{1, "PetrolNozzle", "WaterInlet"},  {1, "WaterNozzle", "FuelInlet"},
                        {1, "PetrolNozzle", "TruckAnim"},   {1, "PetrolNozzle", "WaterNozzle"},
                        {3, "PetrolNozzle2", "WaterInlet"}, {9, "PetrolNozzle3", "WaterInlet"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nozzle) + " on " + c.other);
    open(c.level);
    touch(c.nozzle, c.other);
    // Frames pass before the checks so that a delayed reaction would be noticed too.
    frames(40);
    GameObject* nozzle = object(c.nozzle);
    // With drag and collider still in place the nozzle can be picked up and tried again; a landing
    // takes both away.
    EXPECT_TRUE(nozzle->getComponent<GrageToolDrag>());
    EXPECT_TRUE(nozzle->getComponent<engine::BoxCollider>());
    EXPECT_EQ(placeSounds(), 0);
    EXPECT_FALSE(object("BlueBag")->activeSelf());
    EXPECT_FALSE(engine::Tweens::isTweening(nozzle->transform()));
  }
}

TEST_F(PetrolPumpScene, NozzleLandsOnceAndGoesToItsPlace) {
  struct Case {
    int level;
    const char* nozzle;
    const char* inlet;
    Vec2 place;
    double slide;       // seconds of the move into place
    const char* shown;  // what the pump's next step shows
  };
  // A slide of 0 expects the nozzle in place at once. The water nozzle names nothing to be shown,
  // so that check is skipped for it.
  const Case cases[] = {{1, "PetrolNozzle", "FuelInlet", {-321, -450}, 0.5, "BlueBag"},
                        {1, "WaterNozzle", "WaterInlet", {-398, -294}, 0.5, nullptr},
                        {3, "PetrolNozzle2", "FuelInlet2", {-308, -495}, 0, "BlueBag2"},
                        {8, "PetrolNozzle3", "FuelInlet3", {-340, -284}, 0, "BlueBag3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nozzle);
    open(c.level);
    // The count is compared with this value, so only sounds from this case's contacts matter.
    int before = placeSounds();
    touch(c.nozzle, c.inlet);
    touch(c.nozzle, c.inlet);  // a second report in the same step
    frames(1);
    touch(c.nozzle, c.inlet);  // and a later one
    // Three contacts, one sound. The second contact comes before any frame has run, so the landing
    // must be marked at once and not on the next frame.
    EXPECT_EQ(placeSounds() - before, 1);
    GameObject* nozzle = object(c.nozzle);
    EXPECT_FALSE(nozzle->getComponent<GrageToolDrag>());
    EXPECT_FALSE(nozzle->getComponent<engine::BoxCollider>());
    // Waits just past the end of the move: 0.55 s for PetrolNozzle, by then at (-321, -450).
    seconds(c.slide + 0.05);
    EXPECT_NEAR(nozzle->transform().localPosition().x, c.place.x, 1e-3);
    EXPECT_NEAR(nozzle->transform().localPosition().y, c.place.y, 1e-3);
    EXPECT_NEAR(nozzle->transform().rotation(), 0, 1e-3) << "upright in its inlet";
    // The next step may come later than the landing, so it gets another second.
    seconds(1);
    if (c.shown) {
      EXPECT_TRUE(object(c.shown)->activeSelf());
    }
  }
}

TEST_F(PetrolPumpScene, HoseIsLaidBackToTheShapeOfTheLastPress) {
  open(1);
  seconds(10.1);  // the truck has arrived
  PetrolPumpCode& pump = *PetrolPumpCode::instance;
  pump.PetrolTankOpner_Method();
  frames(1);
  GameObject* nozzle = object("PetrolNozzle");
  auto& input = engine.input();
  // The second round shows that the hose's shape is taken anew at each press and not kept from the
  // first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    seconds(1);  // the hose hangs still
    Vec3 at = nozzle->transform().position();
    input.pointerDown(0, screen(at));
    // The press needs a frame to be handled; only then are the positions read, and the pump must
    // have saved one for each hose object.
    frames(1);
    std::vector<Vec3> pressed;
    for (GameObject* s : pump.Pipe1Objects) pressed.push_back(s->transform().position());
    ASSERT_EQ(pump.Pipe1pos.size(), pressed.size());
    // Twenty steps of (-15, -10), one per frame, pull the nozzle to (-300, -200) from its start,
    // about 360 units away. The last hose object must move more than 100 of them.
    for (int i = 1; i <= 20; ++i) {
      input.pointerMove(0, screen(at + Vec3{-15.0f * i, -10.0f * i, 0}));
      frames(1);
    }
    EXPECT_GT((pump.Pipe1Objects.back()->transform().position() - pressed.back()).length(), 100)
        << "the hose followed the nozzle";
    input.pointerUp(0, screen(at + Vec3{-300, -200, 0}));
    // Twice the return time leaves room for the nozzle to get back and the hose to be laid out.
    seconds(2 * GrageToolDrag::kReturnSeconds);
    EXPECT_NEAR((nozzle->transform().position() - at).length(), 0, 1e-3) << "back at its start";
    for (size_t i = 0; i < pressed.size(); ++i) {
      // The hose objects may be off by 1 unit, against 0.001 for the nozzle itself.
      EXPECT_NEAR(pump.Pipe1Objects[i]->transform().position().x, pressed[i].x, 1) << i;
      EXPECT_NEAR(pump.Pipe1Objects[i]->transform().position().y, pressed[i].y, 1) << i;
    }
  }
}

TEST_F(PetrolPumpScene, MissionChoosesTheVehicleAndNextItsLevel) {
  struct Case {
    int level;
    std::string shown;
    std::string next;
  };
  // The set-up of each vehicle the pump fills up; a mission that needs no fuel never comes here,
  // and when started with it the pump shows the fire truck as with no mission.
  const PerVehicle<const char*> setUps{"BG1", "BG2", "BG1", "BG3"};
  // A scene started on its own (no mission, or none of the table) refuels the fire truck and
  // then goes to the level map: there is no level of that number.
  const int past = Missions::all().back().number + 1;
  std::vector<Case> cases = {
      {0, "BG1", "LevelSelection"}, {past, "BG1", "LevelSelection"}, {-3, "BG1", "LevelSelection"}};
  for (const Mission& m : Missions::all())
    cases.push_back({m.number, m.viaPump ? setUps[m.vehicle] : "BG1", std::string(m.scene)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    open(c.level);
    for (const char* bg : {"BG1", "BG2", "BG3"}) EXPECT_EQ(object(bg)->activeSelf(), bg == c.shown) << bg;
    LoadingMenuScene::sceneName.clear();
    PetrolPumpCode::instance->LevelFunction();
    frames(31);
    EXPECT_EQ(LoadingMenuScene::sceneName, "") << "Next waits 0.5 s";
    frames(2);
    EXPECT_EQ(LoadingMenuScene::sceneName, c.next);
  }
}
