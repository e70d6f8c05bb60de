#include "meta/ChangeScene.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/SceneLoading.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "meta/CameraScroll.h"

#include <algorithm>

void ChangeScene::moveToScene(const std::string& sceneName) {
  engine::Time::SetScale(1.0f);
  engine::Scenes::Load(sceneName);
}

void ChangeScene::moveToSceneAd(int ID) {
  if (rewardAgain_ != nullptr) rewardAgain_();
  engine::Scenes::Load(ID);
  engine::Time::SetScale(1.0f);
}

void ChangeScene::moveToSceneLedger(int ID) {
  engine::Scenes::Load(ID);
  engine::Time::SetScale(1.0f);
}

void ChangeScene::moveToMenuUI(int ID) {
  SetScrolling(false);
  if (ID == LevelMapPage) SetScrolling(true);
  ShowOnly(menus, ID);
}

void ChangeScene::moveToPopUpUI(int ID) {
  ShowOnly(popups, ID);
  SetScrolling(false);
}

void ChangeScene::LeavePopUpUI() {
  for (const engine::Ref<engine::SceneObject>& popup : popups) {
    if (popup) popup->SetActive(false);
  }
  // Closing a pop-up over the home page must not let a drag there slide the islands.
  SetScrolling(MapPageShown());
}

void ChangeScene::OnFirstFrame() { SetScrolling(MapPageShown()); }

void ChangeScene::OnFrame() {
  if (!engine::Input::BackPressed()) return;
  const auto shown = [](const engine::Ref<engine::SceneObject>& object) {
    return object && object->ActiveSelf();
  };
  if (std::any_of(popups.begin(), popups.end(), shown)) {
    LeavePopUpUI();
    engine::Input::ConsumeBack();
  } else if (menus.size() > 1 && !shown(menus.front())) {
    // As the map page's own back button does.
    if (MapPageShown()) moveToMainMenu();
    moveToMenuUI(0);
    engine::Input::ConsumeBack();
  } else if (!menus.empty() && quitPopup >= 0 && !engine::Application::InPage()) {
    moveToPopUpUI(quitPopup);
    engine::Input::ConsumeBack();
  }
}

void ChangeScene::moveToMainMenu() {
  if (CameraScroll* map = MapScrolling()) map->Init();
}

bool ChangeScene::MapPageShown() const {
  return menus.size() > LevelMapPage && menus[LevelMapPage] && menus[LevelMapPage]->ActiveSelf();
}

CameraScroll* ChangeScene::MapScrolling() {
  engine::Camera* camera = engine::Camera::Main();
  // With no main camera, or no CameraScroll on it, the callers do nothing.
  return camera ? camera->Owner().GetComponent<CameraScroll>() : nullptr;
}

void ChangeScene::SetScrolling(bool enabled) {
  if (CameraScroll* map = MapScrolling()) map->SetEnabled(enabled);
}

void ChangeScene::ShowOnly(const std::vector<engine::Ref<engine::SceneObject>>& list, int ID) {
  // An ID outside the list changes nothing, so the current entry stays shown.
  if (ID < 0 || static_cast<std::size_t>(ID) >= list.size()) return;
  // An entry that refers to no object still hides all the others.
  engine::SceneObject* shown = list[ID].Get();
  if (shown != nullptr) shown->SetActive(true);
  for (const engine::Ref<engine::SceneObject>& entry : list) {
    if (entry && entry.Get() != shown) entry->SetActive(false);
  }
}
