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

  /// The lever's next step, 0-3: half down, down, half up, up.
  int Ladder_Count = 0;
  /// People taken up; the fourth sends the helicopter to the lake.
  int CharacterCount = 0;
  /// Stages of the tub filled on this trip to the lake (three fill it).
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
  /// The tub is full and the flight back to the fires has started.
  bool Stop1 = false;
  /// The second trip to the lake has started.
  bool Stop2 = false;
  engine::ParticleEmitter* WaterParticle = nullptr;
  engine::ParticleEmitter* particleSystem = nullptr;
  engine::GameObject* particleSystemTransform = nullptr;

  void start() override;
  /// The opening: the building slides under the helicopter, which flies in; then the controls show.
  void Helicopter_In_Scene_Method();
  /// The red lever: each tap moves the rope ladder one step (see Ladder_Count).
  void Ladder_Method();
  /// A person on the ladder: LadderCharacrter climbs up into the helicopter.
  void LadderCharacterMethod(engine::GameObject* LadderCharacrter);
  /// The fill button: the water stops and the helicopter flies to the lake (Filling_Water).
  void WaterFillingMethod();
  /// Behind a fade the lake shows and the helicopter flies in over it with its tub.
  engine::Routine Filling_Water();
  /// The tub is full: the flight back to the fires (Filling_Water3).
  void BackToStopFire();
  /// Behind a fade the building shows again and the water button comes back.
  engine::Routine Filling_Water3();
  /// The water button pressed: the tub sprays and the fires under it shrink.
  void WaterOpenMethod();
  /// The water button let go: the spray stops.
  void WaterStopMethod();
  /// The last fire is out: confetti, the cheer, the controls go and Next slides in.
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
