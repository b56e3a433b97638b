/*
 * Runs the dress-up scene as a chain of steps, each started by a call from outside and carried on
 * by tween callbacks: choose a character, open and close the cap pop-up, do the same for the
 * uniform, swap in the dressed character, then leave for the next scene. Each stage hands over by
 * enabling the next control and moving the hint hand, so the hint numbers follow the order of
 * play. The choice is kept in GameManager as 1 for the boy and 2 for the girl.
 */
#include "menus/CharacterSelection.h"

#include <string>
#include <utility>

#include "frame/GameManager.h"
#include "frame/LoadingMenuScene.h"
#include "frame/Missions.h"
#include "garage/GrageToolDrag.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace engine;

CharacterSelection* CharacterSelection::Instance = nullptr;

RESCUE_CLASS(CharacterSelection) {
  c.base<SceneController>();
  RESCUE_SELF(Instance);
  RESCUE_FIELD(Boy_Character1);
  RESCUE_FIELD(Girl_Character1);
  RESCUE_FIELD(Boy_Character2);
  RESCUE_FIELD(Girl_Character2);
  RESCUE_FIELD(BoyCap);
  RESCUE_FIELD(GirlCap);
  RESCUE_FIELD(BoyUnifrom);
  RESCUE_FIELD(GirlUniform);
  RESCUE_FIELD(CapPopUp);
  RESCUE_FIELD(CapSelectionBar);
  RESCUE_FIELD(AllCapPopUpObject);
  RESCUE_FIELD(UniformPopUp);
  RESCUE_FIELD(UniformSelectionBar);
  RESCUE_FIELD(AllUniformPopUpObject);
  RESCUE_FIELD(CapBtn);
  RESCUE_FIELD(UniformBtn);
  RESCUE_METHOD(BoyCharacter_Method);
  RESCUE_METHOD(GirlCharacter_Method);
  RESCUE_METHOD(CapPopUp_Method);
  RESCUE_METHOD(UniformPopUp_Method);
  RESCUE_LEAVING_METHOD(PetrolPumpFunction);
  RESCUE_METHOD(Cap_Work_Done);
  RESCUE_METHOD(Uniform_Work_Done);
  RESCUE_METHOD(BoyCharacter_Done);
  RESCUE_METHOD(GirlCharacter_Done);
  RESCUE_METHOD(Boy_Delay);
  RESCUE_METHOD(Girl_Delay);
  RESCUE_METHOD(wait1);
}

namespace {

// Local positions. The pop-up and its bar leave in opposite directions along y: the pop-up travels
// 978 units and the bar 1660, both in the same second, so the bar moves faster.
constexpr Vec3 kPopUpShown{0, 22, 0};
constexpr Vec3 kBarShown{0, -540, 0};
constexpr Vec3 kPopUpGone{0, 1000, 0};
constexpr Vec3 kBarGone{0, -2200, 0};

// The object must not be null, so callers check first. The returned tween lets a caller chain a
// callback or replace the linear ease.
Tween& slide(GameObject* object, Vec3 to, float seconds = 1) {
  return Tweens::localMove(object->transform(), to, seconds).setEase(Ease::Linear);
}

}  // namespace

void CharacterSelection::start() {
  showHint(0, true);
  SoundManager::effect(&SoundManager::ChoseFavoriteCharacterSound);
}

void CharacterSelection::BoyCharacter_Method() { choose(1, Boy_Character1, Girl_Character1); }

void CharacterSelection::GirlCharacter_Method() { choose(2, Girl_Character1, Boy_Character1); }

// The slides run one after the other, so the cap button answers only about two seconds after the
// tap. If either object is null the choice is still recorded, but nothing moves and the cap button
// is not enabled here.
void CharacterSelection::choose(int character, GameObject* chosen, GameObject* other) {
  showHint(0, false);
  SoundManager::effect(&SoundManager::ClickSound);
  GameManager::Instance()->CharacterSelection = character;
  // The choice is final: neither character answers a second tap.
  enable<Button>(Boy_Character1, false);
  enable<Button>(Girl_Character1, false);
  if (!chosen || !other) return;
  slide(other, kOffRight).setEase(Ease::InBack).onComplete([this, chosen] {
    slide(chosen, kChosenPlace).onComplete([this] {
      enable<Button>(CapBtn);
      showHint(1, true);
    });
  });
}

