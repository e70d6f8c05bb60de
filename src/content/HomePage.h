// The menu's home page: the title, the stored level, the play button, the way to the level map,
// the skin shop and the upgrade (with its notification), and the settings button.
#pragma once

#include "engine/SceneObject.h"
#include "meta/ChangeScene.h"

namespace content {

struct HomePageParts {
  engine::SceneObject& page;
  engine::SceneObject& upgradeNotification;  // for the progress store to show and hide
};

// Page positions in the navigation's list; the level map's is fixed by the navigation itself.
inline constexpr int HomePageIndex = 0;
inline constexpr int LevelMapPageIndex = ChangeScene::LevelMapPage;
inline constexpr int ShopPageIndex = 2;
inline constexpr int UpgradePageIndex = 3;
inline constexpr int SettingsPopupIndex = 0;
inline constexpr int QuitPopupIndex = 1;

HomePageParts HomePage(engine::SceneObject& canvas, ChangeScene& navigation);

}  // namespace content
