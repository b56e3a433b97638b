/*
 * Drives PresetAnimation components through whole engine frames and reads the position, rotation,
 * scale, alpha or fill that results. A typical test adds configured presets to objects, calls
 * startScene so that the autoPlay ones are set up, then alternates run with the static calls that
 * restart, pause or play presets by id. Those calls take either one object or the whole scene. The
 * last test needs no frames: it checks the registered fields and the validation of settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/tween/PresetAnimation.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenFixture.h"

using namespace engine;
using engine::test::TweenFixture;
using engine::test::TweenSwatch;

namespace {

class PresetAnimationTest : public TweenFixture {
 protected:
  using Type = PresetAnimation::Type;

  // Linear easing keeps expected values proportional to time. The duration is left at its default,
  // which the tests take to be one second. The returned reference lets a test change further
  // settings before startScene.
  PresetAnimation& preset(GameObject& o, const std::string& id, Type type, Vec3 end, bool autoPlay = true) {
    auto& p = *o.addComponent<PresetAnimation>();
    p.id = id;
    p.animationType = type;
    p.endValue = end;
    p.ease = Ease::Linear;
    p.autoPlay = autoPlay;
    return p;
  }
  // The target alpha travels in endFloat, so endValue stays zero. With autoPlay off, the fade
  // waits for a call by id.
  PresetAnimation& fadePreset(GameObject& o, const std::string& id, float alpha) {
    PresetAnimation& p = preset(o, id, Type::Fade, {}, false);
    p.endFloat = alpha;
    return p;
  }
  /// Runs the scene-start frame, in which autoPlay presets are set up.
  void startScene() { engine.frame(0); }

  // The base class and its engine are constructed before this member, so the object can be made
  // here. That also puts it ahead of SetUp.
  GameObject& box = make("box");
};

}  // namespace

TEST_F(PresetAnimationTest, RestartByIdGoesBackToTheStartAndPlaysAfterTheDelay) {
  preset(box, "Go", Type::LocalMove, {100, 0, 0}).delay = 0.5f;
  startScene();
  // Half of this second is delay and half is movement, which gives 50 of 100.
  run(1);
  EXPECT_FLOAT_EQ(x(box), 50);
  PresetAnimation::restartById(box, "Go");
  EXPECT_EQ(x(box), 0) << "back at the start value at once";
  run(0.5f);
  EXPECT_EQ(x(box), 0) << "the delay is waited again";
  run(1);
  EXPECT_FLOAT_EQ(x(box), 100);
  run(1);
  PresetAnimation::restartById(box, "Go");
  EXPECT_EQ(x(box), 0) << "a completed preset restarts too";
  run(1.5f);
  EXPECT_FLOAT_EQ(x(box), 100);
}

TEST_F(PresetAnimationTest, PauseByIdPauseAllAndPlayById) {
  // Each loop adds another -360 degrees to where the last one ended. Half a second gives -180, and
  // one more second after the pause gives -540.
  PresetAnimation& spin = preset(box, "Spin", Type::LocalRotate, {0, 0, -360});
  spin.relative = true;
  spin.loops = -1;
  spin.loopType = LoopType::Incremental;
  // Growing from 1 to 5 in four seconds adds 1 per second, so the scale is 2 after the first
  // second.
  preset(box, "Grow", Type::Scale, {5, 5, 5}, true).duration = 4;
  startScene();
  run(0.5f);
  PresetAnimation::pauseById(box, "Spin");
  run(0.5f);
  EXPECT_FLOAT_EQ(box.transform().localEulerAngles().z, -180);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 2) << "only the named preset pauses";
  PresetAnimation::pauseAll(box);
  run(0.5f);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 2);
  PresetAnimation::playById(box, "Spin");
  run(1);
  EXPECT_FLOAT_EQ(box.transform().localEulerAngles().z, -540) << "the spin goes on past a whole turn";
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 2) << "the other preset stays paused";
  EXPECT_TRUE(spin.isPlaying());
}

TEST_F(PresetAnimationTest, MissingIdDoesNothing) {
  preset(box, "Go", Type::LocalMove, {100, 0, 0});
  startScene();
  run(0.5f);
  // Counted while the move is half-way, so a call with an unknown id that made or removed a tween
  // would show up as a different count.
  size_t tweens = engine.tweens().count();
  PresetAnimation::restartById(box, "Gone");
  PresetAnimation::pauseById(box, "Gone");
  PresetAnimation::restartById(engine.scene(), "Gone");
  PresetAnimation::pauseById(engine.scene(), "Gone");
  PresetAnimation::playById(engine.scene(), "Gone");
  EXPECT_EQ(engine.tweens().count(), tweens);
  run(0.5f);
  EXPECT_FLOAT_EQ(x(box), 100) << "the preset that is there plays on untouched";
}

TEST_F(PresetAnimationTest, SceneWideRestartReachesEveryObjectWithTheId) {
  GameObject& shown = make("shown");
  GameObject& hidden = make("hidden");
  GameObject& other = make("other");
  for (GameObject* o : {&shown, &hidden, &other}) o->addComponent<TweenSwatch>()->color.a = 0;
  fadePreset(shown, "FadeIn", 1);
  fadePreset(hidden, "FadeIn", 1);
  fadePreset(other, "Other", 1);
  // Deactivated before the first frame, so the scene-wide restart has to find a preset on an
  // inactive object, and its fade has to advance there too.
  hidden.setActive(false);
  startScene();
  run(1);
  EXPECT_EQ(engine.tweens().count(), 0u) << "presets without autoPlay wait to be asked";
  PresetAnimation::restartById(engine.scene(), "FadeIn");
  run(1);
  EXPECT_FLOAT_EQ(shown.getComponent<TweenSwatch>()->color.a, 1);
  EXPECT_FLOAT_EQ(hidden.getComponent<TweenSwatch>()->color.a, 1);
  EXPECT_EQ(other.getComponent<TweenSwatch>()->color.a, 0);
}

TEST_F(PresetAnimationTest, EachPresetStartsFromWhereItsObjectIsWhenFirstPlayed) {
  auto& fade = *box.addComponent<TweenSwatch>();
  fade.color.a = 0;
  fadePreset(box, "FadeIn", 1);
  fadePreset(box, "FadeOut", 0);
  startScene();
  // Both presets write the same alpha, and each takes its start value when first played. FadeIn
  // therefore starts from 0 and FadeOut from 1. Had FadeOut taken its start at scene start, it
  // would fade from 0 to 0 and the half-way check of 0.5 would fail.
  PresetAnimation::restartById(box, "FadeIn");
  run(1);
  EXPECT_FLOAT_EQ(fade.color.a, 1);
  PresetAnimation::restartById(box, "FadeOut");
  run(0.5f);
  EXPECT_FLOAT_EQ(fade.color.a, 0.5f) << "fading out from 1, where the fade-in left it";
  run(0.5f);
  EXPECT_EQ(fade.color.a, 0);
  PresetAnimation::restartById(box, "FadeOut");
  EXPECT_EQ(fade.color.a, 1) << "a restart goes back to that preset's own start";
  // The restart writes the start value at once, so alpha goes from FadeOut's 1 to FadeIn's 0
  // before a frame runs.
  PresetAnimation::restartById(box, "FadeIn");
  EXPECT_EQ(fade.color.a, 0);
  run(0.5f);
  EXPECT_FLOAT_EQ(fade.color.a, 0.5f) << "the later restart of the pair wins";
}

TEST_F(PresetAnimationTest, KilledPresetIsBuiltAnewFromItsStartValue) {
  box.transform().setLocalPosition({20, 0, 0});
  preset(box, "Go", Type::LocalMove, {100, 0, 0});
  startScene();
  // Half-way from 20 to 100 is 60.
  run(0.5f);
  EXPECT_FLOAT_EQ(x(box), 60);
  Tweens::kill(box.transform());
  run(0.5f);
  EXPECT_FLOAT_EQ(x(box), 60);
  // The killed tween is gone, but the preset still knows its first start value. Reading the
  // position afresh would begin at 60, where the kill left the box, instead of 20.
  PresetAnimation::restartById(box, "Go");
  EXPECT_EQ(x(box), 20);
  run(1);
  EXPECT_FLOAT_EQ(x(box), 100);
}

TEST_F(PresetAnimationTest, FillTweensTheImagesFillAmountAndAMissingGraphicIsReported) {
  GameObject& bar = make("bar", &box);
  auto& image = *bar.addComponent<TweenSwatch>();
  preset(bar, "Fill", Type::Fill, {}).endFloat = 0.5f;
  GameObject& bare = make("bare", &box);
  fadePreset(bare, "FadeIn", 1);
  startScene();
  // Only the growth of the count matters, as earlier messages may name the same path. The object
  // bare has no graphic to fade, so the restart must add exactly one message.
  int before = Log::countContaining("box/bare");
  PresetAnimation::restartById(bare, "FadeIn");
  EXPECT_EQ(Log::countContaining("box/bare"), before + 1);
  run(1);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);
}

TEST_F(PresetAnimationTest, PresetDiesWithItsComponent) {
  PresetAnimation& p = preset(box, "Go", Type::LocalMove, {100, 0, 0});
  startScene();
  run(0.5f);
  box.destroyComponent(&p);
  engine.frame(kStep);  // the removal takes effect at the end of this frame
  // Sampled only after the removal frame, because the tween may still move the box during it.
  float stopped = x(box);
  run(0.5f);
  EXPECT_EQ(x(box), stopped);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(PresetAnimationTest, SceneFilesNameItsSettingsAndBadValuesAreRejected) {
  const ClassInfo* info = ClassRegistry::get().find("PresetAnimation");
  ASSERT_NE(info, nullptr);
  auto component = ClassRegistry::get().create("PresetAnimation");
  auto& p = static_cast<PresetAnimation&>(*component);
  // Goes the way a value in a scene file would: find the field by name, parse the enumerator's
  // name, then store the number through the field. The lambda returns nothing because the ASSERT
  // macros need a void function; a failed one leaves the lambda, not the test.
  auto setEnum = [&](const char* field, const char* value) {
    const FieldInfo* f = info->field(field);
    ASSERT_NE(f, nullptr) << field;
    auto parsed = f->enumInfo()->parse(value);
    ASSERT_TRUE(parsed) << value;
    EXPECT_TRUE(f->set(&p, 0, *parsed));
  };
  setEnum("animationType", "Fade");
  setEnum("ease", "OutBounce");
  setEnum("loopType", "Yoyo");
  EXPECT_EQ(p.animationType, PresetAnimation::Type::Fade);
  EXPECT_EQ(p.ease, Ease::OutBounce);
  EXPECT_EQ(p.loopType, LoopType::Yoyo);
  for (const char* name : {"id", "endValue", "endFloat", "endColor", "duration", "delay", "loops", "relative",
                           "autoPlay", "ignoreTimeScale", "jumpPower", "jumps"})
    EXPECT_NE(info->field(name), nullptr) << name;

  struct Case {
    const char* what;
    void (*spoil)(PresetAnimation&);
    bool valid;
  } cases[] = {
      {"defaults", [](PresetAnimation&) {}, true},
      {"endless loops", [](PresetAnimation& q) { q.loops = -1; }, true},
      {"negative duration", [](PresetAnimation& q) { q.duration = -1; }, false},
      {"negative delay", [](PresetAnimation& q) { q.delay = -0.5f; }, false},
      {"loops below -1", [](PresetAnimation& q) { q.loops = -2; }, false},
      {"jump without jumps",
       [](PresetAnimation& q) {
         q.animationType = PresetAnimation::Type::Jump;
         q.jumps = 0;
       },
       false},
  };
  for (const Case& c : cases) {
    // A new component for each case keeps one case's settings out of the next. An empty result
    // from validate means the settings are accepted.
    PresetAnimation fresh;
    c.spoil(fresh);
    EXPECT_EQ(info->validate(fresh).empty(), c.valid) << c.what;
  }
}
