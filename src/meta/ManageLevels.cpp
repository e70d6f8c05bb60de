#include "meta/ManageLevels.h"

#include "engine/Prefs.h"
#include "engine/SceneLoading.h"
#include "engine/Time.h"
#include "meta/UpgradeSkills.h"

#include <string>

namespace {

struct InitialValue {
  const char* key;
  int value;
};

// In the order they are written when missing.
constexpr InitialValue kInitialValues[] = {
    {ManageLevels::CoinsKey, 0},       {ManageLevels::GemsKey, 0},  {ManageLevels::LevelsKey, 1},
    {ManageLevels::NbMaxSoldiers, 10}, {ManageLevels::HeadKey, -1}, {ManageLevels::WeaponKey, -1},
    {ManageLevels::BodyKey, -1}};

}  // namespace

void ManageLevels::OnCreate() {
  InitializeLedgers();
  if (engine::Prefs().GetInt(LevelsKey, 1) == 1) {
    engine::Time::SetScale(1.0f);
    engine::Scenes::Load(FirstBattleBuildIndex);
  }
}

void ManageLevels::OnFrame() { UpdateDisplay(); }

void ManageLevels::InitializeLedgers() {
  engine::PreferenceStore& prefs = engine::Prefs();
  for (const InitialValue& initial : kInitialValues) {
    if (!prefs.HasKey(initial.key)) prefs.SetInt(initial.key, initial.value);
  }
  prefs.Flush();
}

void ManageLevels::SaveAndFlush(const char* key, int value) {
  engine::Prefs().SetInt(key, value);
  engine::Prefs().Flush();
}

void ManageLevels::SaveCoins(int coins) {
  SaveAndFlush(CoinsKey, coins);
  UpdateDisplay();
}

void ManageLevels::SaveGems(int gems) {
  SaveAndFlush(GemsKey, gems);
  UpdateDisplay();
}

void ManageLevels::SaveLevels(int levels) {
  SaveAndFlush(LevelsKey, levels);
  UpdateDisplay();
}

void ManageLevels::SaveHead(int head) { SaveAndFlush(HeadKey, head); }
void ManageLevels::SaveWeapon(int weapon) { SaveAndFlush(WeaponKey, weapon); }
void ManageLevels::SaveBody(int body) { SaveAndFlush(BodyKey, body); }

int ManageLevels::LoadCoins() const { return engine::Prefs().GetInt(CoinsKey, 0); }
int ManageLevels::LoadGems() const { return engine::Prefs().GetInt(GemsKey, 0); }
int ManageLevels::LoadLevels() const { return engine::Prefs().GetInt(LevelsKey, 1); }
// The initialisation writes 10; this default only answers for a key that was deleted since.
int ManageLevels::LoadNbMaxSoldiers() const { return engine::Prefs().GetInt(NbMaxSoldiers, 1); }
int ManageLevels::LoadHead() const { return engine::Prefs().GetInt(HeadKey, -1); }
int ManageLevels::LoadWeapon() const { return engine::Prefs().GetInt(WeaponKey, -1); }
int ManageLevels::LoadBody() const { return engine::Prefs().GetInt(BodyKey, -1); }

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
  // The price is stored only once the upgrade page has been open; until then the first upgrade
  // costs what that page will ask, and a player who can afford it is told so.
  if (notif) notif->SetActive(coins >= engine::Prefs().GetInt(GoldKey, UpgradeSkills::FirstPrice));
}

void ManageLevels::ResetLedgers() {
  engine::PreferenceStore& prefs = engine::Prefs();
  for (const InitialValue& initial : kInitialValues) prefs.DeleteKey(initial.key);
  prefs.Flush();
  UpdateDisplay();
}
