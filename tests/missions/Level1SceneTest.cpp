#include "missions/Level1Script.h"
#include "platform/core/Scene.h"
#include "tests/frame/FrameScenes.h"

using engine::Vec2;

/// The shipped Level 1 scene: where its hint hands point once the truck stands at the stop point.
class Level1Scene : public FrameScenes {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
    load("Level1");
  }
  engine::GameObject* object(const char* name) { return engine.scene().findByName(name); }
  /// The tip of a hint hand's finger: the top of its sprite's finger, (-14, 92) from its centre.
  Vec2 fingertip(const char* hand) { return object(hand)->transform().transformPoint({-14, 92}); }
  bool covers(const char* name, Vec2 world) {
    const engine::RectTransform& t = object(name)->transform();
    return t.localRect().contains(t.inverseTransformPoint(world));
  }
};

TEST_F(Level1Scene, EachHintHandPointsAtItsStepAndTheHintMovesWhenTheDoorOpens) {
  seconds(5);  // the truck has arrived and stands still
  ASSERT_TRUE(object("DoorHand")->activeInHierarchy());
  EXPECT_TRUE(covers("Door", fingertip("DoorHand")));

  Level1Script::instance->Door_Method();
  frames(1);
  ASSERT_TRUE(object("HoseHand")->activeInHierarchy());
  Vec2 shown = fingertip("HoseHand");
  EXPECT_TRUE(covers("Hose", shown));
  seconds(0.7);
  EXPECT_GT(fingertip("HoseHand").x - shown.x, 100)
      << "the hand shows the drag from the hose towards the fires";
}
