/*
 * Builds the small fixture scene in a real engine and checks what SceneProbe reads from it. The
 * registrations at the top give the fixture classes the names by which targets and queries reach
 * their members. Query text runs through ScriptParser first, so these tests cover the parser and
 * the probe together; the probe then returns an Answer with a status, a value and a reason.
 * Targets are checked more directly, by asking the probe for the object itself. The fixture starts
 * each test with a freshly loaded scene that has already run one frame.
 */
#include <gtest/gtest.h>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/driver/AdsProbe.h"
#include "platform/driver/SceneProbe.h"
#include "platform/driver/ScriptParser.h"
#include "tests/platform/driver/DriverFixture.h"

using namespace engine;
using namespace fx;

// The header only declares these statics, so exactly one source file may define them. They outlive
// a test, and what one test leaves in them is still there for the next.
fx::FxController* fx::FxController::instance = nullptr;
std::function<void()> fx::FxController::onDone;

RESCUE_ENUM(fx::Mode, "Mode", {{"Idle", 0}, {"Busy", 1}});
using fx::FxAudio, fx::FxButton, fx::FxController, fx::FxDerived, fx::FxImage, fx::FxMusic, fx::FxSound;
// A script can name only what is registered here: the parser refuses an unknown member, and the
// probe reads the value through the registered pointer.
RESCUE_CLASS(FxController) {
  c.staticField("instance", &FxController::instance);
  // A std::function has no value to print or compare, so the getter reduces it to set or not set,
  // worked out anew at each query.
  c.staticProperty("onDone", [] { return static_cast<bool>(FxController::onDone); });
  c.field("Hand", &FxController::Hand);
  c.field("Fires", &FxController::Fires);
  c.field("count", &FxController::count);
  c.field("speed", &FxController::speed);
  c.field("ready", &FxController::ready);
  c.field("label", &FxController::label);
  c.field("mode", &FxController::mode);
  c.field("readyAfterFrames", &FxController::readyAfterFrames);
  c.method("Bump", &FxController::Bump);
  c.method("Add", &FxController::Add);
  c.method("Arm", &FxController::Arm);
  c.method("GoOther", &FxController::GoOther);
}
// Naming the base is enough for inherited members to resolve, which is why FxDerived.Hand and
// FxDerived.speed work without being listed again.
RESCUE_CLASS(FxDerived) { c.base<FxController>(); }
RESCUE_CLASS(FxImage) {
  c.field("fillAmount", &FxImage::fillAmount);
  c.field("color", &FxImage::color);
  c.field("sprite", &FxImage::sprite);
}
RESCUE_CLASS(FxButton) { c.field("interactable", &FxButton::interactable); }
RESCUE_CLASS(FxAudio) {
  // These are getters, not fields, yet a query reads them with the same syntax, as in field
  // FxAudio.playing.
  c.property("playing", &FxAudio::isPlaying);
  c.property("clip", &FxAudio::clip);
  c.property("volume", &FxAudio::volume);
  c.property("muted", &FxAudio::muted);
}
RESCUE_CLASS(FxSound) {
  c.field("effectSource", &FxSound::effectSource);
  c.field("WaterSaprayOut", &FxSound::WaterSaprayOut);
}
RESCUE_CLASS(FxMusic) {}

namespace {

/// The expression of a one-line `expect` script.
Expr parseExpr(const std::string& text) {
  std::vector<std::string> errors;
  auto script = ScriptParser::parse("expect " + text, "probe", errors);
  EXPECT_TRUE(script) << (errors.empty() ? "" : errors.front());
  return script ? std::get<cmd::Expect>(script->commands.front().op).expr : Expr{};
}

class FakeAds : public AdsProbe {
 public:
  // Only the medium slot has a banner; an empty string stands for a slot without one.
  std::string banner(const std::string& slot) const override { return slot == "medium" ? "unit-7" : ""; }
  std::string fullscreenAd() const override { return "interstitial"; }
  bool closeAd() override { return true; }
};

}  // namespace

class SceneProbeFixture : public ::testing::Test {
 protected:
  // The scene has to be loaded before the frame, since that frame runs start(), and
  // FxController::start() sets the static instance that several cases read. Only the enabled
  // FxController claims it: FxDerived overrides start() to do nothing, and the other one is
  // disabled.
  void SetUp() override {
    Time::reset();
    Log::setQuiet(true);
    loadFixture(engine);
    engine.frame(1.0f / 60);  // starts the behaviours
  }
  void TearDown() override { Log::setQuiet(false); }

  // Uses only the query half of the expression; the comparison an expect may carry plays no part
  // here.
  Answer ask(const std::string& query) { return probe.evaluate(parseExpr(query).query); }

  // The engine is declared before the probe because the probe is built from it; members are
  // constructed in this order and destroyed in reverse.
  Engine engine;
  // The classes behind the sound queries are passed in by name: the one with the source and clip
  // fields, the music one and the audio source.
  SceneProbe probe{engine, SceneProbe::SoundClasses{"FxSound", "FxMusic", "FxAudio"}};
};

