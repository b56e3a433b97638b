#include "frame/LoadingMenuScene.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/SceneManager.h"

std::string LoadingMenuScene::sceneName;

RESCUE_CLASS(LoadingMenuScene) { c.staticField("sceneName", &LoadingMenuScene::sceneName); }

void LoadingMenuScene::GoTo(const std::string& scene) {
  sceneName = scene;
  engine::SceneManager::current()->loadScene("LoadingMenu");
}
