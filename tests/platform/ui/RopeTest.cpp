/*
 * Moves a rope's target to growing distances and compares the middle point's dip with expected
 * values.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Rope.h"

using namespace engine;

TEST(Rope, RunsFromItsObjectToTheTargetSaggingOnlyWhenPulledOut) {
  Engine engine;
  GameObject* reel = engine.scene().createObject("reel");
  GameObject* nozzle = engine.scene().createObject("nozzle");
  Rope* rope = reel->addComponent<Rope>();
  rope->target = nozzle;
  rope->sag = 100;
  rope->length = 1000;
  struct Case {
    float distance;
    float expectedDip;  // how far the middle hangs below the straight line
  };
  // Dip is sag * (1 - (distance / length)^2), so 500 gives 100 * 0.75 = 75, and from 1000 on the
  // rope is straight. Near the reel it is reduced further: by half at 125, to nothing at 0.
  for (Case c : {Case{0, 0}, Case{125, 100 * (1 - 0.125f * 0.125f) * 0.5f}, Case{500, 75}, Case{1000, 0},
                 Case{1500, 0}}) {
    nozzle->transform().setLocalPosition({c.distance, 0});
    std::vector<Vec2> line = rope->points(2);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line.front(), (Vec2{0, 0}));
    EXPECT_NEAR(line.back().x, c.distance, 1e-3);
    EXPECT_NEAR(-line[1].y, c.expectedDip, 1e-3) << "at distance " << c.distance;
  }
  rope->target = nullptr;
  EXPECT_EQ(rope->points().size(), 1u) << "no target: nothing to draw";
}
