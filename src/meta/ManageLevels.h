// The progress store of the menu scene, on the object "LevelsManager". On every creation it writes
// the initial value of each missing progress key and, while the stored level is still 1, sends the
// player straight to the first battle. Every frame it shows the coin and gem balances and the
// upgrade notification.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "meta/ProgressKeys.h"

#include <vector>

class ManageLevels : public engine::Component {
  ENGINE_COMPONENT(ManageLevels)
 public:
  // The first battle, where a fresh player goes until it is won.
  static constexpr int FirstBattleBuildIndex = 3;

  std::vector<engine::Ref<engine::TextLabel>> coinsDisplays;
  std::vector<engine::Ref<engine::TextLabel>> gemsDisplays;
  engine::Ref<engine::SceneObject> notif;  // shown while the coins reach the upgrade price
  ENGINE_FIELDS(coinsDisplays, gemsDisplays, notif)

  void SaveCoins(int coins);
  void SaveGems(int gems);
  void SaveLevels(int levels);
  void SaveHead(int head);
  void SaveWeapon(int weapon);
  void SaveBody(int body);
  int LoadCoins() const;
  int LoadGems() const;
  int LoadLevels() const;
  int LoadNbMaxSoldiers() const;
  int LoadHead() const;
  int LoadWeapon() const;
  int LoadBody() const;

  void UpdateDisplay();
  // Forgets the progress (not the bought skins or the upgrade price); bound to a button.
  void ResetLedgers();

  void OnCreate() override;
  void OnFrame() override;

 private:
  void InitializeLedgers();
  static void SaveAndFlush(const progress::NumberKey& key, int value);
};
