/*
 * Plays the rescue at sea by calling the mission controller's contact and button methods directly,
 * in place of physics and touch, once in each of two scenes. start() loads the scene and keeps its
 * controller as a ShipRescueMission pointer, so one test body serves both levels. pickUp() and
 * then seat() bring a person from the water to the boat, and the tests read the outcome from the
 * controller's objects, its CharacterList and the log. The static Instance pointers outlive a
 * fixture, so they are cleared before another scene is started.
 */
#include <tuple>

#include "frame/GameManager.h"
#include "frame/HintHand.h"
#include "garage/GrageToolDrag.h"
#include "missions/Level5Code.h"
#include "missions/Level6Code.h"
#include "missions/MissionCollision.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "tests/frame/FrameScenes.h"

using engine::GameObject;

/// The shipped sea scenes of Levels 5 and 6, driven through their controller's contact steps.
class ShipRescueScene : public FrameScenes, public ::testing::WithParamInterface<const char*> {
 protected:
  void start(int chosenCharacter) {
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
    // The choice has to be in the GameManager before the load, so that the starting scene already
    // finds it.
    GameManager::Instance()->CharacterSelection = chosenCharacter;
    load(GetParam());
    frames(1);
    if (Level5Code::Instance) level = Level5Code::Instance;
    // With both pointers set Level 6 wins, so one left over from an earlier run would hide the
    // controller of a freshly loaded Level 5.
    if (Level6Code::Instance) level = Level6Code::Instance;
    ASSERT_NE(level, nullptr);
  }
  void TearDown() override {
    Level5Code::Instance = nullptr;
    Level6Code::Instance = nullptr;
    FrameScenes::TearDown();
  }
  GameObject& object(const char* name) { return *engine.scene().findByName(name); }
  GrageToolDrag& toolOf(GameObject* person) { return *person->getComponentInParent<GrageToolDrag>(); }
  /// The child takes the person in the water and brings it to the boat's pick-up trigger.
  void pickUp(GameObject* person) {
    // The hold comes before the contact: a person who is not held is not taken aboard.
    toolOf(person).onPointerDown({});
    toolOf(person).onBeginDrag({});  // carried by a finger, not lifted by a tap
    level->contactBegins(*level->CharacterCollisionObj, *person);
  }
  // The roles are turned round from pickUp(): here the carried figure reports the contact and the
  // place is what it touched.
  void seat(GameObject* carried, const char* place) { level->contactBegins(*carried, object(place)); }

  ShipRescueMission* level = nullptr;
};

TEST_P(ShipRescueScene, TheRescuerAtTheWheelIsTheChosenCharacterAndNobodyWithoutAChoice) {
  // 0: the scene started on its own; 3: a value no menu writes.
  for (auto [chosen, boyShown, girlShown] :
       {std::tuple{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}}) {
    SCOPED_TRACE(chosen);
    start(chosen);
    EXPECT_EQ(level->RescueBoyCharacter1->activeSelf(), boyShown);
    EXPECT_EQ(level->RescueGirlCharacter1->activeSelf(), girlShown);
    // Cleared so that the null check in the next start() proves that the new scene set its own
    // controller.
    Level5Code::Instance = nullptr;
    Level6Code::Instance = nullptr;
    level = nullptr;
  }
}

TEST_P(ShipRescueScene, TheBurstStandsOnThePersonsTriggerThatThePickUpRemoves) {
  start(1);
  GameObject* boy = level->BoyChar1;
  const auto* box = boy->getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // Both the hand and the trigger are measured before the pick-up, because the trigger is gone
  // afterwards.
  engine::Vec3 hand = level->CharacterCollisionObj->transform().position();
  engine::Vec2 expected = box->worldBox().closestPoint(hand.xy());
  // If the hand lay inside the trigger, the closest point would be the hand itself, and a burst
  // wrongly placed at the hand would pass too.
  ASSERT_GT(std::abs(expected.x - hand.x) + std::abs(expected.y - hand.y), 1)
      << "the trigger is away from the hand";
  float z = level->particleSystemTransform->transform().position().z;

  pickUp(boy);
  frames(1);  // the removed trigger is gone now
  EXPECT_FALSE(boy->getComponent<engine::BoxCollider>());
  engine::Vec3 burst = level->particleSystemTransform->transform().position();
  EXPECT_NEAR(burst.x, expected.x, 0.01);
  EXPECT_NEAR(burst.y, expected.y, 0.01);
  // Compared exactly: the burst moves in x and y only and keeps its depth.
  EXPECT_EQ(burst.z, z);
  EXPECT_TRUE(level->particleSystem->isPlaying());
}

