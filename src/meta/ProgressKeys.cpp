#include "meta/ProgressKeys.h"

#include "engine/Prefs.h"

#include <algorithm>
#include <cstdint>

namespace progress {

namespace {

constexpr NumberKey kNumbers[] = {
    kCoins,
    kGems,
    kLevel,
    kSoldierCap,
    kUpgradePrice,
    kWornHead,
    kWornBody,
    kWornWeapon,
    kSound.number,
    kMusic.number,
    kVibration.number,
    kShowFps.number,
    kTaughtCopyGate.number,
    kTaughtTakeGate.number,
    kTaughtWall.number,
    kTaughtCrate.number,
    kTaughtPipe.number,
    kTaughtThrower.number,
    kTaughtCards.number,
    kTaughtBoss.number,
    kTaughtLeaker.number,
};

constexpr TextKey kTexts[] = {kHeadsBought, kBodiesBought, kWeaponsBought};

int Within(const NumberKey& key, std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, key.min, key.max));
}

}  // namespace

int NumberKey::Read() const { return ReadFrom(engine::Prefs()); }

int NumberKey::ReadFrom(const engine::PreferenceStore& prefs) const {
  return Within(*this, prefs.GetInt(name, fallback));
}

void NumberKey::Write(int value) const { engine::Prefs().SetInt(name, Within(*this, value)); }

void NumberKey::Add(int amount) const { Write(Within(*this, std::int64_t{Read()} + amount)); }

bool NumberKey::Stored() const { return engine::Prefs().HasKey(name); }

void NumberKey::Forget() const { engine::Prefs().DeleteKey(name); }

std::string TextKey::Read() const { return engine::Prefs().GetString(name, fallback); }

void TextKey::Write(const std::string& value) const { engine::Prefs().SetString(name, value); }

bool TextKey::Stored() const { return engine::Prefs().HasKey(name); }

std::span<const NumberKey> AllNumberKeys() { return kNumbers; }

std::span<const TextKey> AllTextKeys() { return kTexts; }

const NumberKey* NumberKeyNamed(std::string_view name) {
  for (const NumberKey& key : kNumbers) {
    if (name == key.name) return &key;
  }
  return nullptr;
}

const TextKey* TextKeyNamed(std::string_view name) {
  for (const TextKey& key : kTexts) {
    if (name == key.name) return &key;
  }
  return nullptr;
}

void BoundAll(engine::PreferenceStore& prefs) {
  for (const NumberKey& key : kNumbers) prefs.Bound(key.name, key.min, key.max);
  for (const TextKey& key : kTexts) prefs.ExpectText(key.name);
}

}  // namespace progress
