/*
 * Puts the parental gate over the main menu and checks that the guarded action runs once for the
 * right sum and not at all for a wrong answer or Back. ask() hands the gate a callback that
 * counts, then runs a frame and returns the gate shown. Once answered, the gate needs another
 * frame before its objects are gone, so the tests step the engine before calling gone().
 */
#include <algorithm>
#include <set>

#include "menus/MainMenu.h"
#include "menus/ParentalGate.h"
#include "platform/core/Settings.h"
#include "tests/menus/MenuSceneFixture.h"

/// The gate over the shipped main menu; a link that only counts its openings.
class ParentalGateTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    // Settings belong to the process and not to the engine, so they are reset on both sides of a
    // test to keep an automatic answer from leaking into the next.
    engine::Settings::reset();
    load("MainMenuScene");
  }
  void TearDown() override {
    engine::Settings::reset();
    MenuSceneFixture::TearDown();
  }
  ParentalGate* ask() {
    ParentalGate::Ask([this] { ++opened; });
    engine.frame(kStep);
    return ParentalGate::shown();
  }
  /// True once the gate's objects have left the scene.
  bool gone() {
    return ParentalGate::shown() == nullptr && engine.scene().findByName("ParentalGate") == nullptr;
  }

  int opened = 0;
};

TEST_F(ParentalGateTest, OnlyTheRightAnswerOpensAndEveryAnswerClosesTheGate) {
  // The values double as offsets from the right answer: with right = 2, FirstWrong gives (2 + 1) %
  // 3 = 0 and SecondWrong gives (2 + 2) % 3 = 1. Right must stay 0 and the wrong picks 1 and 2.
  enum Pick { Right, FirstWrong, SecondWrong, Back };
  struct Case {
    Pick pick;
    int opens;
  };
  for (Case c : {Case{Right, 1}, Case{FirstWrong, 0}, Case{SecondWrong, 0}, Case{Back, 0}}) {
    SCOPED_TRACE(c.pick);
    opened = 0;
    ParentalGate* gate = ask();
    ASSERT_TRUE(gate);
    EXPECT_EQ(opened, 0) << "nothing opens before an answer";
    int right = gate->rightAnswer();
    if (c.pick == Back)
      gate->Back();
    else
      gate->Answer(c.pick == Right ? right : (right + c.pick) % ParentalGate::kAnswerCount);
    engine.frame(kStep);
    EXPECT_EQ(opened, c.opens);
    EXPECT_TRUE(gone());
  }
}

TEST_F(ParentalGateTest, AsksASumOfTwoOneDigitNumbersWithThreeAnswersExactlyOneRight) {
  std::set<int> sums;
  // Two numbers from 2 to 9 give 15 possible sums, 4 to 18. Over 200 gates more than 8 of them
  // must turn up, which a fixed or barely changing question would fail.
  for (int i = 0; i < 200; ++i) {
    ParentalGate* gate = ask();
    ASSERT_TRUE(gate);
    EXPECT_GE(gate->First, 2);
    EXPECT_LE(gate->First, 9);
    EXPECT_GE(gate->Second, 2);
    EXPECT_LE(gate->Second, 9);
    const std::vector<int>& a = gate->Answers;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 3u) << "three different answers";
    EXPECT_EQ(std::count(a.begin(), a.end(), gate->First + gate->Second), 1);
    sums.insert(gate->First + gate->Second);
    gate->Back();
    engine.frame(kStep);
  }
  EXPECT_GT(sums.size(), 8u) << "the sum changes from one gate to the next";
}

TEST_F(ParentalGateTest, PrivacyAndStoreButtonsShowTheGateAndASecondAskWaitsForIt) {
  MainMenu& menu = *object("Canvas/Menu").getComponent<MainMenu>();
  for (void (MainMenu::*link)() : {&MainMenu::PrivacypolicyMethod, &MainMenu::RateUsMethod}) {
    (menu.*link)();
    engine.frame(kStep);
    ParentalGate* gate = ParentalGate::shown();
    ASSERT_TRUE(gate);
    (menu.*link)();  // a second tap lands on the gate's shade in play; here it asks again
    engine.frame(kStep);
    // The second request keeps the first gate: the same pointer is returned and the scene holds
    // one object of that name.
    EXPECT_EQ(ParentalGate::shown(), gate);
    EXPECT_EQ(engine.scene().findAllByName("ParentalGate").size(), 1u);
    gate->Back();
    engine.frame(kStep);
    EXPECT_TRUE(gone());
  }
}

TEST_F(ParentalGateTest, WithoutAWindowTheSettingAnswersWithinTwoSeconds) {
  struct Case {
    const char* setting;  // "" leaves it unset
    int opens;
  };
  // The unset case has to come first, because the settings are not reset between cases. Unset
  // opens like "pass", while an unknown word such as "maybe" refuses like "fail".
  for (Case c : {Case{"", 1}, Case{"pass", 1}, Case{"fail", 0}, Case{"maybe", 0}}) {
    SCOPED_TRACE(c.setting);
    if (*c.setting) engine::Settings::set("parental-gate", c.setting);
    opened = 0;
    ASSERT_TRUE(ask());
    // The checks lie 0.1 s before and 0.1 s after the automatic answer is due.
    run(ParentalGate::kAutoAnswerSeconds - 0.1);
    EXPECT_FALSE(gone()) << "a script has time to tap first";
    run(0.2);
    EXPECT_TRUE(gone());
    EXPECT_EQ(opened, c.opens);
  }
}
