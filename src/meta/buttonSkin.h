// One button of an item in the skin shop: either the item's tile (try the piece on, and once it is
// bought, wear it) or its pay button (buy it for gems). Every frame it follows the gem balance and
// the bought lists: a pay button is usable only while the gems reach the price and vanishes once
// the item is bought; a bought item's tile also puts the piece on when clicked.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "meta/ManageLevels.h"
#include "meta/SkinningChara.h"

#include <string>

class buttonSkin : public engine::Component {
  ENGINE_COMPONENT(buttonSkin)
 public:
  static constexpr const char* LevelsManagerName = "LevelsManager";

  engine::Ref<SkinningChara> skin;  // the shop's preview character
  int price = 0;                    // gems
  bool isPayButton = false;
  std::string key;  // bought list of the item's slot: "HeadUnlocked", "BodyUnlocked", ...
  int index = 0;    // the piece: child index in its slot
  engine::Ref<ManageLevels> ManageLvl;
  ENGINE_FIELDS(skin, price, isPayButton, key, index, ManageLvl)

  // Preview, bound to a tile.
  void UpdateFakeHead();
  void UpdateFakeBody();
  void UpdateFakeWeapon();
  // Buy, bound to a pay button; does nothing while the button is not interactable.
  void BuyHead();
  void BuyBody();
  void BuyWeapon();
  // Equip; a bought item's tile adds these to its clicks by itself.
  void ChangeHead();
  void ChangeBody();
  void ChangeWeapon();

  void OnCreate() override;
  void OnEnabled() override;
  void OnFrame() override;

 private:
  void FollowStore();
  bool wearBound_ = false;  // the tile of a bought item has its wear action
  // Takes the price, unlocks the item under `unlockedKey` and refreshes the balances; false when
  // the button may not be used now.
  bool Pay(const char* unlockedKey);
  void PlaySound();
};
