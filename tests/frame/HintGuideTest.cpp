#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/HintGuide.h"
#include "frame/HintHand.h"
#include "tests/frame/FrameScenes.h"

using namespace engine;

namespace {

std::vector<std::string> shippedScenes() {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(RESCUE_SOURCE_DIR) + "/content/scenes"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  return names;
}

bool inside(const GameObject& object, Vec2 world) {
  const RectTransform& t = object.transform();
  return t.localRect().contains(t.inverseTransformPoint(world));
}

void showWithParents(GameObject& object) {
  for (GameObject* o = &object; o; o = o->parent()) o->setActive(true);
}

void collectWater(GameObject& object, std::vector<GameObject*>& found) {
  if (object.tag == "Water") found.push_back(&object);
  for (const auto& child : object.children()) collectWater(*child, found);
}

}  // namespace

/// Every shipped scene, loaded: its hint hands, shown or hidden, in scene order.
class HintGuideScenes : public FrameScenes, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
    load(GetParam());
    frames(1);
    engine.scene().forEachObject([&](GameObject& o) {
      if (auto* hand = o.getComponent<HintHand>()) hands.push_back(hand);
      guides += static_cast<int>(o.getComponents<HintGuide>().size());
    });
  }
  int shown() const {
    int n = 0;
    for (HintHand* hand : hands) n += hand->gameObject().activeInHierarchy();
    return n;
  }

  std::vector<HintHand*> hands;
  int guides = 0;
};

TEST_P(HintGuideScenes, ASceneWithHintHandsHasOneGuideAndEveryHandNamesItsTarget) {
  if (hands.empty()) GTEST_SKIP() << "no hint hands";
  EXPECT_EQ(guides, 1);
  for (HintHand* hand : hands) EXPECT_FALSE(hand->PointsAt.empty()) << hand->gameObject().path();
}

// The scene shows a later stage's hand while an earlier one still shows (as a returning or
// replayed hand would): only the later stage's stays; hands shown in one frame are one stage.
TEST_P(HintGuideScenes, OneStagesHintShowsAtATime) {
  if (hands.size() < 2) GTEST_SKIP() << "fewer than two hint hands";
  for (HintHand* hand : hands) hand->gameObject().setActive(false);
  GameObject& first = hands[0]->gameObject();
  GameObject& second = hands[1]->gameObject();
  for (GameObject* o = &first; o; o = o->parent()) o->setActive(true);
  for (GameObject* o = &second; o; o = o->parent()) o->setActive(true);
  frames(1);
  EXPECT_TRUE(first.activeInHierarchy() && second.activeInHierarchy()) << "one frame, one stage";
  first.setActive(false);
  frames(1);
  first.setActive(true);
  frames(1);
  EXPECT_EQ(shown(), 1) << first.path() << " then " << second.path();
  EXPECT_TRUE(first.activeInHierarchy());
}

// A hose sprays well ahead of the finger that holds it, a fuel nozzle pours at its tip: the hint
// names that part as what it carries (a hose's hint names its water), and the part, not the
// fingertip, ends on the target. A drag whose fingertip ends on the target is reported.
TEST_P(HintGuideScenes, AToolsWorkingPartNotTheFingertipEndsOnTheTarget) {
  for (HintHand* hand : hands) {
    SCOPED_TRACE(hand->gameObject().path());
    std::vector<GameObject*> water;
    for (GameObject* tool : hand->StartsOn)
      if (tool) collectWater(*tool, water);
    bool namesWater = std::find(water.begin(), water.end(), hand->Carries) != water.end();
    EXPECT_TRUE(water.empty() || namesWater) << "Carries names the water";
    if (!hand->Carries) continue;
    showWithParents(*hand->StartsOn[0]);
    showWithParents(*hand->PointsAt[0]);
    showWithParents(hand->gameObject());
    frames(1);
    ASSERT_NE(hand->target(), nullptr);
    EXPECT_TRUE(hand->onTarget());
    EXPECT_TRUE(inside(*hand->target(), hand->carriedEnd()));
    GameObject* carried = hand->Carries;
    hand->Carries = nullptr;
    hand->aim();
    hand->Carries = carried;
    EXPECT_FALSE(inside(*hand->target(), hand->carriedEnd()))
        << "a fingertip on the target leaves the working part beside it";
    hand->gameObject().setActive(false);
    // A carried part that is not part of the dragged tool is refused by name.
    hand->Carries = hand->PointsAt[0];
    EXPECT_NE(hand->check().find("Carries: " + hand->PointsAt[0]->path() + " is not a part"),
              std::string::npos);
    hand->Carries = carried;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, HintGuideScenes, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param; });
