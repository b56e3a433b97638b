#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/Missions.h"
#include "menus/CharacterSelection.h"
#include "menus/UniformCollisionScript.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "tests/frame/FrameScenes.h"

using engine::GameObject;

/// The shipped dress-up scene, driven through its controller and its pieces' contact handler.
class CharacterSelectionScene : public FrameScenes {
 protected:
  void SetUp() override {
    FrameScenes::SetUp();
    openContent(std::string(RESCUE_SOURCE_DIR) + "/content");
    load("CharacterSelection");
    frames(1);
    ASSERT_NE(CharacterSelection::Instance, nullptr);
  }
  /// The contact of a piece with a place, as the physics step reports it.
  void touch(const char* piece, const char* place) {
    object(piece)->getComponent<UniformCollisionScript>()->onTriggerEnter(*object(place));
  }
};

TEST_F(CharacterSelectionScene, PieceOnAPlaceOfAnotherKindDoesNothing) {
  CharacterSelection& cs = *CharacterSelection::Instance;
  struct Case {
    const char* piece;
    const char* place;
  };
  // Cap pieces on uniform outlines and the other way round; the finished cap on the girl
  // (her character takes the uniform); a piece on a thing that is no place.
  const Case cases[] = {{"Dome", "JacketOutline"},
                        {"Badge", "BootsOutline"},
                        {"Jacket", "DomeOutline"},
                        {"CapBtn", "Girl_Character1"},
                        {"Brim", "Room"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + " on " + c.place);
    touch(c.piece, c.place);
    frames(1);
    EXPECT_TRUE(object(c.place)->activeSelf());
    EXPECT_TRUE(object(c.piece)->activeSelf());
    EXPECT_EQ(cs.AllCapPopUpObject.size(), 3u);
    EXPECT_EQ(cs.AllUniformPopUpObject.size(), 3u);
  }
  EXPECT_EQ(object("Girl_Character1")->getComponent<engine::Image>()->sprite.name, "girl_undressed");
}

TEST_F(CharacterSelectionScene, LastCapPieceClosesThePopupAndAPlacedPieceLandsOnce) {
  CharacterSelection& cs = *CharacterSelection::Instance;
  touch("Dome", "DomeOutline");
  frames(1);
  EXPECT_FALSE(object("DomeOutline")->activeSelf());
  EXPECT_EQ(cs.AllCapPopUpObject.size(), 2u);
  touch("Dome", "DomeOutline");  // a report left over from the step it landed in
  EXPECT_EQ(cs.AllCapPopUpObject.size(), 2u);
  touch("Brim", "BrimOutline");
  touch("Badge", "BadgeOutline");
  EXPECT_TRUE(cs.AllCapPopUpObject.empty());
  seconds(2.1);
  EXPECT_FLOAT_EQ(cs.CapPopUp->transform().localPosition().y, 1000);
  EXPECT_FLOAT_EQ(cs.CapSelectionBar->transform().localPosition().y, -2200);
}

TEST_F(CharacterSelectionScene, DressedTwoSecondsAfterTheUniformLandsAndNextGoesByMission) {
  touch("UniformBtn", "Boy_Character1");
  seconds(1.9);
  EXPECT_FALSE(object("Boy_Character2")->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(object("Boy_Character2")->activeSelf());
  EXPECT_FALSE(object("Boy_Character1")->activeSelf());

  struct Case {
    int level;
    std::string target;
  };
  // A mission without fuel (the boats) comes next; every other, and a number of no mission, fills up first.
  std::vector<Case> cases = {{0, "PetrolPumpScene"}, {Missions::all().back().number + 1, "PetrolPumpScene"}};
  for (const Mission& m : Missions::all())
    cases.push_back({m.number, m.viaPump ? "PetrolPumpScene" : std::string(m.scene)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameManager::Instance()->SelectedLevel = c.level;
    LoadingMenuScene::sceneName.clear();
    CharacterSelection::Instance->PetrolPumpFunction();
    frames(1);
    EXPECT_EQ(LoadingMenuScene::sceneName, "") << "Next waits 0.5 s";
    frames(32);
    EXPECT_EQ(LoadingMenuScene::sceneName, c.target);
    load("CharacterSelection");
    frames(1);
  }
}