TEST_F(SceneProbeFixture, TargetsFindObjectsInSceneOrder) {
  struct Case {
    const char* target;
    const char* expectPath;  // "" : no object; then why contains expectWhy
    const char* expectWhy = "";
  };
  // An index after the class picks among live behaviours, an index after the field picks within
  // its list. FxController[1] is the derived controller, whose list is {null, second Fire}.
  // Without an index the first entry is meant, so FxController[1].Fires is empty while
  // FxController[1].Fires[1] finds an object.
  const Case cases[] = {
      {"FxController", "Canvas/Controller"},
      {"FxController[1]", "Canvas/Derived"},  // derived class counts, disabled one does not
      {"FxController[2]", "", "only 2 live behaviour"},
      {"FxController.Hand", "Canvas/Hand"},
      {"FxController.Fires", "Canvas/Fire"},
      {"FxController.Fires[2]", "Canvas/Fire"},  // held by the field though hidden
      {"FxController.Fires[3]", "", "has 3 items, no [3]"},
      {"FxController.instance", "Canvas/Controller"},
      {"FxDerived.Hand", "", "FxDerived.Hand is empty"},
      {"#Fire[1]", "Canvas/Fire"},
      {"#Fire[2]", "", "only 2 active object"},
      {"#Nobody", "", "no active object #Nobody"},
      {"tag:Fire[1]", "Canvas/Fire"},
      {"#\"Two words\"", "Canvas/Two words"},
      {"FxSound.effectSource", "Canvas/Sfx"},
      {"FxController[0].Hand", "Canvas/Hand"},
      {"FxController[1].Fires[1]", "Canvas/Fire"},  // the derived controller's own list
      {"FxController[1].Fires", "", "FxController[1].Fires is empty"},
      {"FxController[2].Hand", "", "only 2 live FxController, no [2]"},
      {"FxDerived[0].Fires[1]", "Canvas/Fire"},
  };
  for (const Case& c : cases) {
    std::string error, why;
    auto target = ScriptParser::parseTarget(c.target, error);
    ASSERT_TRUE(target) << c.target << ": " << error;
    GameObject* found = probe.object(*target, why);
    EXPECT_EQ(found ? found->path() : "", c.expectPath) << c.target;
    if (!found) {
      EXPECT_NE(why.find(c.expectWhy), std::string::npos) << c.target << ": " << why;
    }
  }
  // Indexes pick the object itself, not just one of the same name.
  std::string error, why;
  // The three Fire objects share the path Canvas/Fire, so the table above cannot tell them apart;
  // comparing pointers can.
  EXPECT_EQ(probe.object(*ScriptParser::parseTarget("#Fire[1]", error), why),
            FxController::instance->Fires[1]);
  EXPECT_EQ(probe.object(*ScriptParser::parseTarget("FxController.Fires[2]", error), why),
            FxController::instance->Fires[2]);
  EXPECT_EQ(probe.object(*ScriptParser::parseTarget("FxController[1].Fires[1]", error), why),
            FxController::instance->Fires[1]);
}

TEST_F(SceneProbeFixture, StaticStateThatIsNoPlainValueReadsThroughAProperty) {
  EXPECT_EQ(ask("static FxController.onDone").value.describe(), "false");
  FxController::onDone = [] {};
  EXPECT_EQ(ask("static FxController.onDone").value.describe(), "true");
  // Cleared by hand because the static would otherwise stay set for later tests.
  FxController::onDone = nullptr;
}

