#include "meta/ChangeScene.h"

#include "battle/GameManager.h"
#include "engine/Scenes.h"
#include "engine/Time.h"

void ChangeScene::moveToScene(const std::string& sceneName) {
  engine::Time::SetScale(1.0f);
  engine::Scenes::Load(sceneName);
}

void ChangeScene::moveToSceneAd(int ID) {
  if (GameManager* battle = GameManager::instance.Get()) battle->Reward(true);
  engine::Scenes::Load(ID);
  engine::Time::SetScale(1.0f);
}

void ChangeScene::moveToSceneLedger(int ID) {
  engine::Scenes::Load(ID);
  engine::Time::SetScale(1.0f);
}
