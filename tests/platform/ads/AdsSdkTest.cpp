/*
 * Checks when the ads SDK's answers and events reach the game. An answer waits until stepped
 * frames have used up its delay; an event is raised at once or, with the option on, held for the
 * next frame.
 */
#include "platform/ads/AdsSdk.h"
#include "tests/platform/ads/AdsFixture.h"

using engine::AdsSdk;

class AdsSdkTest : public AdsFixture {};

TEST_F(AdsSdkTest, EventsRaisedOnTheMainThreadWaitForTheNextFrame) {
  int raised = 0;
  AdsSdk::raise([&] { ++raised; });
  EXPECT_EQ(raised, 1);  // option off: raised where the SDK is

  AdsSdk::setRaiseAdEventsOnMainThread(true);
  AdsSdk::raise([&] { ++raised; });
  EXPECT_EQ(raised, 1);
  frames(1);
  EXPECT_EQ(raised, 2);
}

TEST_F(AdsSdkTest, AnswersArriveAfterTheLatencyInTheOrderAsked) {
  engine::Settings::set("ad-latency", "0.25");
  std::vector<int> order;
  // Answers 1 and 3 are both due at 0.25 s and keep the order asked; 2 is due at 0.1 s and
  // overtakes 1.
  AdsSdk::afterLatency([&] { order.push_back(1); });
  AdsSdk::after(0.1, [&] { order.push_back(2); });
  AdsSdk::after(0.25, [&] { order.push_back(3); });
  frames(3);
  EXPECT_TRUE(order.empty());
  frames(6);  // 0.15 s
  EXPECT_EQ(order, (std::vector<int>{2}));
  frames(9);  // 0.3 s
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(AdsSdk::pendingAnswers(), 0);
}

TEST_F(AdsSdkTest, LatencySettingThatIsNotANumberOrNegativeFallsBack) {
  // A negative latency becomes 0; text that is no number, or empty, gives 0.5 s.
  const std::pair<const char*, double> cases[] = {{"1.5", 1.5}, {"-2", 0}, {"soon", 0.5}, {"", 0.5}};
  for (auto [value, expected] : cases) {
    engine::Settings::set("ad-latency", value);
    EXPECT_DOUBLE_EQ(AdsSdk::latency(), expected) << value;
  }
}

TEST_F(AdsSdkTest, ResetDropsPendingAnswersAndQueuedEvents) {
  int raised = 0;
  AdsSdk::setRaiseAdEventsOnMainThread(true);
  // Even a delay of 0 leaves the answer pending, so reset() can still drop it.
  AdsSdk::after(0, [&] { ++raised; });
  AdsSdk::raise([&] { ++raised; });
  AdsSdk::reset();
  afterLatency();
  EXPECT_EQ(raised, 0);
}
