#pragma once

#include <functional>
#include <vector>

#include "frame/HelicopterMovement.h"
#include "missions/MissionScript.h"
#include "platform/core/Assets.h"

/// Level 8: the fire-fighting helicopter. It flies in over a burning building,
/// lowers its rope ladder with the red lever and takes four people up, one at
/// a time; then it flies to the lake, fills its tub in three stages, flies back
/// and sprays the fires with the water button. When three or fewer fires are
/// left it makes a second trip to the lake; the last fire completes the level.
class Level8Code : public MissionScript, public HelicopterMovement::MissionHints {
 public:
  static Level8Code* Instance;

  int Ladder_Count = 0;
  int CharacterCount = 0;
  int WaterTubCount = 0;
  engine::GameObject* Level8Bg = nullptr;
  engine::GameObject* Helicopter = nullptr;
  engine::GameObject* UI_Canvas = nullptr;
  engine::GameObject* LeftBtn = nullptr;
  engine::GameObject* RightBtn = nullptr;
  engine::GameObject* TopBtn = nullptr;
  engine::GameObject* BottomBtn = nullptr;
  engine::GameObject* Door = nullptr;
  engine::GameObject* Ladder = nullptr;
  engine::GameObject* RedHandle = nullptr;
  engine::GameObject* Character1 = nullptr;
  engine::GameObject* Character2 = nullptr;
  engine::GameObject* LadderColliderObj = nullptr;
  engine::GameObject* Level8Bg2 = nullptr;
  engine::GameObject* FadeObj = nullptr;
  engine::GameObject* BackBarObj = nullptr;
  engine::GameObject* FrontBarObj = nullptr;
  engine::GameObject* WaterTubObj = nullptr;
  engine::GameObject* WaterFillingBtn = nullptr;
  engine::GameObject* LadderParentHandler = nullptr;
  engine::Sprite Tub1;
  engine::Sprite Tub2;
  engine::Sprite Tub3;
  engine::GameObject* FireRemoveColliderObj = nullptr;
  std::vector<engine::GameObject*> FireObj;
  engine::GameObject* WaterBtn = nullptr;
  bool Stop1 = false;
  bool Stop2 = false;
  engine::ParticleEmitter* WaterParticle = nullptr;
  engine::ParticleEmitter* particleSystem = nullptr;
  engine::GameObject* particleSystemTransform = nullptr;

  void start() override;
  void Helicopter_In_Scene_Method();
  void Ladder_Method();
  void LadderCharacterMethod(engine::GameObject* LadderCharacrter);
  void WaterFillingMethod();
  engine::Routine Filling_Water();
  void BackToStopFire();
  engine::Routine Filling_Water3();
  void WaterOpenMethod();
  void WaterStopMethod();
  void DoneSceneMethod();
  /// The drive buttons hide the hint hands that point at them.
  void hideHint(int index) override { showHint(index, false); }
  /// How many times the second trip to the lake has started (once per visit).
  int secondTrips() const { return m_secondTrips; }

 protected:
  std::vector<FireRule> fireRules() override;
  std::vector<ContactRule> contactRules() override;

 private:
  /// The scene slides under the helicopter, then the helicopter flies in to hover.
  void flyIn(engine::GameObject* scene, float seconds, std::function<void()> arrived);
  /// Behind the fade: the bar empties, the helicopter waits off screen, the scenes swap.
  void changeScene(engine::GameObject* shown, engine::GameObject* hidden);
  void ladderTo(float fill, std::function<void()> then = {});
  void knobTo(engine::Vec2 to);
  void personOnLadder(engine::GameObject& own, engine::GameObject& person, engine::GameObject* figure);
  /// The tub in the lake's water: the stage of WaterTubCount fills, once.
  void tubInWater(engine::GameObject& tub, engine::GameObject& water);
  /// After each fire put out: the second trip at three or fewer left, completion at none after it.
  void fireLeft();

  bool m_stageFilling = false;
  int m_secondTrips = 0;
};
