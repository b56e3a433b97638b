#pragma once

// A small scene for the driver tests. The classes are registered in SceneProbeTest.cpp.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace fx {

enum class Mode { Idle = 0, Busy = 1 };

class FxController : public engine::Behaviour {
 public:
  static FxController* instance;
  static std::function<void()> onDone;  // read by the driver as set or not
  engine::GameObject* Hand = nullptr;
  std::vector<engine::GameObject*> Fires;
  int count = 0;
  float speed = 1.5f;
  bool ready = true;
  std::string label = "calm";
  Mode mode = Mode::Busy;
  int readyAfterFrames = -1;  // sets ready after that many frames

  void start() override { instance = this; }
  void update() override {
    if (readyAfterFrames > 0 && --readyAfterFrames == 0) ready = true;
  }
  void Bump() { ++count; }
  void Add(int n) { count += n; }
  /// Clears ready; it comes back after ten frames.
  void Arm() {
    ready = false;
    readyAfterFrames = 10;
  }
  void GoOther() { engine::SceneManager::current()->loadScene("Other"); }
};

class FxDerived : public FxController {
 public:
  void start() override {}  // leaves instance to the controller
};

class FxImage : public engine::Component {
 public:
  float fillAmount = 0.25f;
  engine::Color color{1, 1, 1, 0.5f};
  engine::Sprite sprite{"bar"};
};

class FxButton : public engine::Component {
 public:
  bool interactable = true;
};

class FxAudio : public engine::Component {
 public:
  engine::AudioClip current;
  float level = 0.8f;
  bool silent = false;
  bool isPlaying() const { return !current.empty(); }
  engine::AudioClip clip() const { return current; }
  float volume() const { return level; }
  bool muted() const { return silent; }
};

class FxSound : public engine::Behaviour {
 public:
  FxAudio* effectSource = nullptr;
  engine::AudioClip WaterSaprayOut{"water-hiss"};
};

class FxMusic : public engine::Behaviour {};

/// Canvas
///   Controller [FxController Hand=Hand Fires=Fire,Fire,Fire(hidden)]   Disabled [FxController, off]
///   Hand  Fire x3 (tag Fire, the third hidden)  Bar [FxImage]  Ok [FxButton]  "Two words"
///   Derived [FxDerived Fires=(empty),Fire]  Sound [FxSound] + Sfx [FxAudio]  Music [FxMusic FxAudio]
///   Go [Button]  Door [Button, off]  Locked [Button, not interactable]
inline bool buildFixture(engine::Scene& scene) {
  using namespace engine;
  GameObject* canvas = scene.createObject("Canvas");
  canvas->transform().sizeDelta = {1920, 1080};
  GameObject* controllerObject = scene.createObject("Controller", canvas);
  auto* controller = controllerObject->addComponent<FxController>();
  controller->Hand = scene.createObject("Hand", canvas);
  controller->Hand->transform().setAnchoredPosition({100, 50});
  for (int i = 0; i < 3; ++i) {
    GameObject* fire = scene.createObject("Fire", canvas);
    fire->tag = "Fire";
    fire->transform().setAnchoredPosition({-300.0f + 200 * i, -200});
    fire->transform().setLocalScale({2, 3, 1});
    fire->transform().setLocalEulerAngles({0, 30, 45});
    if (i == 2) fire->setActive(false);
    controller->Fires.push_back(fire);
  }
  scene.createObject("Disabled", canvas)->addComponent<FxController>()->setEnabled(false);
  scene.createObject("Bar", canvas)->addComponent<FxImage>();
  scene.createObject("Ok", canvas)->addComponent<FxButton>();
  scene.createObject("Two words", canvas);
  scene.createObject("Derived", canvas)->addComponent<FxDerived>()->Fires = {nullptr, controller->Fires[1]};
  auto* sound = scene.createObject("Sound", canvas)->addComponent<FxSound>();
  sound->effectSource = scene.createObject("Sfx", canvas)->addComponent<FxAudio>();
  sound->effectSource->current = {"water-hiss"};
  GameObject* music = scene.createObject("Music", canvas);
  music->addComponent<FxMusic>();
  music->addComponent<FxAudio>()->silent = true;
  scene.createObject("Go", canvas)->addComponent<Button>();
  scene.createObject("Door", canvas)->addComponent<Button>()->setEnabled(false);
  scene.createObject("Locked", canvas)->addComponent<Button>()->interactable = false;
  return true;
}

/// An engine with the fixture scene loaded as "Fixture" (and an empty "Other").
inline void loadFixture(engine::Engine& engine) {
  engine.scenes().setBuildList({"Fixture", "Other"});
  engine.scenes().setBuilder([](const std::string& name, engine::Scene& scene) {
    return name == "Fixture" ? buildFixture(scene) : true;
  });
  engine.scenes().loadScene("Fixture");
  engine.scenes().applyPendingLoad();
}

}  // namespace fx