// Hint 1 points the way until the tap and hint 2 follows once the bar is in; closing then shows 3.
// The uniform repeats this with 4, 5 and 6.
void CharacterSelection::CapPopUp_Method() { open({CapPopUp, CapSelectionBar, CapBtn}, 1, 2); }

void CharacterSelection::UniformPopUp_Method() {
  open({UniformPopUp, UniformSelectionBar, UniformBtn}, 4, 5);
}

void CharacterSelection::open(const PopUp& popUp, int hintHidden, int hintShown) {
  showHint(hintHidden, false);
  SoundManager::effect(&SoundManager::PopUpShowSound);
  enable<Button>(popUp.button, false);
  if (!popUp.popUp || !popUp.bar) return;
  // The pop-up record is captured by value, because the caller's temporary is gone by the time the
  // first slide ends.
  slide(popUp.popUp, kPopUpShown).onComplete([this, popUp, hintShown] {
    slide(popUp.bar, kBarShown).onComplete([this, hintShown] { showHint(hintShown, true); });
  });
}

// The fade to full alpha runs alongside the first slide, and `ready` follows about a second after
// it, when the bar has gone too. With no pop-up or bar to move, `ready` runs at once, so the scene
// still goes on.
void CharacterSelection::close(const PopUp& popUp, std::function<void()> ready) {
  if (auto* image = popUp.button ? popUp.button->getComponent<Image>() : nullptr)
    Tweens::fade(*image, 1, 1).setEase(Ease::Linear);
  SoundManager::effect(&SoundManager::PopUpCloseSound);
  if (!popUp.popUp || !popUp.bar) return ready();
  slide(popUp.popUp, kPopUpGone).onComplete([popUp, ready = std::move(ready)] {
    slide(popUp.bar, kBarGone).onComplete(ready);
  });
}

void CharacterSelection::Cap_Work_Done() {
  close({CapPopUp, CapSelectionBar, CapBtn}, [this] {
    // The button turns from something tapped into something dragged: its Button was disabled on
    // opening, and now its collider and drag come on. The places of both characters get colliders,
    // whichever was chosen.
    for (GameObject* place : {CapBtn, BoyCap, GirlCap}) enable<BoxCollider>(place);
    enable<GrageToolDrag>(CapBtn);
    showHint(3, true);
    play(TaskParticle);
    SoundManager::effect(&SoundManager::CoolSound);
  });
}

void CharacterSelection::Uniform_Work_Done() {
  close({UniformPopUp, UniformSelectionBar, UniformBtn}, [this] {
    for (GameObject* place : {UniformBtn, Boy_Character1, Girl_Character1}) enable<BoxCollider>(place);
    enable<GrageToolDrag>(UniformBtn);
    showHint(6, true);
    play(TaskParticle);
    SoundManager::effect(&SoundManager::CorrectThingHappenSound);
  });
}

void CharacterSelection::BoyCharacter_Done() { startRoutine(Boy_Delay()); }

void CharacterSelection::GirlCharacter_Done() { startRoutine(Girl_Delay()); }

Routine CharacterSelection::Boy_Delay() {
  return dressed(Boy_Character1, Boy_Character2, &SoundManager::LevelCompleteSound1);
}

Routine CharacterSelection::Girl_Delay() {
  return dressed(Girl_Character1, Girl_Character2, &SoundManager::LevelCompleteSound2);
}

// The parameters are pointers held by value, so they stay in the coroutine across the wait. The
// cheer sounds with the swap, two seconds after the call.
Routine CharacterSelection::dressed(GameObject* undressed, GameObject* dressed,
                                    SoundManager::ClipField cheer) {
  co_await Wait{2.0};
  if (undressed) undressed->setActive(false);
  if (dressed) dressed->setActive(true);
  play(TaskParticle);
  play(LevelParticle);
  SoundManager::effect(cheer);
}

void CharacterSelection::PetrolPumpFunction() {
  SoundManager::effect(&SoundManager::ClickSound);
  startRoutine(wait1());
}

Routine CharacterSelection::wait1() {
  co_await Wait{0.5};
  // A mission that needs no fuel (the boats start on the water) comes next; every other fills up first.
  const Mission* mission = Missions::chosen("menus");
  // With no chosen mission the petrol pump scene is loaded, as for a mission that goes via the
  // pump.
  LoadingMenuScene::GoTo(mission && !mission->viaPump ? std::string(mission->scene) : "PetrolPumpScene");
}
