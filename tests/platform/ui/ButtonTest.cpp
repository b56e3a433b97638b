/*
 * Drives buttons and hold buttons and checks which handlers run. A recorder component appends
 * every handler call to one list, so each test can compare both the calls and their order.
 * Bindings reach the recorder through the scene, an object, a class name and a method name, which
 * is why its class is registered here. Some tests send pointer events and run a frame before
 * looking at the list, while others call press() directly and skip hit testing.
 */
#include <gtest/gtest.h>

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/SceneManager.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoldButton.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;

namespace {

class ButtonTarget : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Start(int n) { calls.push_back("Start" + std::to_string(n)); }
  void Stop() { calls.push_back("Stop"); }
  void Leave() { calls.push_back("Leave"); }
  void Cover() { calls.push_back("Cover"); }
};

}  // namespace

// The names must match the strings given to bind(). Leave and Cover carry a kind that lets them be
// ignored while a scene is being left; the other three have none and keep working. "Missing" must
// stay unregistered, because a test below relies on its lookup failing.
RESCUE_CLASS(ButtonTarget) {
  c.method("Hit", &ButtonTarget::Hit);
  c.method("Start", &ButtonTarget::Start);
  c.method("Stop", &ButtonTarget::Stop);
  c.method("Leave", &ButtonTarget::Leave, HandlerKind::Leaves);
  c.method("Cover", &ButtonTarget::Cover, HandlerKind::Covers);
}

class ButtonFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The recorder sits on its own object outside the canvas, so destroying a panel or button
    // leaves the list readable.
    controller = scene.createObject("Controller")->addComponent<ButtonTarget>();
  }
  // Without arg the binding suits handlers that take nothing; bind("Start", 3) ends up as "Start3"
  // in the list.
  MethodBinding bind(const char* method, std::optional<int> arg = std::nullopt) {
    return {&scene, &controller->gameObject(), "ButtonTarget", method, arg};
  }
  void frame() { engine.frame(1.0f / 60); }
  PointerInput& input = engine.input();
  ButtonTarget* controller = nullptr;
};

TEST_F(ButtonFixture, ClickCallsTheBindingsOnlyWhileInteractable) {
  enum Block { Nothing, NotInteractable, GroupNotInteractable, ComponentDisabled };
  const std::pair<Block, bool> cases[] = {
      {Nothing, true}, {NotInteractable, false}, {GroupNotInteractable, false}, {ComponentDisabled, false}};
  for (auto [block, clicks] : cases) {
    SCOPED_TRACE(block);
    // The cases share one scene and one recorder, so calls left from the previous case would spoil
    // the comparison.
    controller->calls.clear();
    GameObject* panel = image("panel", {0, 0}, {600, 600});
    GameObject* o = image("button", {0, 0}, {200, 120}, panel);
    auto* button = o->addComponent<Button>();
    int listened = 0;
    button->onClick = {bind("Hit"), bind("Start", 3)};
    button->onClickListeners.push_back([&] { ++listened; });
    if (block == NotInteractable) button->interactable = false;
    // The group goes on the parent panel, not on the button, so this case also shows that the
    // block reaches down to children.
    if (block == GroupNotInteractable) panel->addComponent<CanvasGroup>()->interactable = false;
    if (block == ComponentDisabled) button->setEnabled(false);
    frame();
    input.pointerDown(0, px({0, 0}));
    frame();
    // The tint has to be read between press and release, as it is back to the plain colour after
    // the release.
    Color tint = o->getComponent<Image>()->stateTint();
    input.pointerUp(0, px({0, 0}));
    frame();
    if (clicks) {
      EXPECT_EQ(controller->calls, (std::vector<std::string>{"Hit", "Start3"}));
      EXPECT_EQ(listened, 1);
      EXPECT_EQ(tint, Selectable::kPressedTint) << "darker while pressed";
      EXPECT_EQ(o->getComponent<Image>()->stateTint(), Color{});
    } else {
      EXPECT_TRUE(controller->calls.empty());
      EXPECT_EQ(listened, 0);
      // A disabled component leaves the image untinted, whereas the two cases that are merely not
      // interactable show the disabled tint.
      EXPECT_EQ(o->getComponent<Image>()->stateTint(),
                block == ComponentDisabled ? Color{} : Selectable::kDisabledTint);
    }
    // Every case builds at the same point, so a leftover button would lie under the next case's
    // pointer.
    panel->destroy();
    frame();
  }
}

