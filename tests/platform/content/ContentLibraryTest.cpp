/*
 * Tests the way from JSON files to live objects: a content library is opened on a folder, a scene
 * is checked or built from it, and the resulting components or the error text are compared. The
 * small component classes registered near the top are the ones the fixture scenes name, so their
 * fields cover the value kinds a scene can set. Broken scenes go through both checkScene(), for
 * the message, and buildScene(), which must leave the target scene as it was. Later tests write
 * short-lived content folders, some linked to the shipped assets, to check the opening rules and
 * the shipped scenes. Log history and the awake counter are static, so tests clear them or compare
 * with an earlier reading.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>

#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonFile.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

using namespace engine;

namespace {

// The gap between 1 and 5 lets a number within the range but without a name, such as 3, be
// refused, and keeps a value from being mistaken for its position in the list.
enum class ContentTestMood { Calm = 0, Busy = 1, Loud = 5 };

// The far end of references and bindings: hits and lastArg show afterwards that a call reached
// this very component, and with which argument.
class ContentTestTarget : public Component {
 public:
  int value = 0;
  int hits = 0;
  int lastArg = -1;
  void Hit() { ++hits; }
  void HitWith(int n) { lastArg = n; }
};

// Stands in where a ContentTestTarget is asked for, which proves that references and lookups
// accept a derived component.
class ContentTestSpecialTarget : public ContentTestTarget {
 public:
  float extra = 0;
};

class ContentTestHolder : public Component {
 public:
  // Registered as a static field; a scene that tries to set it must be refused, as the StaticField
  // case checks.
  static int shared;
  // Counts over all holders in the process and is not reset between tests, so a test must compare
  // it with a reading taken earlier.
  static int awakes;
  // The default differs from zero so that a count left out of the JSON, which stays 7, can be told
  // from one that was cleared.
  int count = 7;
  float speed = 0;
  bool flag = false;
  std::string label = "default";
  ContentTestMood mood = ContentTestMood::Calm;
  GameObject* other = nullptr;
  ContentTestTarget* target = nullptr;
  std::vector<int> numbers;
  std::vector<GameObject*> objects;
  std::vector<ContentTestTarget*> targets;
  std::vector<ContentTestMood> moods;
  Sprite picture;
  AudioClip sound;
  Color tint;
  std::vector<Color> tints;
  Vec2 offset;
  Vec3 spin;
  nlohmann::json data;
  MethodBinding onTap;
  std::vector<MethodBinding> steps;
  int countAtAwake = -1;  // awake must see the loaded fields
  void awake() override {
    // Copies the value as it stands on waking: the default 7 here would mean that awake ran before
    // the fields were loaded, while -1 means that it did not run.
    countAtAwake = count;
    ++awakes;
  }
};
int ContentTestHolder::shared = 0;
int ContentTestHolder::awakes = 0;

class ContentTestChecked : public Component {
 public:
  int limit = 0;
  // An empty string means valid. Other text becomes the end of the error, after the object's path
  // and the class name, as in the Validate case.
  std::string check() { return limit < 0 ? "limit must not be negative" : ""; }
};

/// A behaviour that cannot finish without two parts and a button that calls something.
class ContentTestNeeds : public Component {
 public:
  std::vector<GameObject*> parts;
  GameObject* next = nullptr;
};

}  // namespace

// The pairs repeat the enum's numbers by hand, so a change to the enum has to be made here too.
// Their order is the order in which an error lists the allowed names.
RESCUE_ENUM(ContentTestMood, "ContentTestMood", {{"Calm", 0}, {"Busy", 1}, {"Loud", 5}});

RESCUE_CLASS(ContentTestTarget) {
  c.field("value", &ContentTestTarget::value);
  // Bindings in a scene find a method by its registered name, so a name without such an entry,
  // like \"Miss\" in the broken scenes, is reported as no method.
  c.method("Hit", &ContentTestTarget::Hit);
  c.method("HitWith", &ContentTestTarget::HitWith);
}

RESCUE_CLASS(ContentTestSpecialTarget) {
  // Naming the base lets a scene set value on the derived class, and lets a search for
  // ContentTestTarget find it.
  c.base<ContentTestTarget>();
  c.field("extra", &ContentTestSpecialTarget::extra);
}

RESCUE_CLASS(ContentTestHolder) {
  c.staticField("shared", &ContentTestHolder::shared);
  // Registration order shows in messages: the UnknownField case expects the known fields to be
  // listed as \"count, speed\", so these two have to stay next to each other in this order.
  c.field("count", &ContentTestHolder::count);
  c.field("speed", &ContentTestHolder::speed);
  c.field("flag", &ContentTestHolder::flag);
  c.field("label", &ContentTestHolder::label);
  c.field("mood", &ContentTestHolder::mood);
  c.field("other", &ContentTestHolder::other);
  c.field("target", &ContentTestHolder::target);
  c.field("numbers", &ContentTestHolder::numbers);
  c.field("objects", &ContentTestHolder::objects);
  c.field("targets", &ContentTestHolder::targets);
  c.field("moods", &ContentTestHolder::moods);
  c.field("picture", &ContentTestHolder::picture);
  c.field("sound", &ContentTestHolder::sound);
  c.field("tint", &ContentTestHolder::tint);
  c.field("tints", &ContentTestHolder::tints);
  c.field("offset", &ContentTestHolder::offset);
  c.field("spin", &ContentTestHolder::spin);
  c.field("data", &ContentTestHolder::data);
  c.field("onTap", &ContentTestHolder::onTap);
  c.field("steps", &ContentTestHolder::steps);
}

RESCUE_CLASS(ContentTestNeeds) {
  // The two declared needs are checked when a scene loads: parts must hold two real entries, and
  // next must be set to an object whose button calls something.
  c.field("parts", &ContentTestNeeds::parts).atLeast(2);
  c.field("next", &ContentTestNeeds::next).bound();
}

RESCUE_CLASS(ContentTestChecked) {
  c.field("limit", &ContentTestChecked::limit);
  // The check reads fields, so it has to run once they are loaded; a limit of -1, for example,
  // turns into an error for the scene.
  c.validate(&ContentTestChecked::check);
}

namespace {

const std::string kFixtures = std::string(RESCUE_TEST_DIR) + "/platform/content/fixtures";

// An ASSERT cannot be used in a function that returns a value, so a failure is recorded with the
// reason and an empty library is returned, which spares the caller from handling an absent one.
ContentLibrary openOrFail(const std::string& dir) {
  std::string error;
  auto content = ContentLibrary::open(dir, error);
  EXPECT_TRUE(content) << error;
  return content ? *content : ContentLibrary{};
}

template <class T>
T* on(Scene& scene, const std::string& path) {
  // A wrong path is reported here, but an object that lacks the component just gives null, so a
  // caller that dereferences the result relies on the scene having both.
  GameObject* o = scene.findPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->getComponent<T>() : nullptr;
}

class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setQuiet(true);
    // Tests count messages in the history, so lines left by an earlier test would spoil the
    // numbers.
    Log::clearHistory();
  }
  void TearDown() override { Log::setQuiet(false); }
  // Members are built before SetUp runs, so whatever opening the library logs comes before the log
  // is silenced and is then cleared from the history.
  ContentLibrary content = openOrFail(kFixtures);
  Scene scene;
};

}  // namespace

TEST_F(ContentFixture, GoodSceneSetsEveryFieldKind) {
  // buildScene() returns just success or failure; on failure the assertion runs checkScene() on
  // the same scene to show the reason.
  ASSERT_TRUE(content.buildScene("Good", scene)) << content.checkScene("Good");
  auto* h = on<ContentTestHolder>(scene, "Canvas/Panel");
  ASSERT_NE(h, nullptr);
  GameObject* later = scene.findPath("Canvas/Later");
  GameObject* panel = scene.findPath("Canvas/Panel");
  auto* special = later->getComponent<ContentTestSpecialTarget>();
  auto* dot = on<ContentTestTarget>(scene, "Canvas/Panel/Dot");

  EXPECT_FALSE(h->enabled());
  EXPECT_EQ(h->count, 42);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->label, "hello");
  EXPECT_EQ(h->mood, ContentTestMood::Loud);
  EXPECT_EQ(h->other, later);  // forward references
  EXPECT_EQ(h->target, special);
  EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
  // A null entry keeps its place in the list, so the positions of the others still match the JSON.
  EXPECT_EQ(h->objects,
            (std::vector<GameObject*>{panel, nullptr, scene.findPath("Canvas"), &dot->gameObject()}));
  EXPECT_EQ(h->targets, (std::vector<ContentTestTarget*>{special, dot}));
  EXPECT_EQ(h->moods, (std::vector<ContentTestMood>{ContentTestMood::Busy, ContentTestMood::Calm}));
  EXPECT_EQ(h->picture.name, "dot");
  EXPECT_EQ(h->sound.name, "beep");
  EXPECT_NEAR(h->tint.r, 1, 1e-6);
  // An 8-bit channel of 128 becomes 128 / 255, about 0.502, which has no exact float form, so the
  // comparison allows a small difference.
  EXPECT_NEAR(h->tint.g, 128 / 255.0, 1e-6);
  EXPECT_NEAR(h->tint.a, 128 / 255.0, 1e-6);
  ASSERT_EQ(h->tints.size(), 2u);
  EXPECT_EQ(h->tints[0], (Color{0, 1, 0, 1}));
  EXPECT_EQ(h->tints[1], (Color{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(h->offset, (Vec2{3, 4}));
  EXPECT_EQ(h->spin, (Vec3{1, 2, 3}));
  EXPECT_EQ(h->data, nlohmann::json::parse(R"({"any": ["thing", 1]})"));
  // invoke() tells whether anything was called; the counter on the next line proves that the call
  // arrived at the component on Canvas/Later.
  EXPECT_TRUE(h->onTap.invoke());
  EXPECT_EQ(special->hits, 1);
  ASSERT_EQ(h->steps.size(), 2u);
  EXPECT_TRUE(h->steps[0].invoke());
  EXPECT_EQ(dot->lastArg, 4);
  EXPECT_FALSE(h->steps[1].invoke());  // null: unbound
  EXPECT_EQ(special->value, 9);
  EXPECT_FLOAT_EQ(special->extra, 1.5f);
}

TEST_F(ContentFixture, ObjectHeaderAndRect) {
  ASSERT_TRUE(content.buildScene("Good", scene));
  GameObject* panel = scene.findPath("Canvas/Panel");
  EXPECT_EQ(panel->tag, "Board");
  EXPECT_FALSE(panel->activeSelf());
  const RectTransform& t = panel->transform();
  EXPECT_EQ(t.anchorMin, (Vec2{0.1f, 0.2f}));
  EXPECT_EQ(t.anchorMax, (Vec2{0.9f, 0.8f}));
  EXPECT_EQ(t.pivot, (Vec2{0, 1}));
  EXPECT_EQ(t.anchoredPosition(), (Vec2{10, -20}));
  EXPECT_EQ(t.sizeDelta, (Vec2{5, 6}));
  EXPECT_FLOAT_EQ(t.localEulerAngles().z, 30);
  EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));

  const RectTransform& later = scene.findPath("Canvas/Later")->transform();
  EXPECT_NEAR(later.localPosition().x, 30, 1e-4);
  EXPECT_NEAR(later.localPosition().y, 40, 1e-4);
  EXPECT_FLOAT_EQ(later.localPosition().z, 5);
  EXPECT_FLOAT_EQ(later.localEulerAngles().z, 90);
  EXPECT_EQ(later.localScale(), (Vec3{1, 3, 1}));
  EXPECT_EQ(scene.findPath("Canvas")->tag, "Untagged");
}

TEST_F(ContentFixture, TemplateInstancesResolveInsideThemselvesAndTakeOverrides) {
  ASSERT_TRUE(content.buildScene("Good", scene));
  GameObject* a = scene.findPath("Canvas/SpotA");
  GameObject* b = scene.findPath("Canvas/SpotB");
  ASSERT_TRUE(a && b);
  auto* ha = a->getComponent<ContentTestHolder>();
  auto* hb = b->getComponent<ContentTestHolder>();
  // Template paths point into each instance's own children.
  EXPECT_EQ(ha->other, a->find("Mark"));
  EXPECT_EQ(ha->target, a->find("Mark")->getComponent<ContentTestTarget>());
  EXPECT_EQ(hb->target, b->find("Mark")->getComponent<ContentTestTarget>());
  // An override's paths resolve where it was written: in the scene.
  EXPECT_EQ(hb->other, scene.findPath("Canvas/Later"));
  EXPECT_EQ(ha->label, "spot");
  EXPECT_EQ(a->tag, "Dirt");
  EXPECT_EQ(b->tag, "Clean");
  EXPECT_EQ(a->transform().anchoredPosition(), (Vec2{100, 0}));
  EXPECT_EQ(b->transform().anchoredPosition(), (Vec2{1, 2}));
  EXPECT_EQ(a->transform().sizeDelta, (Vec2{50, 50}));
  EXPECT_EQ(a->find("Mark")->getComponent<ContentTestTarget>()->value, 3);
  // Both spots share a template, so a change meant for SpotB's Mark must not show up in SpotA's.
  // The pairs of checks on value, active state and children prove that the instances are separate.
  EXPECT_EQ(b->find("Mark")->getComponent<ContentTestTarget>()->value, 8);
  EXPECT_TRUE(a->find("Mark")->activeSelf());
  EXPECT_FALSE(b->find("Mark")->activeSelf());
  EXPECT_EQ(b->find("Mark")->transform().sizeDelta, (Vec2{7, 7}));
  EXPECT_NE(b->find("Extra"), nullptr);
  EXPECT_EQ(a->find("Extra"), nullptr);

  // Shared templates nest; the outermost override wins, an unnamed instance takes the template's name.
  GameObject* handA = scene.findPath("Canvas/HandA");
  GameObject* hand = scene.findPath("Canvas/Hand");
  ASSERT_TRUE(handA && hand);
  EXPECT_EQ(handA->tag, "Hint");
  // Two instances of one shared template end with different values in the same child, 5 and 2, so
  // an override must act on its own copy and not on the template.
  EXPECT_EQ(handA->find("Tip")->getComponent<ContentTestTarget>()->value, 5);
  EXPECT_EQ(hand->find("Tip")->getComponent<ContentTestTarget>()->value, 2);
  EXPECT_EQ(handA->getComponent<ContentTestHolder>()->other, handA->find("Tip"));
  EXPECT_EQ(handA->find("Tip")->getComponent<ContentTestHolder>()->other, handA->find("Tip"));
  EXPECT_EQ(hand->getComponent<ContentTestHolder>()->count, 7);  // missing keys keep the default
}

TEST_F(ContentFixture, DirectBuildWakesObjectsAfterTheirFieldsAreSet) {
  ASSERT_TRUE(content.buildScene("Good", scene));
  // SpotA's count in the scene is 1. Reading 7 at awake would mean that the object was woken with
  // its defaults.
  EXPECT_EQ(on<ContentTestHolder>(scene, "Canvas/SpotA")->countAtAwake, 1);
  EXPECT_EQ(on<ContentTestHolder>(scene, "Canvas/Panel")->countAtAwake, -1);  // inactive: not woken
}

// Each part is a piece of text that the error must contain. The pieces are searched separately, so
// their order and the words between them are not tested.
struct BrokenCase {
  const char* scene;
  std::vector<std::string> parts;
};

TEST_F(ContentFixture, BrokenScenesNameFilePathAndFieldAndLeaveNothingBehind) {
  // Errors read as file, object path, class and field, then the reason. A part that starts with a
  // colon picks up right after the file name, so such a row leaves the name itself untested; rows
  // that spell out the .json name cover it.
  const std::vector<BrokenCase> cases = {
      {"Syntax", {"scenes/broken/Syntax.json: ", "line 3"}},
      {"DuplicateKey", {"scenes/broken/DuplicateKey.json: ", "\"count\" appears twice", "\"Box\""}},
      {"NoObjects", {"NoObjects.json: ", "no \"objects\" list"}},
      {"UnknownObjectKey", {": Canvas: ", "unknown key \"colour\""}},
      {"MissingName", {": Canvas/[0]: ", "every object needs a name"}},
      {"BadRect", {": Canvas: ", "rect.pivot: expected [x, y]"}},
      {"UnknownClass",
       {"UnknownClass.json: Canvas/Box: ", "components[0]", "no class named \"ContentTestNope\""}},
      {"UnknownField",
       {"UnknownField.json: Canvas/Box: ContentTestHolder.cuont: no such field", "count, speed"}},
      {"StaticField", {": Canvas/Box: ContentTestHolder.shared: ", "static"}},
      {"WrongType", {": Canvas/Box: ContentTestHolder.count: ", "expected a whole number", "\"many\""}},
      {"WrongListItem", {": Canvas/Box: ContentTestHolder.numbers[1]: ", "whole number", "2.5"}},
      {"NotAList", {": Canvas/Box: ContentTestHolder.targets: ", "expected a list"}},
      {"BadEnumName", {": Canvas/Box: ContentTestHolder.mood: ", "\"Angry\"", "Calm, Busy, Loud"}},
      {"BadEnumValue", {": Canvas/Box: ContentTestHolder.mood: ", "3 is not a value of ContentTestMood"}},
      {"MissingObject",
       {": Canvas/Box: ContentTestHolder.other: ", "no object at \"Canvas/Nobody\"", "no child"}},
      {"AmbiguousPath",
       {": Canvas/Box: ContentTestHolder.other: ", "ambiguous", "2 children named \"Twin\""}},
      {"ClimbAbove", {": Canvas/Box: ContentTestHolder.other: ", "climbs above"}},
      {"LacksComponent", {": Canvas/Box: ContentTestHolder.target: ", "\"Canvas\" has no ContentTestTarget"}},
      {"UnknownSprite",
       {"UnknownSprite.json: Canvas/Box: ContentTestHolder.picture: no sprite named \"door2\""}},
      {"UnsafeSprite", {": Canvas/Box: ContentTestHolder.picture: no sprite named"}},
      {"UnknownClip", {": Canvas/Box: ContentTestHolder.sound: no sound clip named \"nope\""}},
      {"BadColor", {": Canvas/Box: ContentTestHolder.tint: ", "expected a colour"}},
      {"BindingUnknownClass",
       {": Canvas/Box: ContentTestHolder.onTap: ", "no class named \"ContentTestNope\""}},
      {"BindingUnknownMethod", {": Canvas/Box: ContentTestHolder.onTap: ", "has no method \"Miss\""}},
      {"BindingTargetLacksClass",
       {": Canvas/Box: ContentTestHolder.onTap: ", "\"Canvas\" has no ContentTestTarget"}},
      {"BindingMissingArg", {": Canvas/Box: ContentTestHolder.steps[0]: ", "takes a number"}},
      {"Validate", {"Validate.json: Canvas/Box: ContentTestChecked: limit must not be negative"}},
      {"UnknownTemplate", {": Canvas/N: ", "no template named \"Nope\""}},
      {"TemplateCycle", {": First/Again: ", "\"Loop\" contains itself"}},
      {"TemplateAbsolutePath", {": Canvas/S1: ContentTestHolder.other: ", "start with \"Spot\""}},
      {"SharedTemplateError",
       {"templates/BrokenHand.json (used by scenes/broken/SharedTemplateError.json): Canvas/Hand2/Finger: ",
        "ContentTestHolder.picture: no sprite named \"finger\""}},
      {"OverrideUnknownChild", {"OverrideUnknownChild.json: Canvas/H: ", "set \"Nope:", "no child \"Nope\""}},
      {"OverrideWrongValue",
       {"OverrideWrongValue.json: Canvas/H/Tip: ContentTestTarget.value: ", "whole number"}},
      {"OverrideMissingComponent", {": Canvas/H/Tip: ", "no ContentTestChecked component"}},
      {"Nope", {"scenes/broken/Nope.json: no such scene file"}},
      {"HugeNumber",
       {"HugeNumber.json: objects[0].children[0].components[0].speed (in the object named \"Box\"): ",
        "number overflow parsing '1e999'"}},
      {"TooLargeFloat", {": Canvas/Box: ContentTestHolder.speed: ", "at most 3.4e38", "1e+300"}},
      {"TooLargeScale", {": Canvas/Box: rect.scale: ", "at most 3.4e38"}},
      {"SpriteText",
       {"SpriteText.json: Canvas/Box: ContentTestHolder.picture: ",
        "the sprite \"broken/text\" (sprites/broken/text.svg) not an SVG picture"}},
      {"SpriteNosize", {": Canvas/Box: ContentTestHolder.picture: ", "broken/nosize", "needs a viewBox"}},
      {"SpriteFlat", {": Canvas/Box: ContentTestHolder.picture: ", "broken/flat", "of a positive size"}},
      {"SpriteCrowded", {": Canvas/Box: ContentTestHolder.picture: ", "has 251 elements", "at most 200"}},
      {"SpriteFake", {": Canvas/Box: ContentTestHolder.picture: ", "(sprites/broken/fake.png) not a PNG"}},
      {"FewEntries",
       {"FewEntries.json: Canvas/Box: ContentTestNeeds.parts: needs at least 2 entries, has 1"}},
      {"NoEntries", {": Canvas/Box: ContentTestNeeds.parts: needs at least 2 entries, has 0"}},
      {"UnboundButton", {": Canvas/Box: ContentTestNeeds.next: ", "\"Canvas/Next\"", "calls nothing"}},
      {"NoButton", {": Canvas/Box: ContentTestNeeds.next: needs a button to press"}},
      {"FarPosition", {": Canvas/Next: rect.anchoredPosition: ", "at most 100000 units", "250000"}},
      {"HugeSize", {": Canvas/Box: rect.sizeDelta: ", "at most 100000 units"}},
      {"FarOverride", {": Canvas/T: set \"rect.position\": rect.position: ", "at most 100000 units"}},
      {"FarField", {": Canvas/Box: ContentTestHolder.spin: ", "at most 100000 units"}},
      {"EnumGivenList",
       {": Canvas/Box: ContentTestHolder.mood: ", "a value name of ContentTestMood (Calm, Busy, Loud)",
        "[\"Calm\"]"}},
  };
  // A persistent object with a reference to itself is in the scene before any build. A failed
  // build that clears too much, or resets references while cleaning up, shows in it.
  GameObject* keeper = scene.createObject("Keeper");
  keeper->addComponent<ContentTestHolder>()->other = keeper;
  keeper->dontDestroyOnLoad();
  // Read after the keeper's own holder was added, so that one is not counted against the broken
  // scenes.
  int awakes = ContentTestHolder::awakes;
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.scene);
    std::string name = std::string("broken/") + c.scene;
    std::string error = content.checkScene(name);
    for (const std::string& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << error;

    // Cleared for each case so that the two counts below concern this one build.
    Log::clearHistory();
    EXPECT_FALSE(content.buildScene(name, scene));
    EXPECT_EQ(Log::countContaining("content: error: "), 1);
    // The log must hold the very text that checkScene() returned, and once, so checking a scene
    // and building it have to report the same first error.
    EXPECT_EQ(Log::countContaining(error), 1);
    // Stops the test here if the count is wrong, as the next line reads the first root.
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0].get(), keeper);
    EXPECT_EQ(keeper->getComponent<ContentTestHolder>()->other, keeper);
  }
  // Even a scene whose fault shows late, such as a failed validation after the fields were loaded,
  // must not have woken any of its holders.
  EXPECT_EQ(ContentTestHolder::awakes, awakes);
}

TEST(ContentEngineTest, FailedLoadKeepsPersistentObjectsAndNothingElse) {
  Log::setQuiet(true);
  ContentLibrary content = openOrFail(kFixtures);
  Engine engine;
  engine.scenes().setBuildList({"Good", "broken/Validate"});
  // The builder holds content by reference. As content is declared before the engine, it is
  // destroyed after it and outlives the builder.
  engine.scenes().setBuilder([&](const std::string& name, Scene& s) { return content.buildScene(name, s); });
  engine.scenes().loadScene("Good");
  // A frame is run after each loadScene() before the scene is looked at, so that the requested
  // load has taken place.
  engine.frame(0.016f);
  GameObject* canvas = engine.scene().findPath("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(on<ContentTestHolder>(engine.scene(), "Canvas/SpotA")->countAtAwake, 1);
  // Keeps the root and with it the whole tree below, so the number of objects counted now must be
  // the number found after the failed load.
  canvas->dontDestroyOnLoad();
  size_t objects = 0;
  engine.scene().forEachObject([&](GameObject&) { ++objects; });

  engine.scenes().loadScene("broken/Validate");
  engine.frame(0.016f);
  size_t after = 0;
  engine.scene().forEachObject([&](GameObject&) { ++after; });
  EXPECT_EQ(after, objects);
  ASSERT_EQ(engine.scene().roots().size(), 1u);
  EXPECT_EQ(engine.scene().roots()[0].get(), canvas);
  // A reference between two survivors must still lead to the same object, not just the objects
  // themselves remain.
  EXPECT_EQ(on<ContentTestHolder>(engine.scene(), "Canvas/SpotB")->other,
            engine.scene().findPath("Canvas/Later"));
  Log::setQuiet(false);
}

TEST(ContentOpenTest, BuildListAndSettingsAreChecked) {
  struct Case {
    const char* build;
    const char* config;
    const char* expected;  // "" : opens
  };
  // A hundred thousand nested lists could exhaust the stack of a reader that recurses per level.
  // The expected answer is an ordinary error from the limit of 100 levels.
  std::string deep100k = "{\"scenes\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::string deep20k;
  // These objects are opened but not closed, so the depth error has to come while reading, before
  // the end of the text is found to be wrong.
  for (int i = 0; i < 20000; ++i) deep20k += "{\"a\": ";
  // A null build or config means that the file is not written, and the row with both null shows
  // that a folder without them still opens. For very deep nesting the expected location keeps the
  // first and last few steps with dots between, so the message stays short.
  const std::vector<Case> cases = {
      {R"({"scenes": ["A"]} // comments allowed)", R"({"packageIdentifier": "com.example.x"})", ""},
      {nullptr, nullptr, ""},
      {R"({"scenes": ["A", "Nope"]})", nullptr, "build.json: scenes[1]: no scene file scenes/Nope.json"},
      {R"({"scenes": ["A", "A"]})", nullptr, "build.json: scenes[1]: \"A\" is listed twice"},
      {R"({"scenes": ["../A"]})", nullptr, "build.json: scenes[0]: no scene file"},
      {R"({"scenes": "A"})", nullptr, "build.json: scenes: expected a list"},
      {R"({"scenes": ["A"],})", nullptr, "build.json: parse error at line 1"},
      {nullptr, R"({"privacyPolicyUrl": "file:///etc/passwd"})",
       "config.json: privacyPolicyUrl: not a web address"},
      {nullptr, R"({"packageIdentifier": 7})", "config.json: packageIdentifier: expected a string"},
      {nullptr, R"([1, 2])", "config.json: expected an object"},
      {R"({"scenes": ["A", 1e999]})", nullptr, "build.json: scenes[1]: number overflow parsing '1e999'"},
      {nullptr, R"({"defaults": {"music": 1e999}})", "config.json: defaults.music: number overflow"},
      {deep100k.c_str(), nullptr,
       "build.json: scenes[0][0][0] ... [0][0][0][0]: nested deeper than 100 levels"},
      {nullptr, deep20k.c_str(), "config.json: a.a.a.a ... a.a.a.a: nested deeper than 100 levels"},
  };
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / ("content_open_test-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build ? c.build : "(no build.json)");
    // Each row starts from a fresh folder, since a build.json or config.json from the row before
    // would be read again where this row writes none.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    // A is the one scene file present, which is why \"Nope\" is refused. \"../A\" is refused as
    // well.
    std::ofstream(dir / "scenes" / "A.json") << R"({"objects": []})";
    if (c.build) std::ofstream(dir / "build.json") << c.build;
    if (c.config) std::ofstream(dir / "config.json") << c.config;
    std::string error;
    auto content = ContentLibrary::open(dir.string(), error);
    EXPECT_EQ(content.has_value(), std::string(c.expected).empty()) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  fs::remove_all(dir);
  std::string error;
  // The parent was just removed, so the path cannot exist. A missing folder is an error, unlike a
  // folder that merely lacks its two settings files.
  EXPECT_FALSE(ContentLibrary::open((dir / "missing").string(), error));
  EXPECT_NE(error.find("no such content folder"), std::string::npos);
}

TEST(ContentOpenTest, ConfigTakesOnlyWhatTheGameCanUse) {
  struct Case {
    const char* key;
    std::string value;
    bool opens;
  };
  // The fixed start has 20 characters, so the address is 2020 long and fails on length alone, as
  // its characters are all acceptable.
  const std::string longUrl = "https://example.org/" + std::string(2000, 'a');
  // An identifier needs at least two parts between dots, none empty or starting with a digit. An
  // address may write its scheme in either case but may not hold blanks, control characters, bytes
  // beyond ASCII, backslashes or an @: what stands before an @ is a user name, so the real host
  // would be the part after it.
  const std::vector<Case> cases = {
      {"packageIdentifier", "com.example.game", true},
      {"packageIdentifier", "org.example_2.Game3", true},
      {"packageIdentifier", "com.example/../../../escaped", false},
      {"packageIdentifier", "com.example.", false},
      {"packageIdentifier", ".com.example", false},
      {"packageIdentifier", "com..example", false},
      {"packageIdentifier", "com.1example", false},
      {"packageIdentifier", "game", false},
      {"packageIdentifier", "com.example game", false},
      {"packageIdentifier", "com\\example.game", false},
      {"privacyPolicyUrl", "https://example.org/privacy", true},
      {"privacyPolicyUrl", "HTTPS://EXAMPLE.ORG/privacy", true},
      {"privacyPolicyUrl", "https://example.org/a b", false},
      {"privacyPolicyUrl", "https://example.org/\x07", false},
      {"privacyPolicyUrl", "https://example.org/caf\xc3\xa9", false},
      {"privacyPolicyUrl", "https://trusted.example@elsewhere.example", false},
      {"privacyPolicyUrl", "https://example.org\\@elsewhere.example", false},
      {"privacyPolicyUrl", longUrl, false},
      {"storePageUrlPrefix", "Https://example.org/store?id=", true},
      {"storePageUrlPrefix", "https://example.org/store?id=" + std::string(1990, 'a'), false},
      {"storePageUrlPrefix", "https://user@example.org/store?id=", false},
  };
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / ("content_config_test-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    // The value is cut to 80 characters so that the long addresses do not flood a failure message.
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.substr(0, 80));
    fs::remove_all(dir);
    fs::create_directories(dir);
    nlohmann::json config = {{c.key, c.value}};
    // Rows that test an address get a valid identifier, so a refusal can come just from the key
    // under test.
    if (!config.contains("packageIdentifier")) config["packageIdentifier"] = "com.example.game";
    std::ofstream(dir / "config.json") << config.dump();
    std::string error;
    EXPECT_EQ(ContentLibrary::open(dir.string(), error).has_value(), c.opens) << error;
    if (!c.opens) {
      // The message must name the key from the row; a refusal for some other reason would not
      // count.
      EXPECT_NE(error.find(std::string("config.json: ") + c.key + ": "), std::string::npos) << error;
    }
  }
  fs::remove_all(dir);
}

TEST(ContentShippedTest, ConfigHoldsOnlySettingsTheGameReads) {
  // Sound and music start on for a fresh install (Volume and Music read 0); no first-run values here.
  const std::set<std::string> read = {"packageIdentifier", "privacyPolicyUrl", "storePageUrlPrefix",
                                      // the ad manager's production identifiers
                                      "adUnit.AdmobAppID", "adUnit.Intersitial", "adUnit.Rewarded_Ad",
                                      "adUnit.Interstitial_Rewarded_Ad", "adUnit.AppOpen_Ad",
                                      "adUnit.Banner_1_ME", "adUnit.Banner_1_LE", "adUnit.Banner_2_ME",
                                      "adUnit.Banner_2_LE", "adUnit.Big_Banner_ME", "adUnit.Big_Banner_LE"};
  // items() walks the top level, so the dotted names in the set are whole keys and not paths into
  // nested objects. A key the game starts to read must be added to the set before it may appear in
  // the shipped config.
  ContentLibrary content = openOrFail(std::string(RESCUE_SOURCE_DIR) + "/content");
  for (const auto& [key, value] : content.config().items())
    EXPECT_TRUE(read.count(key)) << key << " is read by nothing";
}

TEST(ContentOpenTest, AssetNamesStayInsideTheirFolder) {
  ContentLibrary content = openOrFail(kFixtures);
  EXPECT_EQ(content.buildList(), (std::vector<std::string>{"Good", "Second"}));
  EXPECT_EQ(content.config()["packageIdentifier"], "com.example.contenttest");
  struct Case {
    std::string name;
    bool found;
  };
  // \"./dot\" and \"../sprites/dot\" would lead back to an existing sprite if joined as paths, yet
  // they are refused: a name has to be the plain name of an asset, not a route to it.
  for (const Case& c : std::vector<Case>{{"dot", true},
                                         {"photo", true},
                                         {"", false},
                                         {"../sprites/dot", false},
                                         {"/etc/passwd", false},
                                         {"./dot", false},
                                         {"nope", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!content.spritePath(c.name).empty(), c.found);
  }
  // The name is given without an extension, and the lookup finds the PNG.
  EXPECT_NE(content.spritePath("photo").find("photo.png"), std::string::npos);
  EXPECT_NE(content.soundPath("beep"), "");
  EXPECT_EQ(content.soundPath("../config"), "");
}

TEST(ContentShippedTest, EveryShippedSceneLoads) {
  ContentLibrary content = openOrFail(std::string(RESCUE_SOURCE_DIR) + "/content");
  std::vector<std::string> names = content.sceneNames();
  // Scenes in the build list are added when the folder listing lacks them, so a listed scene
  // cannot escape the check.
  for (const std::string& name : content.buildList())
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  for (const std::string& name : names) EXPECT_EQ(content.checkScene(name), "") << name;
  // The fixture folder's own good scenes load too (Needs: every declared need met, rect values at the bound).
  ContentLibrary fixtures = openOrFail(kFixtures);
  // The exact list also shows that scenes in a subfolder, such as those under broken, are not
  // among the names.
  EXPECT_EQ(fixtures.sceneNames(), (std::vector<std::string>{"Good", "Needs", "Second"}));
  for (const std::string& name : fixtures.sceneNames()) EXPECT_EQ(fixtures.checkScene(name), "") << name;
}

// A shared template that no scene uses yet is still checked: each one is built
// alone, so a binding or animation event naming a class or method that does
// not resolve fails here, with the template's name.
TEST(ContentShippedTest, EverySharedTemplateLoadsOnItsOwn) {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(RESCUE_SOURCE_DIR) / "content";
  const fs::path dir = fs::temp_directory_path() / ("templates-alone-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  // Links instead of copies: the templates are checked with the shipped files themselves, while
  // the scenes folder is a real one that can be written to.
  for (const char* folder : {"templates", "sprites", "sounds"})
    fs::create_directory_symlink(shipped / folder, dir / folder);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(shipped / "templates"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // An empty template folder would otherwise let the test pass without checking anything.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names)
    std::ofstream(dir / "scenes" / (name + ".json")) << R"({"objects": [{"template": ")" << name << R"("}]})";
  ContentLibrary content = openOrFail(dir.string());
  for (const std::string& name : names) EXPECT_EQ(content.checkScene(name), "") << name;
  // remove_all deletes symbolic links without following them, so the shipped folders behind them
  // stay untouched.
  fs::remove_all(dir);
}

namespace {

/// The first object in content (a scene file, or any part of it) for which `match` holds, or null.
nlohmann::json* findIn(nlohmann::json& content, const std::function<bool(const nlohmann::json&)>& match) {
  // An object is tested before its contents, so the outermost match comes first, then document
  // order. The pointer leads into the given content: writing through it edits that content, and it
  // holds until its container is changed.
  if (content.is_object() && match(content)) return &content;
  // Numbers, strings and null have nothing inside, which ends the recursion.
  if (!content.is_object() && !content.is_array()) return nullptr;
  for (auto& item : content)
    if (nlohmann::json* found = findIn(item, match)) return found;
  return nullptr;
}

nlohmann::json& componentOf(nlohmann::json& scene, const std::string& className) {
  nlohmann::json* c =
      findIn(scene, [&](const nlohmann::json& o) { return o.value("class", "") == className; });
  // A class that is absent means that the test's table no longer fits the shipped scene. Throwing
  // makes that a failure of its own, not an unchanged scene that loads without error.
  if (!c) throw std::runtime_error("no " + className + " component");
  return *c;
}

// Matches any JSON object with this name, the first in document order, so a scene with several of
// the same name gives the earliest.
nlohmann::json& objectNamed(nlohmann::json& scene, const std::string& name) {
  nlohmann::json* o = findIn(scene, [&](const nlohmann::json& o) { return o.value("name", "") == name; });
  if (!o) throw std::runtime_error("no object named " + name);
  return *o;
}

/// The first error of a shipped scene changed by change (built from the shipped templates and assets).
std::string checkChanged(const std::string& name, const std::function<void(nlohmann::json&)>& change) {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(RESCUE_SOURCE_DIR) / "content";
  const fs::path dir = fs::temp_directory_path() / ("changed-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  for (const char* folder : {"templates", "sprites", "sounds"})
    fs::create_directory_symlink(shipped / folder, dir / folder);
  // The change is applied to a parsed copy and written to the temporary folder, so the shipped
  // scene is not altered.
  nlohmann::json scene = JsonFile::read((shipped / "scenes" / (name + ".json")).string(), name);
  change(scene);
  std::ofstream(dir / "scenes" / (name + ".json")) << scene.dump();
  std::string error;
  auto content = ContentLibrary::open(dir.string(), error);
  // If the library does not open, error keeps the reason from open(); otherwise it is replaced by
  // the scene's result, empty when the scene is good.
  if (content) error = content->checkScene(name);
  fs::remove_all(dir);
  return error;
}

}  // namespace

TEST(ContentShippedTest, ContentThatCouldNotBeFinishedIsRefused) {
  struct Case {
    const char* scene;
    std::function<void(nlohmann::json&)> change;
    std::vector<std::string> parts;
  };
  auto resize = [](const char* className, const char* field, size_t n) {
    // The returned function holds its own copies of the names and the size, as it runs after
    // resize() has returned.
    return [=](nlohmann::json& scene) {
      nlohmann::json& list = componentOf(scene, className)[field];
      // Keeps the first n entries of the list, in place in the scene. n must not exceed the list's
      // length, since the copy would then run past its end.
      list = n == 0 ? nlohmann::json::array()
                    : nlohmann::json(std::vector<nlohmann::json>(list.begin(), list.begin() + n));
    };
  };
  // The sizes sit one below the need where more than one entry is asked for: 6 entries against 7,
  // 8 against 9, 5 against 6. A list holding a single null must be reported as having 0 entries,
  // so empty slots do not satisfy a need.
  const Case cases[] = {
      {"FireTruckGrageScene",
       resize("GrageScript", "DragToolsobj", 0),
       {"scenes/FireTruckGrageScene.json: ", "GrageScript.DragToolsobj: needs at least 1 entry, has 0"}},
      {"FireTruckGrageScene",
       [](nlohmann::json& s) { componentOf(s, "GrageScript")["AllHelicopterParts"] = {nullptr}; },
       {"GrageScript.AllHelicopterParts: needs at least 1 entry, has 0"}},
      {"FireTruckGrageScene",
       resize("GrageScript", "TruclWindows", 0),
       {"GrageScript.TruclWindows: needs at least 1"}},
      {"FireTruckGrageScene",
       resize("GrageScript", "WaterBoatTools3", 6),
       {"GrageScript.WaterBoatTools3: needs at least 7 entries, has 6"}},
      {"FireTruckGrageScene",
       resize("GrageScript", "HandIndications", 8),
       {"GrageScript.HandIndications: needs at least 9 entries, has 8"}},
      {"FireTruckGrageScene",
       resize("GrageScript", "AllSoapremoveObj4", 0),
       {"GrageScript.AllSoapremoveObj4: "}},
      {"Level1",
       [](nlohmann::json& s) {
         // The button stays in place with an empty list of calls, so the error has to come from
         // what it does, not from its absence.
         componentOf(objectNamed(s, "NextButton"), "Button")["onClick"] = nlohmann::json::array();
       },
       {"scenes/Level1.json: ",
        "Level1Script.NextBtn: \"Canvas/NextButton\" is pressed to go on but calls nothing"}},
      {"Level1",
       [](nlohmann::json& s) {
         // Just x lies beyond the bound of 100000 units; y, at -402, is well within it.
         objectNamed(s, "NextButton")["rect"]["anchoredPosition"] = {400000, -402};
       },
       {"scenes/Level1.json: Canvas/NextButton: rect.anchoredPosition: ", "at most 100000 units"}},
      {"Level7",
       resize("Level7Code", "HouseFireObj2", 0),
       {"Level7Code.HouseFireObj2: needs at least 1 entry"}},
      {"Level8",
       resize("Level8Code", "HandIndications", 5),
       {"Level8Code.HandIndications: needs at least 6 entries, has 5"}},
      {"PetrolPumpScene",
       [](nlohmann::json& s) { componentOf(s, "PetrolPumpCode")["NextBtn"] = nullptr; },
       {"PetrolPumpCode.NextBtn: needs a button to press, has none"}},
  };
  for (const Case& c : cases) {
    std::string error = checkChanged(c.scene, c.change);
    // Set after the check has run, because the trace includes the error it returned.
    SCOPED_TRACE(c.scene + (": " + error));
    EXPECT_FALSE(error.empty());
    for (const std::string& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << part;
  }
}

TEST(ContentShippedTest, EveryNeedStatedOnAnInheritedFieldNamesAList) {
  // A misspelt field in c.atLeast("Name", n) would otherwise need nothing, silently.
  for (const ClassInfo* info : ClassRegistry::get().all())
    for (auto& [name, least] : info->inheritedNeeds) {
      // The name must be found on the base class. A class without a base gives null here, and any
      // need it states for an inherited field then fails the test.
      const ClassInfo* base = info->baseInfo();
      const FieldInfo* field = base ? base->field(name) : nullptr;
      // A minimum number of entries has meaning just for a list held by each component, so a
      // single value or a static field fails as well.
      EXPECT_TRUE(field && field->list && !field->isStatic) << info->name << " needs " << name;
    }
}