// The list shrinks at a pick-up as well as at a seating: two entries are left once the boy sits,
// one when the girl is taken up and none when she sits. Only the step that empties it may bring
// the water button.
TEST_P(ShipRescueScene, OnlyTheSecondSeatingEndsTheRescue) {
  start(2);
  pickUp(level->BoyChar1);
  EXPECT_FALSE(level->CharacterCollisionObj->activeSelf()) << "one person at a time";
  pickUp(level->GirlChar1);  // the hidden trigger cannot report it, and a stray report changes nothing more
  // The wrong seat comes first, to show that a refused seating does not spoil the right one that
  // follows.
  seat(level->BoyChar2, "DropObj2");
  EXPECT_FALSE(level->BoyChar4->activeSelf()) << "the boy's seat is DropObj1";
  seat(level->BoyChar2, "DropObj1");
  EXPECT_TRUE(level->BoyChar4->activeSelf());
  pickUp(level->GirlChar1);
  EXPECT_EQ(level->CharacterList.size(), 1u);
  EXPECT_FALSE(level->WaterBtn->activeSelf()) << "removals at pick-up never end the rescue";
  EXPECT_EQ(engine::Log::countContaining("Level Complete "), 0);
  seat(level->GirlChar2, "DropObj2");
  EXPECT_TRUE(level->CharacterList.empty());
  EXPECT_TRUE(level->WaterBtn->activeSelf());
  EXPECT_TRUE(level->HandIndications[2]->activeSelf());
  EXPECT_EQ(engine::Log::countContaining("Level Complete "), 1);
}

TEST_P(ShipRescueScene, TheLastFireOutUnderAHeldButtonStopsTheWaterAndTheLaterReleaseOnlyRepeatsIt) {
  start(1);
  // Emptying the list and calling StopFireMethod() goes straight to the fire stage without playing
  // the rescue.
  level->CharacterList.clear();
  level->StopFireMethod();
  level->WaterOn_Method();
  // A copy, because the fires leave FireObj as they go out and a loop over the member itself would
  // lose its place.
  std::vector<GameObject*> fires = level->FireObj;
  for (GameObject* fire : fires)
    fire->transform().parent()->gameObject().setActive(true);  // Level 5 lights them late
  for (GameObject* fire : fires) {
    // Shrunk until almost out, so that a single water contact of 0.05 finishes each fire.
    fire->transform().setLocalScale({0.105f, 0.105f, 1});
    level->waterContact(*fire, 0.05f);
  }
  EXPECT_TRUE(level->FireObj.empty());
  EXPECT_FALSE(level->WaterParticle->isPlaying());
  EXPECT_FALSE(level->UICanvasobj->activeSelf());
  // The finger lets go only after the last fire has already stopped the water and hidden the
  // canvas, so this release must find nothing left to undo.
  level->WaterOFF_Method();
  seconds(0.6);
  EXPECT_FALSE(level->WaterColliderObj->activeSelf());
  EXPECT_NEAR(level->WaterBtn->transform().localScale().x, 0.7f, 1e-4);
  // Counted after the release, so a level completed a second time would show here as 2.
  EXPECT_EQ(engine::Log::countContaining("Level Complete "), 1);
}

