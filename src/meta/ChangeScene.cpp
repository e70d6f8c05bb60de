#include "meta/ChangeScene.h"

#include "engine/Scenes.h"
#include "engine/Time.h"

void ChangeScene::moveToScene(const std::string& sceneName) {
  engine::Time::SetScale(1.0f);
  engine::Scenes::Load(sceneName);
}

void ChangeScene::moveToSceneLedger(int ID) {
  engine::Scenes::Load(ID);
  engine::Time::SetScale(1.0f);
}
