#include "frame/BgSoundController.h"

#include "platform/core/ClassRegistry.h"

BgSoundController* BgSoundController::instance = nullptr;

RESCUE_CLASS(BgSoundController) { RESCUE_STATIC(instance); }

void BgSoundController::awake() {
  if (instance && instance != this) {
    gameObject().destroy();  // before its music source wakes, so the copy never sounds
    return;
  }
  instance = this;
  gameObject().dontDestroyOnLoad();
}
