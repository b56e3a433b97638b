#include "frame/BgSoundController.h"

#include "platform/core/ClassRegistry.h"

BgSoundController* BgSoundController::instance = nullptr;

RESCUE_CLASS(BgSoundController) { c.staticField("instance", &BgSoundController::instance); }

void BgSoundController::awake() {
  if (instance && instance != this) {
    // Hidden first, so the copy's music source (after this on the object) never starts.
    gameObject().setActive(false);
    gameObject().destroy();
    return;
  }
  instance = this;
  gameObject().dontDestroyOnLoad();
}
