#include "meta/ManageLevels.h"

#include "engine/Prefs.h"
#include "engine/SceneLoading.h"
#include "engine/Time.h"
#include "meta/ProgressKeys.h"

#include <string>

namespace {

// The progress a reset forgets, in the order a creation writes what is missing of it, each as
// the value it plays as while missing.
constexpr progress::NumberKey kLedgers[] = {
    progress::kCoins,    progress::kGems,       progress::kLevel,   progress::kSoldierCap,
    progress::kWornHead, progress::kWornWeapon, progress::kWornBody};

}  // namespace

void ManageLevels::OnCreate() {
  InitializeLedgers();
  if (LoadLevels() == 1) {
    engine::Time::SetScale(1.0f);
    engine::Scenes::Load(FirstBattleBuildIndex);
  }
}

void ManageLevels::OnFrame() { UpdateDisplay(); }

void ManageLevels::InitializeLedgers() {
  for (const progress::NumberKey& key : kLedgers) {
    if (!key.Stored()) key.Write(key.fallback);
  }
  engine::Prefs().Flush();
}

void ManageLevels::SaveAndFlush(const progress::NumberKey& key, int value) {
  key.Write(value);
  engine::Prefs().Flush();
}

void ManageLevels::SaveCoins(int coins) {
  SaveAndFlush(progress::kCoins, coins);
  UpdateDisplay();
}

void ManageLevels::SaveGems(int gems) {
  SaveAndFlush(progress::kGems, gems);
  UpdateDisplay();
}

void ManageLevels::SaveLevels(int levels) {
  SaveAndFlush(progress::kLevel, levels);
  UpdateDisplay();
}

void ManageLevels::SaveHead(int head) { SaveAndFlush(progress::kWornHead, head); }
void ManageLevels::SaveWeapon(int weapon) { SaveAndFlush(progress::kWornWeapon, weapon); }
void ManageLevels::SaveBody(int body) { SaveAndFlush(progress::kWornBody, body); }

int ManageLevels::LoadCoins() const { return progress::kCoins.Read(); }
int ManageLevels::LoadGems() const { return progress::kGems.Read(); }
int ManageLevels::LoadLevels() const { return progress::kLevel.Read(); }
int ManageLevels::LoadNbMaxSoldiers() const { return progress::kSoldierCap.Read(); }
int ManageLevels::LoadHead() const { return progress::kWornHead.Read(); }
int ManageLevels::LoadWeapon() const { return progress::kWornWeapon.Read(); }
int ManageLevels::LoadBody() const { return progress::kWornBody.Read(); }

void ManageLevels::UpdateDisplay() {
  const int coins = LoadCoins();
  const std::string coinsText = std::to_string(coins);
  for (const auto& label : coinsDisplays) {
    if (label) label->text = coinsText;
  }
  const std::string gemsText = std::to_string(LoadGems());
  for (const auto& label : gemsDisplays) {
    if (label) label->text = gemsText;
  }
  if (notif) notif->SetActive(coins >= progress::kUpgradePrice.Read());
}

void ManageLevels::ResetLedgers() {
  for (const progress::NumberKey& key : kLedgers) key.Forget();
  engine::Prefs().Flush();
  UpdateDisplay();
}
