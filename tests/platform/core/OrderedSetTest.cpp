#include <gtest/gtest.h>

#include "platform/core/OrderedSet.h"

using namespace engine;

TEST(OrderedSetTest, KeepsJoiningOrderThroughRemovalsAndCompaction) {
  int items[100];
  OrderedSet<int> set;
  for (int& i : items) EXPECT_TRUE(set.add(&i));
  EXPECT_FALSE(set.add(&items[3]));                    // once only
  for (int k = 0; k < 90; ++k) set.remove(&items[k]);  // gaps close on the way
  set.remove(&items[0]);                               // not a member: nothing happens
  EXPECT_TRUE(set.add(&items[5]));                     // joins again, at the end
  std::vector<int*> expected;
  for (int k = 90; k < 100; ++k) expected.push_back(&items[k]);
  expected.push_back(&items[5]);
  EXPECT_EQ(set.snapshot(), expected);
  EXPECT_EQ(set.size(), 11u);
  EXPECT_TRUE(set.contains(&items[95]));
  EXPECT_FALSE(set.contains(&items[6]));
}
