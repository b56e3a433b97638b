#pragma once

#include <functional>
#include <vector>

#include "frame/AnimationController.h"
#include "frame/SceneController.h"
#include "frame/SoundManager.h"
#include "platform/core/Assets.h"

/// The dress-up before a mission: the child picks the boy or the girl,
/// assembles the cap in its popup and puts it on the character's head, then
/// assembles the uniform and puts it on the character, who is then shown
/// dressed; Next leads on to the pump (or straight to the boat missions).
/// Each stage's control is switched on by the end of the stage before.
class CharacterSelection : public SceneController, public AnimationController::CharacterHooks {
 public:
  static CharacterSelection* Instance;

  engine::GameObject* Boy_Character1 = nullptr;
  engine::GameObject* Girl_Character1 = nullptr;
  engine::GameObject* Boy_Character2 = nullptr;
  engine::GameObject* Girl_Character2 = nullptr;
  engine::GameObject* BoyCap = nullptr;
  engine::GameObject* GirlCap = nullptr;
  engine::Sprite BoyUnifrom;
  engine::Sprite GirlUniform;
  engine::GameObject* CapPopUp = nullptr;
  engine::GameObject* CapSelectionBar = nullptr;
  std::vector<engine::GameObject*> AllCapPopUpObject;
  engine::GameObject* UniformPopUp = nullptr;
  engine::GameObject* UniformSelectionBar = nullptr;
  std::vector<engine::GameObject*> AllUniformPopUpObject;
  engine::GameObject* CapBtn = nullptr;
  engine::GameObject* UniformBtn = nullptr;

  /// Where the chosen character stands, and where the other one goes.
  static constexpr engine::Vec3 kChosenPlace{186, -75, 0};
  static constexpr engine::Vec3 kOffRight{1905, -70, 0};

  void start() override;

  // Buttons.
  void BoyCharacter_Method();
  void GirlCharacter_Method();
  void CapPopUp_Method();
  void UniformPopUp_Method();
  void PetrolPumpFunction();

  // Called by the pieces' contact handler.
  void Cap_Work_Done();
  void Uniform_Work_Done();
  void BoyCharacter_Done();
  void GirlCharacter_Done();

  engine::Routine Boy_Delay();
  engine::Routine Girl_Delay();
  engine::Routine wait1();

  engine::GameObject* nextButton() override { return NextBtn; }

 private:
  /// A popup of pieces: the popup and its bar, the button that opens it.
  struct PopUp {
    engine::GameObject* popUp;
    engine::GameObject* bar;
    engine::GameObject* button;
  };
  void choose(int character, engine::GameObject* chosen, engine::GameObject* other);
  void open(const PopUp& popUp, int hintHidden, int hintShown);
  /// Closes a popup whose pieces are all placed; then runs `ready`.
  void close(const PopUp& popUp, std::function<void()> ready);
  engine::Routine dressed(engine::GameObject* undressed, engine::GameObject* dressed,
                          SoundManager::ClipField cheer);
};
