#include "meta/UpgradeSkills.h"

#include "engine/audio/SoundSource.h"
#include "engine/ui/Button.h"

#include <string>

void UpgradeSkills::OnFirstFrame() {
  if (progress::kUpgradePrice.Stored()) return;
  gold = FirstPrice;
  progress::kUpgradePrice.Write(gold);
}

// Also on enabling: a frame's pointer events come before its frame ticks, so a screen just opened
// would otherwise offer the button in the state of an earlier visit for one frame.
void UpgradeSkills::OnEnabled() { FollowStore(); }
void UpgradeSkills::OnFrame() { FollowStore(); }

void UpgradeSkills::FollowStore() {
  if (!progress::kUpgradePrice.Stored()) return;
  gold = progress::kUpgradePrice.Read();
  if (price) price->text = std::to_string(gold);
  isBuyable(progress::kCoins.Read() >= gold &&
            progress::kSoldierCap.Read() < progress::kSoldierCap.max);
}

void UpgradeSkills::isBuyable(bool buyable) {
  const int cap = progress::kSoldierCap.Read();
  if (txtA) txtA->text = std::to_string(cap);
  if (txtC) txtC->text = std::to_string(cap + 1);
  if (btn) {
    if (auto* button = btn->GetComponent<engine::Button>()) button->interactable = buyable;
  }
  if (txtA && txtD) {
    const glm::vec4 colour = buyable ? txtA->color : txtD->color;
    if (txtB) txtB->color = colour;
    if (txtC) txtC->color = colour;
  }
  if (btn) {
    if (engine::SceneObject* highlight = btn->Child(0)) highlight->SetActive(buyable);
  }
}

void UpgradeSkills::Buy() {
  if (auto* sound = Owner().GetComponent<engine::SoundSource>()) sound->Play();
  progress::kCoins.Add(-gold);
  gold = gold == FirstPrice ? SecondPrice : gold + PriceStep;
  progress::kUpgradePrice.Write(gold);
  progress::kSoldierCap.Add(1);
}