TEST_F(ButtonFixture, BindingWithoutATargetIsReportedNotFatal) {
  auto* button = image("button", {0, 0}, {200, 120})->addComponent<Button>();
  // The broken binding comes first, so the recorded "Hit" proves that the rest of the list still
  // runs after a failed lookup.
  button->onClick = {{&scene, &controller->gameObject(), "ButtonTarget", "Missing", {}}, bind("Hit")};
  Log::clearHistory();
  button->press();
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"Hit"}));
  EXPECT_EQ(Log::countContaining("Canvas/button: onClick binding ButtonTarget.Missing"), 1);
}

TEST_F(ButtonFixture, HoldButtonPressesAndReleasesAlsoWhenHiddenWhileHeld) {
  GameObject* o = image("hold", {0, 0}, {200, 200});
  auto* hold = o->addComponent<HoldButton>();
  hold->onPress = {bind("Start", 1)};
  hold->onRelease = {bind("Stop")};
  input.pointerDown(0, px({0, 0}));
  // The control reaches 100 units from its centre, so x = 300 is well outside it.
  input.pointerMove(0, px({300, 0}));  // sliding off still holds
  frame();
  EXPECT_TRUE(hold->held());
  input.pointerUp(0, px({300, 0}));
  frame();
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"Start1", "Stop"}));

  controller->calls.clear();
  // A pointer other than 0 shows that holding is not tied to the first one.
  input.pointerDown(3, px({0, 0}));
  frame();
  o->setActive(false);
  // No frame runs between hiding and this check, so the release has to happen inside
  // setActive(false).
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"Start1", "Stop"})) << "released when hidden";
  o->setActive(true);
  input.pointerUp(3, px({0, 0}));
  frame();
  EXPECT_EQ(controller->calls.size(), 2u) << "no second release";

  controller->calls.clear();
  input.pointerDown(0, px({0, 0}));
  frame();
  // Unlike hiding, destroying a held control must not run onRelease, neither at once nor in the
  // following frame.
  o->destroy();
  frame();
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"Start1"})) << "a destroyed control calls nothing";
}

// From the first tap that leaves the scene (its handler may wait before it loads) or a load asked for by
// code, until the next scene loads: a second leave and a full-screen cover do nothing, the rest still works.
TEST_F(ButtonFixture, ASceneBeingLeftStartsNoSecondLeaveAndNoCover) {
  SceneManager& scenes = engine.scenes();
  scenes.setBuildList({"Next"});
  scenes.setBuilder([](const std::string&, Scene&) { return true; });
  // The recorder and the buttons must outlive the load, because their pointers are used again
  // after "Next" has replaced the scene.
  controller->gameObject().dontDestroyOnLoad();
  auto button = [&](const char* method) {
    GameObject* o = scene.createObject(method);
    o->dontDestroyOnLoad();
    auto* b = o->addComponent<Button>();
    b->onClick = {bind(method)};
    return b;
  };
  Button* leave = button("Leave");
  Button* cover = button("Cover");
  Button* hit = button("Hit");
  Log::clearHistory();
  // The first Cover runs because nothing is leaving yet, and the first Leave starts the leaving.
  // The second Leave and second Cover are then dropped with one log line each, while Hit still
  // runs.
  for (Button* pressed : {cover, leave, leave, cover, hit}) pressed->press();
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"Cover", "Leave", "Hit"}));
  EXPECT_TRUE(scenes.leaving());
  EXPECT_EQ(Log::countContaining("ButtonTarget.Leave ignored: the scene is being left"), 1);
  EXPECT_EQ(Log::countContaining("ButtonTarget.Cover ignored: the scene is being left"), 1);

  scenes.loadScene("Next");
  frame();
  EXPECT_FALSE(scenes.leaving()) << "the next scene starts afresh";
  controller->calls.clear();
  cover->press();
  // No frame follows, so the load is still pending when the buttons are pressed; the request alone
  // is enough to block Leave and Cover.
  scenes.loadScene("Next");
  for (Button* pressed : {leave, cover, hit}) pressed->press();
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"Cover", "Hit"}));
}