TEST_F(SceneProbeFixture, QueriesReadTheScene) {
  // Written while the log is quiet, as SetUp left it; the logs query below still finds the line
  // once.
  Log::info("probe-marker line");
  // A value prints by its kind: an object as its quoted name, a list as its length, an enum as
  // name and number. The field query on FxController[1].Fires gives 2, the full length, while
  // count gives 1, because it skips the null entry. The clip query answers with the name of the
  // FxSound field that holds the same clip, WaterSaprayOut, and not with the clip's own name,
  // water-hiss.
  const std::pair<const char*, const char*> cases[] = {
      {"scene", "\"Fixture\""},
      {"active #Hand", "true"},
      {"active #Nobody", "false"},
      {"active FxController.Fires[2]", "false"},
      {"field FxController.count", "0"},
      {"field FxController.speed", "1.5"},
      {"field FxController.ready", "true"},
      {"field FxController.label", "\"calm\""},
      {"field FxController.mode", "\"Busy\" (1)"},
      {"field FxController.Fires", "3"},
      {"field FxController.Hand", "\"Hand\""},
      {"field FxDerived.speed", "1.5"},
      {"field FxSound.effectSource", "\"Sfx\""},
      {"field FxAudio.playing", "true"},
      {"static FxController.instance", "\"Controller\""},
      {"fill #Bar", "0.25"},
      {"alpha #Bar", "0.5"},
      {"sprite #Bar", "\"bar\""},
      {"interactable #Ok", "true"},
      {"lx #Hand", "100"},
      {"ax #Hand", "100"},
      {"ay #Hand", "50"},
      {"ly #Fire[1]", "-200"},
      {"sx #Fire", "2"},
      {"sy #Fire", "3"},
      {"rz #Fire", "45"},
      {"ry #Fire", "30"},
      {"field FxController[1].Fires", "2"},
      {"field FxController[0].count", "0"},
      {"count tag:Fire", "2"},  // active ones: the third is hidden
      {"count #Fire", "2"},
      {"count #Fire[1]", "1"},
      {"count #Fire[2]", "0"},
      {"count #Nobody", "0"},
      {"count FxController", "2"},
      {"count FxController[5]", "0"},
      {"count FxController.Fires", "3"},  // held by the field, the hidden one too
      {"count FxController[1].Fires", "1"},
      {"count FxDerived.Hand", "0"},
      {"has #Sfx FxAudio", "true"},
      {"has #Hand FxAudio", "false"},
      {"has #Derived FxController", "true"},   // a derived class counts
      {"has #Disabled FxController", "true"},  // a disabled component is still carried
      {"interactable #Go", "true"},
      {"interactable #Door", "false"},  // its button component is disabled
      {"interactable #Locked", "false"},
      {"playing #Sfx", "true"},
      {"playing #Music", "false"},
      {"clip effectSource", "\"WaterSaprayOut\""},
      {"volume effectSource", "0.8"},
      {"muted music", "true"},
      {"timescale", "1"},
      {"logs \"probe-marker\"", "1"},
      {"logs nothing-like-this", "0"},
  };
  for (auto& [query, expected] : cases) {
    Answer a = ask(query);
    EXPECT_EQ(a.status, Answer::Status::Ok) << query << ": " << a.why;
    EXPECT_EQ(a.value.describe(), expected) << query;
  }
}

TEST_F(SceneProbeFixture, UnanswerableQueriesSayWhy) {
  struct Case {
    const char* query;
    Answer::Status status;
    const char* why;
  };
  // Missing means that the scene holds no such object, behaviour or component at the moment.
  // Unsupported means that the query has nothing to read from, whatever the scene holds: no such
  // source field, or no ads probe installed.
  const Case cases[] = {
      {"fill #Hand", Answer::Status::Missing, "#Hand has no component with fillAmount"},
      {"lx #Fire[5]", Answer::Status::Missing, "only 2 active object"},
      {"clip loopSource", Answer::Status::Unsupported, "FxSound has no sound source field loopSource"},
      {"banner first", Answer::Status::Unsupported, "not available yet"},
      {"field FxController[3].count", Answer::Status::Missing, "only 2 live FxController, no [3]"},
      {"has #Nobody FxAudio", Answer::Status::Missing, "no active object #Nobody"},
  };
  for (const Case& c : cases) {
    Answer a = ask(c.query);
    EXPECT_EQ(a.status, c.status) << c.query;
    EXPECT_NE(a.why.find(c.why), std::string::npos) << c.query << ": " << a.why;
  }
  // A component being removed is no longer carried, though it goes only at the end of the frame.
  GameObject* sfx = engine.scene().findAllByName("Sfx").front();
  // No frame runs between this call and the query, so the component is still waiting to be removed
  // when it is asked for.
  sfx->destroyComponent(sfx->getComponent<FxAudio>());
  EXPECT_EQ(ask("has #Sfx FxAudio").value.describe(), "false");
  engine.scenes().loadScene("Other");
  // loadScene() only requests the switch; the frame carries it out, and the old controllers are
  // gone after it.
  engine.frame(1.0f / 60);
  Answer gone = ask("field FxController.count");
  EXPECT_EQ(gone.status, Answer::Status::Missing);
  EXPECT_EQ(gone.why, "no live FxController");
  // A static stays readable in a scene without controllers, and a null object prints as an empty
  // name.
  EXPECT_EQ(ask("static FxController.instance").value.describe(), "\"\"");  // cleared with its object
  EXPECT_EQ(ask("muted music").status, Answer::Status::Missing);
}

TEST_F(SceneProbeFixture, AdQueriesGoThroughTheInstalledProbe) {
  FakeAds ads;
  // The installed probe is global and points at a local object, so it must be taken out before the
  // test returns. The banner case that expects Unsupported also relies on none being installed.
  AdsProbe::install(&ads);
  EXPECT_EQ(ask("banner medium").value.describe(), "\"unit-7\"");
  EXPECT_EQ(ask("banner first").value.describe(), "\"\"");
  EXPECT_EQ(ask("fullscreen-ad").value.describe(), "\"interstitial\"");
  AdsProbe::install(nullptr);
}
