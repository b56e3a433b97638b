/*
 * Runs particle emitters in a live engine with fixed frame steps and checks their counts, play
 * state and painted look. A test takes an emitter from the fixture, plays it, steps frames with
 * run(), then reads the particle count or has the emitter paint into a painter that records points
 * and colours instead of drawing. The look cases send one test body through a table of presets and
 * judge averages over the recorded points with wide margins, so a few scattered particles do not
 * decide the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/ParticleEmitter.h"
#include "platform/canvas/Painter.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {

/// Keeps what was painted: every vertex, outline point and quad corner as a coloured point.
class RecordingPainter : public Painter {
 public:
  struct Mark {
    Vec2 position;
    Color color;
  };
  std::vector<Mark> marks;
  // Triangles and shapes share one count and quads have their own, so a test can tell whether
  // particles went out as a graphic or as built geometry.
  int geometryCalls = 0, quads = 0;

  void drawTriangles(const std::vector<PaintVertex>& vertices, const Sprite&, Vec2) override {
    ++geometryCalls;
    for (auto& v : vertices) marks.push_back({v.position, v.color});
  }
  void drawQuad(const Vec2 corners[4], Color tint, const Sprite&) override {
    ++quads;
    for (int i = 0; i < 4; ++i) marks.push_back({corners[i], tint});
  }
  void drawShapes(const std::vector<Vec2>& points, const std::vector<PaintShape>& shapes) override {
    ++geometryCalls;
    // A shape is a run of count points from first on in the shared list: first 4 and count 3
    // record points 4, 5 and 6, all in the shape's one colour.
    for (const PaintShape& s : shapes)
      for (uint32_t i = 0; i < s.count; ++i) marks.push_back({points[s.first + i], s.color});
  }
  float pixelsPerUnit() const override { return 1; }

  Vec2 centroid() const {
    Vec2 sum;
    for (auto& m : marks) sum = sum + m.position;
    return marks.empty() ? sum : sum / static_cast<float>(marks.size());
  }
  Color meanColor() const {
    Color sum{0, 0, 0, 0};
    for (auto& m : marks) sum = {sum.r + m.color.r, sum.g + m.color.g, sum.b + m.color.b, sum.a + m.color.a};
    // Counting at least 1 keeps an empty recording at zero in all four channels instead of
    // dividing by zero.
    float n = static_cast<float>(std::max<size_t>(1, marks.size()));
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
  }
  /// Distinct colours by hue, in twelve buckets, among clearly coloured marks.
  int hues() const {
    std::set<int> buckets;
    for (auto& m : marks) {
      float hi = std::max({m.color.r, m.color.g, m.color.b}),
            lo = std::min({m.color.r, m.color.g, m.color.b});
      // Near-grey marks have no clear hue, and the limit also keeps hi - lo, the divisor below,
      // well away from zero.
      if (hi - lo < 0.25f) continue;
      float h;
      // Hue runs from 0 to 6 with red at 0, green at 2 and blue at 4. Adding 6 before fmod folds
      // the negative side of red: magenta gives -1 + 6 = 5.
      if (hi == m.color.r)
        h = std::fmod((m.color.g - m.color.b) / (hi - lo) + 6, 6.0f);
      else if (hi == m.color.g)
        h = (m.color.b - m.color.r) / (hi - lo) + 2;
      else
        h = (m.color.r - m.color.g) / (hi - lo) + 4;
      // Half steps give the twelve buckets: orange (1, 0.5, 0) has h = 0.5 and lands in 1, pure
      // green has h = 2 and lands in 4.
      buckets.insert(static_cast<int>(h * 2));
    }
    return static_cast<int>(buckets.size());
  }
};

}  // namespace

class ParticleEmitterTest : public ::testing::Test {
 protected:
  // The clock is static rather than part of the engine member, so time run up by one test would
  // otherwise carry over into the next.
  void SetUp() override { Time::reset(); }

  ParticleEmitter* emitter(ParticlePreset preset, const char* name = "Fx") {
    GameObject* o = engine.scene().createObject(name);
    auto* e = o->addComponent<ParticleEmitter>();
    e->preset = preset;
    return e;
  }
  void run(float seconds, float dt = 1 / 30.0f) {
    // The small slack absorbs float rounding: for 0.5 s at 1/30, fifteen steps may add up to a
    // hair under 0.5, and without it a sixteenth frame would run.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.frame(dt);
  }

  Engine engine;
};

TEST_F(ParticleEmitterTest, StopEndsEmissionAndLetsParticlesDieOut) {
  ParticleEmitter* water = emitter(ParticlePreset::WaterStream);
  EXPECT_FALSE(water->isPlaying());
  water->play();
  EXPECT_TRUE(water->isPlaying());
  run(0.5f);
  int streaming = water->particleCount();
  EXPECT_GT(streaming, 20);
  water->stop();
  EXPECT_FALSE(water->isPlaying()) << "not playing from the moment it stops";
  // One frame after the stop the count may fall as drops expire but must not rise above the
  // streaming count.
  engine.frame(1 / 30.0f);
  EXPECT_GT(water->particleCount(), 0) << "drops already out keep flying";
  EXPECT_LE(water->particleCount(), streaming);
  run(1.5f);
  EXPECT_EQ(water->particleCount(), 0);
  EXPECT_FALSE(water->isPlaying());
}

TEST_F(ParticleEmitterTest, BurstEndsByItselfAndPlayBurstsAgain) {
  ParticleEmitter* sparkle = emitter(ParticlePreset::Sparkle);
  sparkle->play();
  engine.frame(1 / 30.0f);
  int burst = sparkle->particleCount();
  EXPECT_EQ(burst, sparkle->settings().burstCount);
  run(0.3f);
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_EQ(sparkle->particleCount(), burst) << "a burst emits nothing after its start";
  run(2);
  EXPECT_FALSE(sparkle->isPlaying());
  EXPECT_EQ(sparkle->particleCount(), 0);
  sparkle->play();
  engine.frame(1 / 30.0f);
  EXPECT_EQ(sparkle->particleCount(), burst);
}

TEST_F(ParticleEmitterTest, LoopingBurstRepeatsEachCycle) {
  ParticleEmitter* e = emitter(ParticlePreset::Custom);
  // With no steady rate and a lifetime far beyond the 1.2 s run, no particle dies, so the count is
  // the total emitted: three bursts of 5 make 15.
  e->rate = 0, e->burstCount = 5, e->duration = 0.5f, e->lifetime = 10, e->loop = true;
  e->play();
  run(1.2f, 0.1f);  // bursts at 0, 0.5 and 1.0 s
  EXPECT_EQ(e->particleCount(), 15);
  EXPECT_TRUE(e->isPlaying());
}

TEST_F(ParticleEmitterTest, SettingsOverrideThePreset) {
  ParticleEmitter* e = emitter(ParticlePreset::Flames);
  ParticleSettings preset = ParticleSettings::preset(ParticlePreset::Flames);
  e->rate = 5;
  e->gravity = 0;  // zero is a setting, not "unset"
  e->colors = {{0, 1, 0, 1}};
  ParticleSettings s = e->settings();
  EXPECT_EQ(s.rate, 5);
  EXPECT_EQ(s.gravity, 0);
  EXPECT_EQ(s.colors.size(), 1u);
  EXPECT_EQ(s.lifetime, preset.lifetime);
  EXPECT_EQ(s.shape, ParticleShape::Flame);
}

TEST_F(ParticleEmitterTest, PlayOnAwakeStartsWhenShownAndHiddenEmittersWait) {
  GameObject* fire = engine.scene().createObject("Fire");
  // Hidden before the component is added, so the emitter cannot start during setup; showing it
  // later must start it at once, without a frame in between.
  fire->setActive(false);
  auto* e = fire->addComponent<ParticleEmitter>();
  e->preset = ParticlePreset::Flames;
  e->playOnAwake = true;
  run(0.5f);
  EXPECT_FALSE(e->isPlaying());
  fire->setActive(true);
  EXPECT_TRUE(e->isPlaying());
  run(0.5f);
  int count = e->particleCount();
  EXPECT_GT(count, 0);
  fire->setActive(false);
  run(0.5f);
  EXPECT_EQ(e->particleCount(), count) << "a hidden emitter is not advanced";
}

TEST_F(ParticleEmitterTest, SameSeedRepeatsAndOtherSeedDiffers) {
  auto paintAfter = [&](ParticleEmitter* e) {
    RecordingPainter painter;
    e->paint(painter);
    return painter.marks;
  };
  ParticleEmitter* a = emitter(ParticlePreset::Confetti, "A");
  ParticleEmitter* b = emitter(ParticlePreset::Confetti, "B");
  ParticleEmitter* c = emitter(ParticlePreset::Confetti, "C");
  a->seed = b->seed = 42;
  c->seed = 43;
  for (auto* e : {a, b, c}) e->play();
  run(0.5f);
  auto ma = paintAfter(a), mb = paintAfter(b), mc = paintAfter(c);
  ASSERT_EQ(ma.size(), mb.size());
  ASSERT_FALSE(ma.empty());
  bool same = true, differs = ma.size() != mc.size();
  // The size assertion above keeps mb[i] in range. Nothing does that for mc, so its length is
  // tested before mc[i] is read.
  for (size_t i = 0; i < ma.size(); ++i) {
    same = same && ma[i].position == mb[i].position && ma[i].color == mb[i].color;
    differs = differs || i >= mc.size() || !(ma[i].position == mc[i].position);
  }
  EXPECT_TRUE(same);
  EXPECT_TRUE(differs);
}

TEST_F(ParticleEmitterTest, GravityPullsDownTheScreenWhicheverWayTheEmitterTurns) {
  ParticleEmitter* e = emitter(ParticlePreset::WaterStream);
  // Half a turn must reverse the direction of emission but not gravity; if gravity turned too, the
  // stream would rise and its centre would have a positive y.
  e->transform().setLocalEulerAngles({0, 0, 180});  // the hose points left
  e->play();
  run(0.6f);
  RecordingPainter painter;
  e->paint(painter);
  Vec2 c = painter.centroid();
  EXPECT_LT(c.x, -100) << "the stream follows the emitter's turn";
  EXPECT_LT(c.y, -20) << "and still falls down the screen";
}

TEST_F(ParticleEmitterTest, SpriteDrawsEachParticleAsATintedQuad) {
  ParticleEmitter* e = emitter(ParticlePreset::Sparkle);
  e->sprite = Sprite{"star"};
  e->color = {1, 0, 0, 1};
  e->play();
  engine.frame(1 / 30.0f);
  RecordingPainter painter;
  e->paint(painter);
  EXPECT_EQ(painter.quads, e->particleCount());
  EXPECT_EQ(painter.geometryCalls, 0);
  for (auto& m : painter.marks) EXPECT_EQ(m.color.g, 0) << "the graphic's colour tints each particle";
}

enum class Hue { Blue, Warm, Grey, Many };
enum class Drift { Up, Down, Around };

struct LookCase {
  const char* name;
  ParticlePreset preset;
  Hue hue;
  Drift drift;
  float seconds;  // how long it runs before the frame is painted
};

class ParticleLookTest : public ParticleEmitterTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ParticleLookTest, PaintedFrameLooksLikeItsPreset) {
  const LookCase& c = GetParam();
  ParticleEmitter* e = emitter(c.preset);
  e->play();
  run(c.seconds);
  RecordingPainter painter;
  e->paint(painter);
  // An empty recording has a mean colour of zero and a centre at the origin, which would pass the
  // Grey and Around checks without anything being painted.
  ASSERT_GE(painter.marks.size(), 4u) << "a playing emitter paints geometry";
  Color mean = painter.meanColor();
  switch (c.hue) {
    case Hue::Blue:
      EXPECT_GT(mean.b, mean.r + 0.2f);
      break;
    case Hue::Warm:
      EXPECT_GT(mean.r, mean.b + 0.2f);
      break;
    case Hue::Grey:
      EXPECT_LT(std::fabs(mean.r - mean.b), 0.1f);
      EXPECT_LT(std::fabs(mean.r - mean.g), 0.1f);
      break;
    case Hue::Many:
      EXPECT_GE(painter.hues(), 5);
      break;
  }
  Vec2 centre = painter.centroid();
  switch (c.drift) {
    case Drift::Up:
      EXPECT_GT(centre.y, 20);
      break;
    case Drift::Down:
      EXPECT_LT(centre.y, -20);
      break;
    case Drift::Around:
      EXPECT_LT(std::fabs(centre.x), 60);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, ParticleLookTest,
    ::testing::Values(LookCase{"Sparkle", ParticlePreset::Sparkle, Hue::Warm, Drift::Around, 0.4f},
                      LookCase{"WaterStream", ParticlePreset::WaterStream, Hue::Blue, Drift::Down, 0.6f},
                      LookCase{"Flames", ParticlePreset::Flames, Hue::Warm, Drift::Up, 0.6f},
                      LookCase{"FuelStream", ParticlePreset::FuelStream, Hue::Warm, Drift::Down, 0.6f},
                      LookCase{"Confetti", ParticlePreset::Confetti, Hue::Many, Drift::Up, 0.4f},
                      LookCase{"Smoke", ParticlePreset::Smoke, Hue::Grey, Drift::Up, 1.5f},
                      LookCase{"Dust", ParticlePreset::Dust, Hue::Warm, Drift::Around, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });
