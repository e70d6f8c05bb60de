// The upgrade screen that sells one more soldier of cap at a time for coins. The price of the next
// upgrade is kept in the store: 10 coins for the first, 100 for the second, then 100 more each
// time. The buy button is usable, and its highlight shown, only while the coins reach the price.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "meta/ProgressKeys.h"

class UpgradeSkills : public engine::Component {
  ENGINE_COMPONENT(UpgradeSkills)
 public:
  static constexpr int FirstPrice = progress::kUpgradePrice.fallback;
  static constexpr int SecondPrice = 100;
  static constexpr int PriceStep = 100;  // coins added to every price after the second

  int gold = 0;                          // the price as last read from the store
  engine::Ref<engine::SceneObject> btn;  // the buy button; child 0 shows while affordable
  engine::Ref<engine::TextLabel> txtA;   // the cap now; its colour marks an affordable upgrade
  engine::Ref<engine::TextLabel> txtB;   // colour follows affordability
  engine::Ref<engine::TextLabel> txtC;   // the cap after the upgrade; colour follows affordability
  engine::Ref<engine::TextLabel> txtD;   // its colour marks an upgrade out of reach
  engine::Ref<engine::TextLabel> price;
  ENGINE_FIELDS(gold, btn, txtA, txtB, txtC, txtD, price)

  // Bound to the buy button; the button's interactability is the only guard.
  void Buy();

  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void FollowStore();
  void isBuyable(bool buyable);
};
