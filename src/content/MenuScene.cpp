// The menu scene: the progress store, the level map's world under the sea-blue sky, and the
// pages over it (home, level map, skin shop, upgrade) with the settings and quit pop-ups. The
// navigation lists the pages in that order; only the home page is shown when the scene starts.
#include "content/GameScenes.h"
#include "content/HomePage.h"
#include "content/LevelMapPage.h"
#include "content/MusicPlayer.h"
#include "content/QuitPopup.h"
#include "content/SettingsPopup.h"
#include "content/ShopPage.h"
#include "content/Ui.h"
#include "content/UpgradePage.h"
#include "content/procedural/Music.h"
#include "content/procedural/Sprites.h"
#include "engine/Prefs.h"
#include "meta/ChangeScene.h"
#include "meta/ManageLevels.h"
#include "meta/ProgressKeys.h"

namespace content {
namespace {

// Every page's "BackButton" leads home.
void LeadsHome(engine::SceneObject& page, ChangeScene& navigation) {
  for (std::size_t i = 0; i < page.ChildCount(); ++i) {
    engine::SceneObject& child = *page.Child(i);
    if (child.name != "BackButton") continue;
    if (auto* back = child.GetComponent<engine::Button>()) {
      back->onClick.push_back(engine::Bind(
          navigation, [](ChangeScene& change) { change.moveToMenuUI(HomePageIndex); },
          "ChangeScene.moveToMenuUI(0)"));
    }
  }
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
  progress::BoundAll(engine::Prefs());
  AddMusic(scene, procedural::MenuMusic());
  auto& progress = scene.CreateObject("LevelsManager").AddComponent<ManageLevels>();
  // The map's camera has its first frame (showing the islands) before the navigation turns its
  // scrolling off for the home page.
  LevelMapWorld(scene);
  auto& navigation = scene.CreateObject("Navigation").AddComponent<ChangeScene>();

  engine::SceneObject& canvas = ui::Canvas(scene, "Canvas");
  const HomePageParts home = HomePage(canvas, navigation);
  progress.notif = home.upgradeNotification;
  engine::SceneObject& map = LevelMapPage(canvas, navigation);

  engine::SceneObject& shop = ShopPage(scene, canvas, progress);
  engine::SceneObject& upgrade = UpgradePage(scene, canvas);
  LeadsHome(shop, navigation);
  LeadsHome(upgrade, navigation);
  // The balances stay in view on every page: drawn after the pages, over a page's header.
  progress.coinsDisplays.push_back(
      ui::Balance(canvas, "Coins", procedural::Coin(96), {{0.25f, 0.95f}, {360, 90}}));
  progress.gemsDisplays.push_back(
      ui::Balance(canvas, "Gems", procedural::Gem(96), {{0.75f, 0.95f}, {360, 90}}));

  navigation.menus = {home.page, map, shop, upgrade};
  FrameRateSwitch& frameRate = ui::FrameRateLabel(scene, canvas);
  navigation.popups = {SettingsPopup(scene, navigation, frameRate), QuitPopup(scene, navigation)};
  navigation.quitPopup = QuitPopupIndex;
}

}  // namespace content
