// One button of an item in the skin shop: either the item's tile (try the piece on, and once it is
// bought, wear it) or its pay button (buy it for gems). Every frame it follows the gem balance and
// the bought lists: a pay button is usable only while the gems reach the price and vanishes once
// the item is bought; a bought item's tile also puts the piece on when clicked.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "meta/ManageLevels.h"
#include "meta/ProgressKeys.h"
#include "meta/SkinManager.h"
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

  // The shop binds these by name, one of each for every slot.
  // Preview, bound to a tile.
  void UpdateFakeHead() { Preview(kHead); }
  void UpdateFakeBody() { Preview(kBody); }
  void UpdateFakeWeapon() { Preview(kWeapon); }
  // Buy, bound to a pay button; does nothing while the button is not interactable.
  void BuyHead() { Buy(kHead); }
  void BuyBody() { Buy(kBody); }
  void BuyWeapon() { Buy(kWeapon); }
  // Equip; a bought item's tile adds these to its clicks by itself.
  void ChangeHead() { Wear(kHead); }
  void ChangeBody() { Wear(kBody); }
  void ChangeWeapon() { Wear(kWeapon); }

  void OnCreate() override;
  void OnEnabled() override;
  void OnFrame() override;

 private:
  // What differs from one slot of the character to the next.
  struct Slot {
    const char* name;         // as it appears in the bought list's key
    const char* unlockedKey;  // the bought list
    void (SkinningChara::*wear)(int);
    void (SkinningChara::*preview)(int);
  };
  static constexpr Slot kHead{progress::kWornHead.name, progress::kHeadsBought.name,
                              &SkinningChara::changeHead, &SkinningChara::changeFakeHead};
  static constexpr Slot kBody{progress::kWornBody.name, progress::kBodiesBought.name,
                              &SkinningChara::changeBody, &SkinningChara::changeFakeBody};
  static constexpr Slot kWeapon{progress::kWornWeapon.name, progress::kWeaponsBought.name,
                                &SkinningChara::changeWeapon, &SkinningChara::changeFakeWeapon};

  void Preview(const Slot& slot);
  void Buy(const Slot& slot);
  void Wear(const Slot& slot);
  void FollowStore();
  // Once the item is bought, its tile's clicks wear it, in every slot whose name its key holds.
  void BindWear(engine::Button& button);
  bool wearBound_ = false;  // the tile of a bought item has its wear action
  // Takes the price, unlocks the item under `unlockedKey` and refreshes the balances; false when
  // the button may not be used now.
  bool Pay(const char* unlockedKey);
  void PlaySound();
};
