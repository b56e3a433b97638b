/*
 * Feeds finger presses, moves and releases into the engine's PointerInput and checks which objects
 * hear about them and in what order. Probe behaviours on the UI objects append a line to the
 * shared g_log for the events they receive, and the tests compare that log as a whole, so an
 * extra, missing or reordered event fails. The log is read after frame() has run. Positions are
 * given in canvas units and turned into screen positions with px(), while move distances are added
 * directly in screen pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/input/PointerInput.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;

namespace {

// One list for all probes, so the order of events across different objects can be compared, not
// just the order within one.
std::vector<std::string> g_log;

/// Records every pointer event it gets as "object:kind".
class PointerProbe : public Behaviour {
 public:
  Vec2 dragged;  // sum of drag deltas
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void onPointerClick(const PointerEvent& e) override { note("click", e); }
  void onBeginDrag(const PointerEvent& e) override { note("begin", e); }
  void onDrag(const PointerEvent& e) override {
    // Adding up the deltas shows movement that was lost, counted twice or taken from another
    // finger, which the event names alone would not.
    dragged = dragged + e.delta;
    note("drag", e);
  }
  void onEndDrag(const PointerEvent& e) override { note("end", e); }

 private:
  void note(const char* kind, const PointerEvent& e) {
    // Finger 0 gets no suffix and others do: "button:down" for finger 0, "button:down#1" for
    // finger 1.
    g_log.push_back(gameObject().name + ":" + kind + (e.pointerId ? "#" + std::to_string(e.pointerId) : ""));
  }
};

/// Handles only the drag kinds, as a draggable tool that lets touches through while dragged.
class DragOnlyProbe : public Behaviour {
 public:
  void onBeginDrag(const PointerEvent&) override {
    g_log.push_back(gameObject().name + ":begin");
    // From here on raycasts pass through the dragged object, so what lies beneath it can be found
    // during the drag.
    if (auto* g = gameObject().getComponent<CanvasGroup>()) g->blocksRaycasts = false;
  }
  void onDrag(const PointerEvent&) override { g_log.push_back(gameObject().name + ":drag"); }
  void onEndDrag(const PointerEvent&) override { g_log.push_back(gameObject().name + ":end"); }
};

/// A behaviour with no pointer handlers: it must not stop events bubbling.
class Bystander : public Behaviour {};

}  // namespace

RESCUE_CLASS(PointerProbe) {}
RESCUE_CLASS(DragOnlyProbe) {}
RESCUE_CLASS(Bystander) {}

class PointerInputFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    g_log.clear();
  }
  // Refers to the input of the base fixture's engine, which is built before this member is bound.
  PointerInput& input = engine.input();
  void frame() { engine.frame(1.0f / 60); }
  GameObject* probed(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    GameObject* o = image(name, centre, size, parent);
    o->addComponent<PointerProbe>();
    return o;
  }
  // Press and release arrive with no frame between them, so a tap shorter than a frame must still
  // give down, up and click.
  void tap(int id, Vec2 at) {
    input.pointerDown(id, at);
    input.pointerUp(id, at);
    frame();
  }
};

TEST_F(PointerInputFixture, PressGoesToTheTopMostElementThatTakesTouches) {
  // Each value is one way for the upper element to lose the touch to the lower one; None is the
  // control case.
  enum Change { None, GroupStopsBlocking, NotARaycastTarget, LowerSortsAbove, Hidden };
  const std::pair<Change, const char*> cases[] = {
      {None, "top"},
      {GroupStopsBlocking, "lower"},
      {NotARaycastTarget, "lower"},
      {LowerSortsAbove, "lower"},
      {Hidden, "lower"},
  };
  for (auto [change, expected] : cases) {
    SCOPED_TRACE(expected + std::string(" for case ") + std::to_string(change));
    g_log.clear();
    GameObject* lower = probed("lower", {0, 0}, {300, 300});
    // Created second, so it draws above lower. The two overlap from x = -100 to 150, and the tap
    // at x = 20 falls inside both.
    GameObject* top = probed("top", {50, 0}, {300, 300});
    switch (change) {
      case None:
        break;
      case GroupStopsBlocking:
        top->addComponent<CanvasGroup>()->blocksRaycasts = false;
        break;
      case NotARaycastTarget:
        top->getComponent<Image>()->raycastTarget = false;
        break;
      case LowerSortsAbove: {
        Canvas* c = lower->addComponent<Canvas>();
        // A nested canvas with its own sorting layer outranks hierarchy order, so lower is drawn,
        // and hit, above top.
        c->overrideSorting = true;
        c->sortingLayer = "Drag";
        break;
      }
      case Hidden:
        top->setActive(false);
        break;
    }
    tap(0, px({20, 0}));
    EXPECT_EQ(g_log, (std::vector<std::string>{std::string(expected) + ":down", std::string(expected) + ":up",
                                               std::string(expected) + ":click"}));
    // Both objects have to be gone before the next case, since leftovers at the same spot would
    // take its tap.
    lower->destroy();
    top->destroy();
    frame();
  }
}

TEST_F(PointerInputFixture, EventsBubbleToTheNearestAncestorWithAHandler) {
  GameObject* button = probed("button", {0, 0}, {300, 200});
  GameObject* icon = image("icon", {0, 0}, {100, 100}, button);
  icon->addComponent<Bystander>();
  tap(0, px({0, 0}));
  EXPECT_EQ(g_log, (std::vector<std::string>{"button:down", "button:up", "button:click"}));
  // raycast() gives the graphic under the point, not the object that handles the event: the icon
  // is hit although the button hears about it.
  EXPECT_EQ(input.raycast(px({0, 0})), icon);
  EXPECT_EQ(input.raycast(px({400, 0})), nullptr) << "the canvas itself has no graphic";

  // The element hit goes away while pressed: the object that took the press still hears the release.
  g_log.clear();
  // The icon is hit but the button takes the press. Destroying the icon therefore leaves the
  // pressed object alive and still under the finger, and the release counts as a click.
  input.pointerDown(0, px({0, 0}));
  frame();
  icon->destroy();
  frame();
  input.pointerUp(0, px({0, 0}));
  frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"button:down", "button:up", "button:click"}));
}

TEST_F(PointerInputFixture, MovingLessThanTheThresholdIsAClickAndMoreIsADrag) {
  struct Case {
    int width, height;
    float move;
    bool drags;
  };
  // The threshold grows with the screen: 12 pixels is a drag at 1920x1080 but still a click at
  // 3840x2160, where 25 pixels is a drag.
  const Case cases[] = {{1920, 1080, 6, false},
                        {1920, 1080, 9.5f, false},
                        {1920, 1080, 12, true},
                        {3840, 2160, 12, false},
                        {3840, 2160, 25, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " move " << c.move);
    Screen::setSize(c.width, c.height);
    g_log.clear();
    GameObject* tool = probed("tool", {0, 0}, {400, 400});
    Vec2 start = px({0, 0});
    input.pointerDown(0, start);
    frame();
    // Half the distance stays below the threshold in all the cases, so this move alone must not
    // begin a drag.
    input.pointerMove(0, start + Vec2{c.move / 2, 0});
    frame();
    // Goes from (move / 2, 0) to (0, move). For a move of 12 the finger is now 12 pixels from the
    // press, while this step alone is (-6, 12); that step is what the probe must have summed,
    // without the earlier +6.
    input.pointerMove(0, start + Vec2{0, c.move});
    input.pointerUp(0, start + Vec2{0, c.move});
    frame();
    if (c.drags) {
      // A drag gives no click, and the release is reported as up before end.
      EXPECT_EQ(g_log,
                (std::vector<std::string>{"tool:down", "tool:begin", "tool:drag", "tool:up", "tool:end"}));
      // The move that crossed the threshold is the first drag.
      EXPECT_NEAR(tool->getComponent<PointerProbe>()->dragged.x, -c.move / 2, 1e-4);
      EXPECT_NEAR(tool->getComponent<PointerProbe>()->dragged.y, c.move, 1e-4);
    } else {
      // The small movement is dropped: no drag events appear and the release still counts as a
      // click.
      EXPECT_EQ(g_log, (std::vector<std::string>{"tool:down", "tool:up", "tool:click"}));
    }
    tool->destroy();
    frame();
  }
}

TEST_F(PointerInputFixture, ReleaseAwayFromThePressedElementIsNoClick) {
  probed("button", {0, 0}, {200, 200});
  GameObject* other = image("other", {500, 0}, {200, 200});
  (void)other;
  input.pointerDown(0, px({0, 0}));
  // The release happens over the other element, yet the up event goes to the button that took the
  // press. Only the click is withheld.
  input.pointerUp(0, px({500, 0}));
  frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"button:down", "button:up"}));
}

TEST_F(PointerInputFixture, ASecondFingerDoesNotDisturbADrag) {
  GameObject* tool = probed("tool", {-400, 0}, {200, 200});
  probed("button", {400, 0}, {200, 200});
  Vec2 a = px({-400, 0});
  input.pointerDown(0, a);
  // 40 pixels is past the threshold, so finger 0 holds the tool in a drag before finger 1 arrives.
  input.pointerMove(0, a + Vec2{40, 0});
  frame();
  // Finger 1 taps the button, then presses the held tool and moves on it.
  input.pointerDown(1, px({400, 0}));
  input.pointerMove(1, px({400, 0}) + Vec2{3, 0});
  input.pointerUp(1, px({400, 0}) + Vec2{3, 0});
  // The tool is already held by finger 0, so this press, its move of 60 pixels and its release
  // leave no "#1" line for the tool in the log.
  input.pointerDown(1, a + Vec2{40, 0});
  input.pointerMove(0, a + Vec2{80, 0});
  input.pointerMove(1, a + Vec2{40, 60});
  input.pointerUp(1, a + Vec2{40, 60});
  frame();
  input.pointerMove(0, a + Vec2{100, 0});
  input.pointerUp(0, a + Vec2{100, 0});
  frame();
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"tool:down", "tool:begin", "tool:drag", "button:down#1", "button:up#1",
                                      "button:click#1", "tool:drag", "tool:drag", "tool:up", "tool:end"}));
  // Finger 0 moved 40 + 40 + 20 = 100 pixels to the right. A y other than 0 would mean that finger
  // 1's vertical move had leaked into the drag.
  EXPECT_NEAR(tool->getComponent<PointerProbe>()->dragged.x, 100, 1e-4);
  EXPECT_NEAR(tool->getComponent<PointerProbe>()->dragged.y, 0, 1e-4);
  EXPECT_FALSE(input.anyDown());
}

TEST_F(PointerInputFixture, ADragStaysWithTheElementItBeganOn) {
  GameObject* tool = image("tool", {0, 0}, {200, 200});
  tool->addComponent<CanvasGroup>();
  tool->addComponent<DragOnlyProbe>();
  probed("place", {600, 0}, {300, 300});
  GameObject* holder = probed("holder", {0, 0}, {1000, 1000});
  tool->setParent(holder);  // the press goes past the tool (no press handler) to its holder
  Vec2 at = px({0, 0});
  input.pointerDown(0, at);
  // This move crosses the threshold. The tool gets begin and its first drag, then the holder gets
  // up without a click, because its press has turned into another object's drag.
  input.pointerMove(0, at + Vec2{300, 0});
  input.pointerMove(0, at + Vec2{600, 0});
  input.pointerUp(0, at + Vec2{600, 0});
  frame();
  // The holder's press is cancelled when the tool takes the drag; the place under the
  // released tool gets nothing, the tool no longer blocks touches while dragged.
  EXPECT_EQ(g_log, (std::vector<std::string>{"holder:down", "tool:begin", "tool:drag", "holder:up",
                                             "tool:drag", "tool:end"}));
  // The holder ends at x = 500 and the probe does not move the tool, so the place really is under
  // the release point; its absence from the log is not because nothing was there.
  EXPECT_EQ(input.raycast(px({600, 0}))->name, "place");
}

TEST_F(PointerInputFixture, DisabledOrDestroyedTargetsGetNoMoreEvents) {
  GameObject* tool = probed("tool", {0, 0}, {200, 200});
  Vec2 at = px({0, 0});
  input.pointerDown(0, at);
  input.pointerMove(0, at + Vec2{50, 0});
  frame();
  // Disabling the component in the middle of a drag silences it at once, and no end event makes up
  // for the one it will miss.
  tool->getComponent<PointerProbe>()->setEnabled(false);
  input.pointerMove(0, at + Vec2{80, 0});
  frame();
  tool->destroy();
  frame();
  // With the target destroyed the finger is still followed: the release clears its down state and
  // the last position is kept, although no object hears of either.
  input.pointerMove(0, at + Vec2{90, 0});
  input.pointerUp(0, at + Vec2{90, 0});
  frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"tool:down", "tool:begin", "tool:drag"}));
  EXPECT_FALSE(input.isDown(0));
  EXPECT_EQ(input.position(0), (at + Vec2{90, 0}));
}

TEST_F(PointerInputFixture, AFingerReachesAnObjectOnlyWhenNothingElseTakesTheTouchFirst) {
  // Each case builds a button (centred on the canvas) and what lies around it; the finger goes down at
  // its centre, or that of the object the case returns.
  struct Case {
    const char* what;
    // Adds the surroundings under root and returns the object whose centre is touched, which need
    // not be the button.
    std::function<GameObject*(GameObject* root, GameObject* button)> build;
    bool reaches;
    const char* hit;  // the element the finger lands on ("" for none)
  };
  const Case cases[] = {
      {"the button itself", [](GameObject*, GameObject* b) { return b; }, true, "button"},
      {"a picture on the button",
       [&](GameObject*, GameObject* b) {
         // The picture is a child of the button, so hitting it still counts as reaching the
         // button.
         image("picture", {0, 0}, {80, 80}, b);
         return b;
       },
       true, "picture"},
      {"a label on the button that takes no touches",
       [&](GameObject*, GameObject* b) {
         // The label itself is the target here. It takes no touches, so the finger lands on its
         // parent button, and that counts as reaching the label.
         GameObject* label = image("label", {0, 0}, {80, 80}, b);
         label->getComponent<Image>()->raycastTarget = false;
         return label;
       },
       true, "button"},
      {"another control on top",
       [&](GameObject* root, GameObject* b) {
         // Spans x from -60 to 140 and comes later under root, so it covers the centre of the
         // button.
         image("other", {40, 0}, {200, 200}, root);
         return b;
       },
       false, "other"},
      {"a shade over the screen",
       [&](GameObject* root, GameObject* b) {
         // Covers the whole canvas above the button; its group blocks touches unless told
         // otherwise, as the next case does.
         image("shade", {0, 0}, {1920, 1080}, root)->addComponent<CanvasGroup>();
         return b;
       },
       false, "shade"},
      {"a shade that lets touches through",
       [&](GameObject* root, GameObject* b) {
         image("shade", {0, 0}, {1920, 1080}, root)->addComponent<CanvasGroup>()->blocksRaycasts = false;
         return b;
       },
       true, "button"},
      {"something drawn above from a lower place in the hierarchy",
       [&](GameObject* root, GameObject*) {
         // Comes before the target in the hierarchy but sorts on the Drag layer, so it is hit
         // first.
         Canvas* banner = image("banner", {0, 0}, {400, 100}, root)->addComponent<Canvas>();
         banner->overrideSorting = true;
         banner->sortingLayer = "Drag";
         return probed("later", {0, 0}, {300, 200}, root);
       },
       false, "banner"},
      {"a button on a panel, its fading group letting touches through to the panel",
       [&](GameObject* root, GameObject*) {
         GameObject* panel = image("panel", {0, 0}, {600, 600}, root);
         // The finger lands on the target's parent, as in the label case, but here that does not
         // count as reaching the target: the panel is a plain image without a probe, and the group
         // lets the touch through.
         GameObject* inner = image("inner", {0, 0}, {200, 200}, panel);
         inner->addComponent<CanvasGroup>()->blocksRaycasts = false;
         return inner;
       },
       false, "panel"},
      {"a picture that takes no touches on nothing that does",
       [&](GameObject* root, GameObject*) {
         // Centred at x = 600, well outside the button, which ends at 150, so nothing is under the
         // finger and the hit stays null.
         GameObject* sign = image("sign", {600, 0}, {200, 200}, root);
         sign->getComponent<Image>()->raycastTarget = false;
         return sign;
       },
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hanging everything a case builds under one root lets a single destroy() clear it away.
    GameObject* root = scene.createObject("root", canvasObject);
    GameObject* button = probed("button", {0, 0}, {300, 200}, root);
    GameObject* target = c.build(root, button);
    Vec2 at = px(target->transform().position().xy());
    GameObject* hit = nullptr;
    EXPECT_EQ(input.reaches(at, *target, &hit), c.reaches);
    EXPECT_EQ(hit ? hit->name : "", c.hit);
    // Ties the two queries together: if reaches() and raycast() picked elements differently, a
    // check could promise a touch that a real press would not deliver.
    EXPECT_EQ(hit, input.raycast(at)) << "the same element a pointer going down there hits";
    root->destroy();
    frame();
  }
}
