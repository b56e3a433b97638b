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

INSTANTIATE_TEST_SUITE_P(Shipped, HintGuideScenes, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param; });
