// The navigation actions that buttons are bound to: menu pages and pop-ups within a scene, and
// scene loads. Every scene change sets the game time scale back to 1, since a battle may have been
// left paused. The active flags of the pages and pop-ups are the only navigation state.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <string>
#include <vector>

class CameraScroll;

class ChangeScene : public engine::Component {
  ENGINE_COMPONENT(ChangeScene)
 public:
  std::vector<engine::Ref<engine::SceneObject>> menus;  // full-screen pages; 1 is the level map
  std::vector<engine::Ref<engine::SceneObject>> popups;
  // The pop-up that asks before the back key quits from the first page; -1 quits at once.
  int quitPopup = -1;
  ENGINE_FIELDS(menus, popups, quitPopup)

  static constexpr int LevelMapPage = 1;

  void moveToScene(const std::string& sceneName);
  // Credits the battle's coins and gems once more (never raising the level), then loads.
  void moveToSceneAd(int ID);
  // How the live battle, if any, credits its coins and gems once more; the battle state installs
  // it, since it knows them. Without it the end screen's button only loads.
  using RewardAgain = void (*)();
  static void SetRewardAgain(RewardAgain reward) { rewardAgain_ = reward; }
  void moveToSceneLedger(int ID);

  // Shows page `ID` and hides the others; the map scrolls only while its page is chosen.
  void moveToMenuUI(int ID);
  // Shows pop-up `ID` over the page and hides the other pop-ups; the map stops scrolling.
  void moveToPopUpUI(int ID);
  // Hides every pop-up, however it was opened, and lets the map scroll again if its page shows.
  void LeavePopUpUI();
  // Centres the level map on the stored level again; pages and pop-ups stay as they are.
  void moveToMainMenu();

  // The map scrolls only while its page shows, from the first frame on. The map camera must have
  // had its own first frame by then (it comes first in the scene), or its islands stay unbuilt.
  void OnFirstFrame() override;
  // The back key (Escape, a phone's back button) closes the open pop-ups, or else goes back to
  // the first page (re-centring the map when leaving it); on the first page it opens the quit
  // pop-up, if there is one. Otherwise, and in a scene without pages, it is left to the engine,
  // which quits on the desktop and does nothing in a web page.
  void OnFrame() override;

 private:
  bool MapPageShown() const;
  // The map's scrolling on the main camera; none outside the menu scene.
  static CameraScroll* MapScrolling();
  static void SetScrolling(bool enabled);
  // Shows entry `ID` and hides every entry that is another object, so that a page listed twice
  // stays shown when either of its positions is chosen.
  static void ShowOnly(const std::vector<engine::Ref<engine::SceneObject>>& list, int ID);

  static inline RewardAgain rewardAgain_ = nullptr;
};
