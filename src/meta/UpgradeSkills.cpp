/*
 * Sells soldier cap for coins, with the price, balance and cap all read from the store. On
 * enabling and every frame FollowStore rereads them and passes its verdict to isBuyable, which
 * sets the texts, colours and button. Buy changes the stored numbers and leaves the widgets to the
 * next refresh.
 */
#include "meta/UpgradeSkills.h"

#include "engine/Prefs.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Button.h"
#include "meta/ProgressBounds.h"

#include <string>

void UpgradeSkills::OnFirstFrame() {
  engine::PreferenceStore& prefs = engine::Prefs();
  if (prefs.HasKey(GoldKey)) return;
  gold = FirstPrice;
  prefs.SetInt(GoldKey, gold);
}

// Also on enabling: a frame's pointer events come before its frame ticks, so a screen just opened
// would otherwise offer the button in the state of an earlier visit for one frame.
void UpgradeSkills::OnEnabled() { FollowStore(); }
void UpgradeSkills::OnFrame() { FollowStore(); }

void UpgradeSkills::FollowStore() {
  engine::PreferenceStore& prefs = engine::Prefs();
  if (!prefs.HasKey(GoldKey)) return;
  gold = prefs.GetInt(GoldKey, 1000);
  if (price) price->text = std::to_string(gold);
  // Both conditions must hold: at a cap of 2000 the button stays off however many coins there are.
  isBuyable(prefs.GetInt(CoinsKey, gold) >= gold &&
            prefs.GetInt(NbMaxSoldiers, 10) < progress_bounds::kMostSoldiers);
}

void UpgradeSkills::isBuyable(bool buyable) {
  const int cap = engine::Prefs().GetInt(NbMaxSoldiers, 10);
  if (txtA) txtA->text = std::to_string(cap);
  if (txtC) txtC->text = std::to_string(cap + 1);
  if (btn) {
    if (auto* button = btn->GetComponent<engine::Button>()) button->interactable = buyable;
  }
  if (txtA && txtD) {
    // The colours of txtA and txtD are only read, never changed, so they can serve as the two
    // samples.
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
  engine::PreferenceStore& prefs = engine::Prefs();
  // Charged before the price moves on, or the player would pay the next price.
  prefs.SetInt(CoinsKey, prefs.GetInt(CoinsKey, gold) - gold);
  // The prices run 10, 100, 200, 300.
  gold = gold == FirstPrice ? SecondPrice : gold + PriceStep;
  prefs.SetInt(GoldKey, gold);
  prefs.SetInt(NbMaxSoldiers, prefs.GetInt(NbMaxSoldiers, 10) + 1);
}
