/*
 * Checks how tools act on the things they touch in the garage scene. The fixture loads a bench and
 * picks up its controller, then each test places objects on each other and lets frames run so that
 * the contacts take effect. Results are read back from the scene: image alpha, bar fill,
 * colliders, active flags, the controller's lists and the traced sounds. A position set by a test
 * has no effect until frames run, so each move is followed by frames before anything is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "garage/GrageScript.h"
#include "garage/GrageToolDrag.h"
#include "garage/PlaceAreaIdScript.h"
#include "garage/VehicleToolCollision.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "tests/frame/FrameScenes.h"

using namespace engine;

/// The garage's contact rules on a bench of tools, spots and parts that the tests move onto each other.
class GarageWork : public FrameScenes {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_TEST_DIR) + "/garage/fixture");
    reload();
  }
  void reload() {
    load("WorkBench");
    frames(1);
    // Read again after each load, so that garage refers to the controller of the bench just
    // loaded.
    garage = GrageScript::instance;
    ASSERT_NE(garage, nullptr);
  }
  GameObject* object(const char* name) { return engine.scene().findByName(name); }
  /// Puts a's centre on b's centre (or far away from everything).
  void moveOnto(GameObject* a, GameObject* b) {
    Vec3 to = b ? b->transform().position() : Vec3{0, 2000, 0};
    // The object keeps its own z; only x and y are matched. With a null b it goes to y 2000, which
    // ends the contact.
    a->transform().setPosition({to.x, to.y, a->transform().position().z});
  }
  float alpha(const char* name) { return object(name)->getComponent<Image>()->alpha(); }
  float bar() { return object("Bar")->getComponent<Image>()->fillAmount(); }
  // The tests take a missing collider as the sign that a spot or a tool is finished.
  bool hasCollider(const char* name) { return object(name)->getComponent<BoxCollider>() != nullptr; }
  int sounds(const std::string& clip) {
    int n = 0;
    // Each match adds one. An event without a clip or op field falls back to an empty string
    // instead of failing.
    for (const auto& e : traced("sound")) n += e.value("clip", "") == clip && e.value("op", "") == "oneshot";
    return n;
  }

  GrageScript* garage = nullptr;
};

TEST_F(GarageWork, ARubbedSpotKeepsItsAlphaBetweenContactsAndIsDoneAtItsThreshold) {
  struct Case {
    ToolsWork work;
    ObjectList GrageScript::*list;
    float startAlpha;
    float perSecond;
    float doneAt;
  };
  // Eighth raises alpha from 0 while the other two lower it from 1. For Fifth, one second gives 1
  // - 0.2 = 0.8, and reaching 0.1 takes about 3.5 seconds more.
  const Case cases[] = {{ToolsWork::Fifth, &GrageScript::AllGreyDirt, 1, -0.2f, 0.1f},
                        {ToolsWork::Eighth, &GrageScript::PolishObj, 0, 0.2f, 0.99f},
                        {ToolsWork::Ninth, &GrageScript::PolishRemoveObj, 1, -0.2f, 0.09f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.work));
    reload();  // a fresh bench for each kind of rubbing
    GameObject* rubber = object("Work");
    rubber->getComponent<VehicleToolCollision>()->toolswork = c.work;
    for (const char* spot : {"SpotA", "SpotB"}) {
      object(spot)->getComponent<PlaceAreaIdScript>()->placeAreaWork =
          c.work == ToolsWork::Fifth ? ToolsWork::Thired : ToolsWork::Sixth;
      object(spot)->getComponent<Image>()->color.a = c.startAlpha;
    }
    // Two spots are listed so that one is still left when SpotA is done.
    garage->*c.list = {object("SpotA"), object("SpotB")};
    moveOnto(rubber, object("SpotA"));
    seconds(1);
    moveOnto(rubber, nullptr);
    frames(2);
    float reached = alpha("SpotA");
    EXPECT_NEAR(reached, c.startAlpha + c.perSecond, 0.05f) << "a second of contact";
    seconds(1);
    EXPECT_FLOAT_EQ(alpha("SpotA"), reached) << "kept while nothing touches it";
    moveOnto(rubber, object("SpotA"));
    // The frame cap stops the loop if the spot never finishes, and the assertion below then fails.
    for (int i = 0; i < 64 * 8 && hasCollider("SpotA"); ++i) frames(1);
    ASSERT_FALSE(hasCollider("SpotA"));
    float done = alpha("SpotA");
    EXPECT_TRUE(c.perSecond > 0 ? done >= c.doneAt : done <= c.doneAt) << done;
    // The allowance is one step of change, 0.2 per second over 0.02 seconds = 0.004, plus a little
    // for rounding.
    EXPECT_NEAR(done, c.doneAt, 0.2f * 0.02f + 1e-4f) << "done on the step that crosses the threshold";
    EXPECT_EQ((garage->*c.list).size(), 1u);
  }
}

TEST_F(GarageWork, AFullBarDoesNotEndAStepAndTheLastSpotEndsItHoweverEmptyTheBar) {
  // A large increase fills the bar while the first spot is still being rubbed.
  garage->BarValueIncrease = 50;
  moveOnto(object("Work"), object("SpotA"));
  for (int i = 0; i < 64 * 8 && hasCollider("SpotA"); ++i) frames(1);
  EXPECT_FLOAT_EQ(bar(), 1);
  // Leaves time for a delayed ending to show itself, had the full bar started one.
  seconds(1.5);
  EXPECT_TRUE(hasCollider("Work")) << "the rubber still works: one spot is left";
  EXPECT_NE(object("Rubber")->getComponent<GrageToolDrag>(), nullptr);

  // With no increase and the fill back at 0, the bar cannot be what ends the step.
  garage->BarValueIncrease = 0;
  object("Bar")->getComponent<Image>()->setFillAmount(0);
  moveOnto(object("Work"), object("SpotB"));
  for (int i = 0; i < 64 * 8 && hasCollider("SpotB"); ++i) frames(1);
  frames(2);
  EXPECT_FLOAT_EQ(bar(), 0);
  EXPECT_FALSE(hasCollider("Work")) << "the last spot ends the step";
  // The collider goes at once, but the drag component is checked only after this wait.
  seconds(1.1);
  EXPECT_EQ(object("Rubber")->getComponent<GrageToolDrag>(), nullptr) << "the tool can no longer be dragged";
  EXPECT_EQ(sounds("WoohSound"), 1) << "the controller sends the tool away";
}

TEST_F(GarageWork, TwoTidyUpToolsPutAwayInOnePhysicsStepBringTheButtonOnce) {
  GameObject* wrench = object("Wrench");
  moveOnto(wrench, object("WrenchPlace"));
  // Both tools are moved before any frame runs, so both contacts are met together.
  moveOnto(object("Hammer"), object("HammerPlace"));
  frames(2);
  EXPECT_TRUE(garage->DragToolsobj.empty());
  EXPECT_FALSE(wrench->activeSelf());
  EXPECT_FLOAT_EQ(alpha("WrenchPlace"), 1);
  EXPECT_FLOAT_EQ(alpha("HammerPlace"), 1);
  EXPECT_EQ(sounds("SparePatsPlaceSounds"), 2);
  // Two tools give two placing sounds, but emptying the list must be acted on once.
  EXPECT_EQ(sounds("LevelCompleteSound1"), 1);
  seconds(0.6);
  EXPECT_FLOAT_EQ(object("Next")->transform().anchoredPosition().x, 859);
}

TEST_F(GarageWork, ATidyUpToolIsHungOnlyOnThePlaceThatPicturesIt) {
  moveOnto(object("Wrench"), object("HammerPlace"));
  frames(2);
  EXPECT_TRUE(object("Wrench")->activeSelf());
  EXPECT_FLOAT_EQ(alpha("HammerPlace"), 0);
  // Both tools are still listed, so the wrong place took neither.
  EXPECT_EQ(garage->DragToolsobj.size(), 2u);
}

TEST_F(GarageWork, AWaterBoatPartTaggedDiiferentObjIsFittedAtOneAndAHalf) {
  GameObject* spot = object("BigRingSpot");
  moveOnto(object("BigRing"), spot);
  moveOnto(object("Ring"), object("RingSpot"));
  frames(2);
  EXPECT_FLOAT_EQ(object("BigRing")->transform().localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(object("BigRing")->transform().localScale().y, 1.5f);
  // The ordinary ring is the control: it is fitted in the same frames and keeps its scale.
  EXPECT_FLOAT_EQ(object("Ring")->transform().localScale().x, 1);
  EXPECT_FALSE(spot->activeSelf()) << "the place's outline goes";
  EXPECT_TRUE(garage->AllWaterBoatsParts.empty());
  // One sound for two fitted parts, since it marks the emptied list and not each part.
  EXPECT_EQ(sounds("CorrectThingHappenSound"), 1);
}