TEST_P(ShipRescueScene, APersonLetGoWhileCarriedIsBackInTheWaterAsBeforeThePickUp) {
  start(1);
  GameObject* boy = level->BoyChar1;
  GameObject* carried = level->BoyChar2;
  GrageToolDrag& tool = toolOf(boy);
  const auto* box = boy->getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // Size, list and resting place are kept as values, since the pick-up removes the collider that
  // box points to and changes the list.
  const engine::Vec2 size = box->size;
  const std::vector<GameObject*> list = level->CharacterList;
  const engine::Vec3 rest = tool.transform().localPosition();

  // The second round starts from what the first one restored, so a leftover such as a doubled
  // handler or a collider of the wrong size would show there.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    pickUp(boy);
    // Moves the tool away from its resting place, so that the position checks below prove a real
    // return.
    tool.transform().setLocalPosition(level->CharacterCollisionObj->transform().localPosition());
    frames(1);
    ASSERT_TRUE(carried->activeSelf());
    tool.onPointerUp({});
    frames(1);
    EXPECT_TRUE(boy->activeSelf()) << "drawn waiting in the water, holding the ring";
    EXPECT_FALSE(carried->activeSelf());
    EXPECT_FALSE(level->ShipCollisionObj1->activeSelf());
    EXPECT_FALSE(level->HandIndications[1]->activeSelf());
    EXPECT_TRUE(level->CharacterCollisionObj->activeSelf());
    EXPECT_EQ(level->CharacterList, list);
    const auto* back = boy->getComponent<engine::BoxCollider>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isTrigger);
    EXPECT_EQ(back->size.x, size.x);
    EXPECT_EQ(back->size.y, size.y);
    EXPECT_EQ(carried->getComponents<MissionCollision>().size(), 0u) << "no handler left to seat twice";
    EXPECT_NEAR(tool.transform().localPosition().x, rest.x, 1e-3);
    EXPECT_NEAR(tool.transform().localPosition().y, rest.y, 1e-3);
  }
  // Not held, the boy is not taken aboard when the pick-up passes him.
  level->contactBegins(*level->CharacterCollisionObj, *boy);
  EXPECT_TRUE(boy->activeSelf());
  EXPECT_FALSE(carried->activeSelf());
  // Picked up once more, he is seated as ever.
  pickUp(boy);
  seat(carried, "DropObj1");
  tool.onPointerUp({});
  frames(1);
  EXPECT_TRUE(level->BoyChar4->activeSelf());
  EXPECT_FALSE(boy->activeSelf());
  EXPECT_FALSE(carried->activeSelf());
  // The two abandoned rounds took nothing from the list: it is as long as after one plain pick-up
  // and seating.
  EXPECT_EQ(level->CharacterList.size(), 2u);
}

// The seat hint drags whoever was taken aboard from where they are to their own seat (the two seats
// stand 105 apart, so one fixed motion cannot serve both), wherever the finger carries them.
TEST_P(ShipRescueScene, TheSeatHintDragsTheCarriedPersonOntoTheirOwnSeat) {
  // Takes the world point into the object's own space, so its position, scale and rotation all
  // count when the point is held against its rectangle.
  auto inside = [](const GameObject& o, engine::Vec2 world) {
    const engine::RectTransform& t = o.transform();
    return t.localRect().contains(t.inverseTransformPoint(world));
  };
  for (const char* who : {"boy", "girl"}) {
    SCOPED_TRACE(who);
    start(1);
    bool boy = who == std::string("boy");
    GameObject* carried = boy ? level->BoyChar2 : level->GirlChar2;
    GameObject& seat = object(boy ? "DropObj1" : "DropObj2");
    pickUp(boy ? level->BoyChar1 : level->GirlChar1);
    frames(2);
    auto* hand = object("SeatHand").getComponent<HintHand>();
    ASSERT_TRUE(hand && hand->isActiveAndEnabled());
    // The shifts add to the current position: the first pass checks the hint where the person was
    // taken up, the second after a move of 240 right and 60 down.
    for (engine::Vec3 moved : {engine::Vec3{}, engine::Vec3{240, -60, 0}}) {
      engine::RectTransform& rescuee = toolOf(carried).transform();
      rescuee.setLocalPosition(rescuee.localPosition() + moved);
      // The hint needs a frame to follow the move. Its start must travel with the person while its
      // end stays on the seat.
      frames(1);
      EXPECT_TRUE(inside(*carried, hand->motionStart())) << "moved " << moved.x;
      EXPECT_TRUE(inside(seat, hand->motionEnd())) << "moved " << moved.x;
    }
    Level5Code::Instance = nullptr;
    Level6Code::Instance = nullptr;
    level = nullptr;
  }
}

INSTANTIATE_TEST_SUITE_P(SeaLevels, ShipRescueScene, ::testing::Values("Level5", "Level6"));
