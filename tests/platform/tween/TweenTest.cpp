/*
 * Runs the tweens made by the Tweens functions through real engine frames and checks when they
 * advance, what they write and when they end. A test makes a tween on a transform, graphic or
 * object, steps time with run or engine.frame, and reads the property back. A tween made between
 * frames advances in the next frame, while one made inside update or a completion callback waits
 * for the frame after. Tweens are tied to their target, so kill, isTweening and destruction all
 * work through it, and engine.tweens().count() shows whether one is left over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenFixture.h"

using namespace engine;
using engine::test::TweenFixture;
using engine::test::TweenSwatch;

RESCUE_CLASS(TweenSwatch) { c.field("fillAmount", &TweenSwatch::fillAmount); }

namespace {

class TweenTest : public TweenFixture {
 protected:
  GameObject& box = make("box");
  // Bound to box, so it must stay declared after it.
  RectTransform& t = box.transform();
};

/// Makes a tween of its own transform in its first every-frame callback.
class MoveOnFirstUpdate : public Behaviour {
 public:
  void update() override {
    // Without this guard a further tween would be made on each frame, and the position would no
    // longer come from a single one.
    if (m_made) return;
    m_made = true;
    Tweens::localMove(transform(), {100, 0, 0}, 1).setEase(Ease::Linear);
  }

 private:
  bool m_made = false;
};

// fmod keeps the sign of its argument, so -45 stays -45 and needs the added 360 to become 315.
// This lets two angles that differ by whole turns compare as equal.
float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360 : d;
}

}  // namespace

TEST_F(TweenTest, FirstAdvanceComesInTheNextFrame) {
  Tweens::localMove(t, {100, 0, 0}, 1).setEase(Ease::Linear);
  EXPECT_EQ(x(box), 0) << "nothing moves when the tween is made";
  engine.frame(kStep);
  EXPECT_FLOAT_EQ(x(box), 12.5f) << "the first advance uses that frame's whole time";
}

TEST_F(TweenTest, TweenMadeInAnEveryFrameCallbackWaitsForTheNextFrame) {
  GameObject& mover = make("mover");
  mover.addComponent<MoveOnFirstUpdate>();
  engine.frame(kStep);  // start, then the first update makes the tween
  EXPECT_EQ(x(mover), 0);
  // The tween gets no share of the frame it was made in: one step of 0.125 s towards 100 gives
  // 12.5, where two would give 25.
  engine.frame(kStep);
  EXPECT_FLOAT_EQ(x(mover), 12.5f);
}

TEST_F(TweenTest, ZeroDurationCompletesInTheNextUpdate) {
  int completed = 0;
  Tweens::scale(t, {2, 2, 2}, 0).onComplete([&] { ++completed; });
  // Even with no duration, the call that makes the tween writes nothing. The value, the callback
  // and the freeing of the tween come together in the next update.
  EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(completed, 0);
  engine.frame(kStep);
  EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, TweenMadeInACallbackWaitsForTheNextFrame) {
  GameObject& other = make("other");
  int secondDone = 0;
  // Both tweens have zero duration, so a single advance finishes either one. If the inner tween
  // were advanced in the phase that made it, other would already be at 5 after the first frame.
  Tweens::localMove(t, {10, 0, 0}, 0).onComplete([&] {
    Tweens::localMove(other.transform(), {5, 0, 0}, 0).onComplete([&] { ++secondDone; });
  });
  engine.frame(kStep);
  EXPECT_EQ(x(box), 10);
  EXPECT_EQ(x(other), 0) << "made during the tween phase: not advanced in it";
  engine.frame(kStep);
  EXPECT_EQ(x(other), 5);
  EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, LoopsRepeatByTheirType) {
  // Checkpoints must rise in time, because the loop runs only the difference from the last one. In
  // the OutQuad case, x at 0.25 s is 10 * (1 - 0.75 * 0.75) = 4.375. At 1.25 s the way back shows
  // the value the way out had at 0.75 s, 9.375; easing the return afresh would give 5.625. The
  // Restart case reads 0 at 1 s, where a new loop begins, but 10 at 3 s, since no loop follows the
  // last.
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    std::vector<std::pair<float, float>> xAt;  // seconds since start, x
    bool completes;
  } cases[] = {
      {"yoyo turns at each end",
       4,
       LoopType::Yoyo,
       Ease::Linear,
       {{0.5f, 5}, {1, 10}, {1.5f, 5}, {2, 0}, {2.5f, 5}, {3, 10}, {4, 0}},
       true},
      {"yoyo's way back mirrors the ease in time",
       2,
       LoopType::Yoyo,
       Ease::OutQuad,
       {{0.25f, 4.375f}, {1.25f, 9.375f}, {2, 0}},
       true},
      {"restart jumps back to the start",
       3,
       LoopType::Restart,
       Ease::Linear,
       {{0.5f, 5}, {1, 0}, {1.25f, 2.5f}, {3, 10}},
       true},
      {"incremental goes on by the same change",
       3,
       LoopType::Incremental,
       Ease::Linear,
       {{1, 10}, {1.5f, 15}, {2.5f, 25}, {3, 30}},
       true},
      {"endless never completes", -1, LoopType::Yoyo, Ease::Linear, {{20.5f, 5}, {21, 10}, {40, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share the box, and the one before may have left it elsewhere, such as at 30 after the
    // incremental loops.
    box.transform().setLocalPosition({0, 0, 0});
    int completed = 0;
    Tweens::localMove(t, {10, 0, 0}, 1).setEase(c.ease).setLoops(c.loops, c.type).onComplete([&] {
      ++completed;
    });
    float now = 0;
    for (size_t i = 0; i < c.xAt.size(); ++i) {
      auto [at, expected] = c.xAt[i];
      run(at - now);
      now = at;
      EXPECT_NEAR(x(box), expected, 1e-4) << "at " << at << " s";
      // Completion is reported once, at the end of the last loop, and not at the end of each loop.
      bool last = i + 1 == c.xAt.size();
      EXPECT_EQ(completed, c.completes && last ? 1 : 0) << "at " << at << " s";
    }
    // A further second shows that completion is not reported again.
    run(1);
    EXPECT_EQ(completed, c.completes ? 1 : 0);
    // The endless case is still running here, and its callback refers to a counter that ends with
    // this pass of the loop.
    Tweens::kill(t);
  }
}

TEST_F(TweenTest, DelayWaitsOnceThenStartsFromTheValueAtThatMoment) {
  int started = 0;
  Tweens::localMove(t, {100, 0, 0}, 1)
      .setEase(Ease::Linear)
      .setDelay(1)
      .setLoops(2, LoopType::Restart)
      .onStart([&] { ++started; });
  run(0.75f);
  EXPECT_EQ(x(box), 0);
  EXPECT_EQ(started, 0);
  t.setLocalPosition({50, 0, 0});  // moved by someone else during the delay
  // This makes 1.5 s in total: one second of delay and half of the move from 50 to 100, hence 75.
  run(0.75f);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(x(box), 75) << "half-way from 50, where the object was when the delay ended";
  // The first loop ends at 2 s and the second begins again at 50, so 2.5 s is half-way once more.
  // With a second delay the move would not have resumed yet.
  run(1);
  EXPECT_FLOAT_EQ(x(box), 75) << "the second loop follows without a second delay";
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, ZeroTimeScaleFreezesGameTimeTweensButNotRealTimeOnes) {
  GameObject& cover = make("cover");
  auto& bar = *cover.addComponent<TweenSwatch>();
  int gameDone = 0, realDone = 0, snapDone = 0;
  Tweens::localMove(t, {100, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] { ++gameDone; });
  Tweens::fill(bar, 1, 1).setEase(Ease::Linear).setIgnoreTimeScale().onComplete([&] { ++realDone; });
  run(0.25f);
  Time::setTimeScale(0);
  // Made while game time stands still, so even a tween without length has to stay pending until
  // the scale is back at 1.
  Tweens::scale(t, {3, 3, 3}, 0).onComplete([&] { ++snapDone; });
  run(0.5f);
  EXPECT_FLOAT_EQ(x(box), 25);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.75f);
  EXPECT_EQ(snapDone, 0) << "a zero-length game-time tween waits for game time too";
  run(0.5f);
  EXPECT_EQ(realDone, 1);
  EXPECT_EQ(gameDone, 0);
  Time::setTimeScale(1);
  // The move used 0.25 s before the freeze, so exactly the remaining 0.75 s completes it.
  run(0.75f);
  EXPECT_EQ(gameDone, 1);
  EXPECT_EQ(snapDone, 1);
  EXPECT_FLOAT_EQ(x(box), 100);
}

TEST_F(TweenTest, KillingATargetsTweensMidway) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "with completion" : "without completion");
    // The box outlives each pass, so the second pass has to undo where the first left it.
    t.setLocalPosition({0, 0, 0});
    t.setLocalScale({1, 1, 1});
    GameObject& other = make("other");
    int moveDone = 0, otherDone = 0;
    Tweens::localMove(t, {100, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] { ++moveDone; });
    // This loop has no last end to reach, yet killing with completion still puts the scale at the
    // end value 2. Without completion it stays at the half-way 1.5.
    Tweens::scale(t, {2, 2, 2}, 1).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    Tweens::localMove(other.transform(), {10, 0, 0}, 1).onComplete([&] { ++otherDone; });
    run(0.5f);
    ASSERT_TRUE(Tweens::isTweening(t));
    // The result is the number of tweens killed: the move and the scale, but not the tween on the
    // other object.
    EXPECT_EQ(Tweens::kill(t, complete), 2);
    EXPECT_FALSE(Tweens::isTweening(t));
    EXPECT_TRUE(Tweens::isTweening(other.transform())) << "other targets keep their tweens";
    EXPECT_FLOAT_EQ(x(box), complete ? 100 : 50);
    EXPECT_EQ(t.localScale().x, complete ? 2 : 1.5f);
    EXPECT_EQ(moveDone, complete ? 1 : 0);
    run(1);
    EXPECT_FLOAT_EQ(x(box), complete ? 100 : 50) << "a killed tween never moves again";
    EXPECT_EQ(moveDone, complete ? 1 : 0);
    EXPECT_EQ(otherDone, 1);
    other.destroy();
    engine.frame(0);
  }
}

TEST_F(TweenTest, KillingWithCompletionKeepsTweensMadeByTheCallbacks) {
  // The callback runs inside kill and makes a new tween on the very target being killed. Kill must
  // take only the tweens that were there when it was called; otherwise the new one would be lost,
  // and the box would stay at 10 instead of going on to 20.
  Tweens::localMove(t, {10, 0, 0}, 1).onComplete([&] { Tweens::localMove(t, {20, 0, 0}, 0); });
  Tweens::kill(t, true);
  EXPECT_EQ(x(box), 10);
  EXPECT_TRUE(Tweens::isTweening(t));
  engine.frame(kStep);
  EXPECT_EQ(x(box), 20);
}

TEST_F(TweenTest, OnCompleteMayKillAndMakeTweens) {
  GameObject& other = make("other");
  RectTransform& o = other.transform();
  Tweens::localMove(t, {10, 0, 0}, 0.25f).onComplete([&] {
    Tweens::kill(o);                                           // a tween later in this same phase
    Tweens::kill(t);                                           // the finishing tween itself
    Tweens::scale(t, {2, 2, 2}, 0.25f).setEase(Ease::Linear);  // and a new one on its target
  });
  // Made after the tween on box, so it is advanced after it within a frame. It gets the first
  // frame, 12.5, and is killed in the second by the callback before its turn comes.
  Tweens::localMove(o, {100, 0, 0}, 1).setEase(Ease::Linear);
  run(0.25f);
  EXPECT_EQ(x(box), 10);
  EXPECT_FLOAT_EQ(x(other), 12.5f) << "killed before its turn in the phase the callback ran in";
  // The scale tween made in the callback starts with the next frame, so these two frames are its
  // whole 0.25 s.
  run(0.25f);
  EXPECT_FLOAT_EQ(x(other), 12.5f);
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, TweenDiesWithItsObjectOrComponent) {
  // Each case pairs a way to make a tween with a way to destroy what it depends on. The callback
  // must then never run, as the tween was dropped and not completed.
  struct Case {
    const char* name;
    std::function<void(GameObject&, TweenSwatch&, int&)> makeTween;
    std::function<void(GameObject&, TweenSwatch&)> destroy;
  } cases[] = {
      {"transform tween, object destroyed",
       [](GameObject& o, TweenSwatch&, int& done) {
         Tweens::localMove(o.transform(), {100, 0, 0}, 1).onComplete([&] { ++done; });
       },
       [](GameObject& o, TweenSwatch&) { o.destroy(); }},
      {"fade, graphic destroyed alone",
       [](GameObject&, TweenSwatch& g, int& done) { Tweens::fade(g, 0, 1).onComplete([&] { ++done; }); },
       [](GameObject& o, TweenSwatch& g) { o.destroyComponent(&g); }},
      {"value tween, its object destroyed during the delay",
       [](GameObject& o, TweenSwatch& g, int& done) {
         // The getter and setter hold a plain reference to the graphic. The object passed first
         // ties the tween's life to its owner, so that neither is called once the graphic is gone.
         Tweens::value(
             o, [&g] { return g.fillAmount; }, [&g](float f) { g.fillAmount = f; }, 1, 1)
             .setDelay(0.5f)
             .onComplete([&] { ++done; });
       },
       [](GameObject& o, TweenSwatch&) { o.destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& doomed = make("doomed");
    auto& graphic = *doomed.addComponent<TweenSwatch>();
    int done = 0;
    c.makeTween(doomed, graphic, done);
    // The first two tweens are now a quarter of the way along, while the value tween is still
    // waiting out its 0.5 s delay.
    run(0.25f);
    c.destroy(doomed, graphic);
    run(2);  // under the sanitizer, any touch of the freed target is caught here
    EXPECT_EQ(done, 0);
    EXPECT_EQ(engine.tweens().count(), 0u);
  }
}

TEST_F(TweenTest, EachKindWritesItsOwnProperty) {
  GameObject& parent = make("parent");
  // The offset makes world and local positions differ, so a world move that wrote the local
  // position would be noticed. World x runs from 1000 to 1100 and is 1050 half-way.
  parent.transform().setLocalPosition({1000, 0, 0});
  GameObject& child = make("child", &parent);
  RectTransform& c = child.transform();
  auto& g = *child.addComponent<TweenSwatch>();
  struct Case {
    const char* name;
    std::function<Tween&()> makeTween;
    std::function<float()> read;
    float half, end;
  } cases[] = {
      {"local move",
       [&]() -> Tween& {
         return Tweens::localMove(c, {100, 0, 0}, 1);
       },
       [&] { return c.localPosition().x; }, 50, 100},
      {"world move",
       [&]() -> Tween& {
         return Tweens::move(c, {1100, 0, 0}, 1);
       },
       [&] { return c.position().x; }, 1050, 1100},
      {"anchored move",
       [&]() -> Tween& {
         return Tweens::anchoredMove(c, {0, 80}, 1);
       },
       [&] { return c.anchoredPosition().y; }, 40, 80},
      {"local rotate",
       [&]() -> Tween& {
         return Tweens::localRotate(c, {0, 0, 90}, 1);
       },
       [&] { return c.localEulerAngles().z; }, 45, 90},
      {"world rotate under a turned parent",
       [&]() -> Tween& {
         // Turned here, after the reset at the top of the loop, and undone by the next one. The
         // child's own angle is 0, so its world angle starts at 30, and half-way to 90 is 60.
         parent.transform().setLocalEulerAngles({0, 0, 30});
         return Tweens::rotate(c, {0, 0, 90}, 1);
       },
       [&] { return c.rotation(); }, 60, 90},
      {"scale",
       [&]() -> Tween& {
         return Tweens::scale(c, {3, 3, 3}, 1);
       },
       [&] { return c.localScale().y; }, 2, 3},
      {"colour",
       [&]() -> Tween& {
         return Tweens::color(g, {0, 1, 1, 1}, 1);
       },
       [&] { return g.color.r; }, 0.5f, 0},
      {"fade", [&]() -> Tween& { return Tweens::fade(g, 1, 1); }, [&] { return g.color.a; }, 0.5f, 1},
      {"fill", [&]() -> Tween& { return Tweens::fill(g, 1, 1); }, [&] { return g.fillAmount; }, 0.5f, 1},
      {"jump rises above the straight path",
       [&]() -> Tween& {
         // The straight path is flat at 0, so half-way through the single jump y is the full jump
         // height of 300.
         return Tweens::anchoredJump(c, {0, 0}, 300, 1, 1);
       },
       [&] { return c.anchoredPosition().y; }, 300, 0},
      {"two jumps land half-way",
       [&]() -> Tween& {
         // Two jumps in one second take half a second each, so the half-way reading falls on the
         // first landing, at height 0.
         return Tweens::localJump(c, {100, 0, 0}, 300, 2, 1);
       },
       [&] { return c.localPosition().y; }, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The cases share one child, and the expected values assume these starting points. The tween
    // is made only afterwards, through makeTween, so that it sees them. Alpha and fill start at 0
    // to give the fade and fill tweens a distance to cover.
    c.setLocalPosition({0, 0, 0});
    c.setLocalEulerAngles({0, 0, 0});
    c.setLocalScale({1, 1, 1});
    parent.transform().setLocalEulerAngles({0, 0, 0});
    g.color = {1, 1, 1, 0};
    g.fillAmount = 0;
    k.makeTween().setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(k.read(), k.half, 1e-3);
    run(0.5f);
    EXPECT_NEAR(k.read(), k.end, 1e-3);
    EXPECT_EQ(engine.tweens().count(), 0u);
  }
}

TEST_F(TweenTest, RotationTakesTheShortWayAndRelativeTurnsInFull) {
  // An absolute turn takes the shorter direction: 350 to 10 goes forward by 20 and passes 360,
  // which counts as 0, while 0 to 270 goes back by 90 and passes -45, which counts as 315. A
  // relative turn is added in full: 90 with -720 ends at -630 and passes -270, the same direction
  // as 90.
  struct Case {
    float from, to;
    bool relative;
    float half, end;
  } cases[] = {
      {350, 10, false, 0, 10},      {10, 350, false, 0, 350}, {0, 270, false, 315, 270},
      {-170, 170, false, 180, 170}, {0, 360, true, 180, 360}, {90, -720, true, 90, -630},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.from) + " -> " + std::to_string(k.to));
    t.setLocalEulerAngles({0, 0, k.from});
    Tweens::localRotate(t, {0, 0, k.to}, 1).setEase(Ease::Linear).setRelative(k.relative);
    run(0.5f);
    // Only the half-way angle is compared by direction, since the tween may hold -45 where the
    // table says 315. The end is compared unwrapped, so 270 must not come out as -90.
    EXPECT_NEAR(wrap360(t.localEulerAngles().z), wrap360(k.half), 1e-3);
    run(0.5f);
    EXPECT_NEAR(t.localEulerAngles().z, k.end, 1e-3) << "the end is the angle asked for";
  }
}

TEST_F(TweenTest, PausePlayAndRestart) {
  Tween& tween = Tweens::localMove(t, {100, 0, 0}, 1).setEase(Ease::Linear).setDelay(0.5f);
  // The tween is freed when it completes, so the test goes on through the handle, which then tests
  // false, and not through the reference.
  TweenHandle handle = tween.handle();
  // Half a second of delay and half of the move give 50.
  run(1);
  EXPECT_FLOAT_EQ(x(box), 50);
  handle.get()->pause();
  run(1);
  EXPECT_FLOAT_EQ(x(box), 50);
  EXPECT_TRUE(Tweens::isTweening(t)) << "a paused tween still counts";
  handle.get()->play();
  run(0.25f);
  EXPECT_FLOAT_EQ(x(box), 75);
  handle.get()->restart();
  EXPECT_EQ(x(box), 0) << "back at the start at once";
  run(0.5f);
  EXPECT_EQ(x(box), 0) << "waits the delay again";
  run(1);
  EXPECT_FLOAT_EQ(x(box), 100);
  EXPECT_FALSE(handle) << "completed and freed";
  EXPECT_FALSE(Tweens::isTweening(t));
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenCanBeRestarted) {
  int done = 0;
  TweenHandle handle =
      Tweens::localMove(t, {100, 0, 0}, 0.5f).setAutoKill(false).onComplete([&] { ++done; }).handle();
  // Twice the tween's length, so it has completed with time to spare. The handle stays valid only
  // because auto-kill is off.
  run(1);
  ASSERT_TRUE(handle);
  EXPECT_TRUE(handle.get()->complete());
  // A completed tween that is kept does not count as tweening, unlike a paused one.
  EXPECT_FALSE(Tweens::isTweening(t));
  handle.get()->restart();
  EXPECT_EQ(x(box), 0);
  run(1);
  EXPECT_EQ(x(box), 100);
  // The completion callback stays attached through the restart and runs once for each time the
  // tween is played to its end.
  EXPECT_EQ(done, 2);
}
