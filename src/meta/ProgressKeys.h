// Every key the game keeps in the preference store, each declared once: its type, the value that
// a missing key (or a stored value of the wrong kind) plays as, and for a number the sound range
// that a hand-edited or damaged file is held to, so that it cannot make a battle reserve billions
// of soldiers, wrap a balance or overflow an enemy count. Every reader and writer goes through
// these, so no two of them can disagree about what a fresh folder means. The names are the ones
// existing progress files hold.
#pragma once

#include "engine/PreferenceStore.h"

#include <climits>
#include <span>
#include <string>
#include <string_view>

namespace progress {

inline constexpr int kMostSoldiers = 2000;        // the soldier cap; the upgrade stops there
inline constexpr int kMostLevel = 9999;           // far from overflowing level + base enemy count
inline constexpr int kMostBalance = 999'999'999;  // coins, gems and the upgrade price

// A whole number. Reads and writes are held within [min, max].
struct NumberKey {
  const char* name;
  int fallback;
  int min;
  int max;

  // From the running engine's store, or from `prefs`.
  int Read() const;
  int ReadFrom(const engine::PreferenceStore& prefs) const;
  void Write(int value) const;
  // Saturates at the bounds instead of wrapping.
  void Add(int amount) const;
  bool Stored() const;
  void Forget() const;
};

// A switch kept as 1 or 0.
struct SwitchKey {
  NumberKey number;

  bool On() const { return number.Read() == 1; }
  void Set(bool on) const { number.Write(on ? 1 : 0); }
  void Forget() const { number.Forget(); }
};

struct TextKey {
  const char* name;
  const char* fallback;

  std::string Read() const;
  void Write(const std::string& value) const;
  bool Stored() const;
};

// Balances keep their sign as stored (the menu shows a negative one as it is); only their size
// is bounded, so that rewards and prices saturate far from the ends of the integer range.
inline constexpr NumberKey kCoins{"Coins", 0, -kMostBalance, kMostBalance};
inline constexpr NumberKey kGems{"Gems", 0, -kMostBalance, kMostBalance};
// The level to be played next; a fresh player plays the first, the tutorial.
inline constexpr NumberKey kLevel{"Levels", 1, 0, kMostLevel};
inline constexpr NumberKey kSoldierCap{"NbMaxSoldiers", 10, 1, kMostSoldiers};
// The price of the next soldier-cap upgrade; stored once the upgrade page has been open, and
// until then what that page will ask for the first upgrade.
inline constexpr NumberKey kUpgradePrice{"Gold", 10, 0, kMostBalance};
// Worn pieces: the index of the child of the figure's slot; any negative value wears none.
inline constexpr NumberKey kWornHead{"Head", -1, INT_MIN, INT_MAX};
inline constexpr NumberKey kWornBody{"Body", -1, INT_MIN, INT_MAX};
inline constexpr NumberKey kWornWeapon{"Weapon", -1, INT_MIN, INT_MAX};
// Bought pieces of each slot, as the text of a stored list ("2,0,5").
inline constexpr TextKey kHeadsBought{"HeadUnlocked", ""};
inline constexpr TextKey kBodiesBought{"BodyUnlocked", ""};
inline constexpr TextKey kWeaponsBought{"WeaponUnlocked", ""};

inline constexpr SwitchKey kSound{{"Sound", 1, 0, 1}};
inline constexpr SwitchKey kMusic{{"Music", 1, 0, 1}};
inline constexpr SwitchKey kVibration{{"Vibration", 1, 0, 1}};
inline constexpr SwitchKey kShowFps{{"ShowFps", 0, 0, 1}};

// What the newcomer has been shown, one switch a hint.
inline constexpr SwitchKey kTaughtCopyGate{{"TaughtCopyGate", 0, 0, 1}};
inline constexpr SwitchKey kTaughtTakeGate{{"TaughtTakeGate", 0, 0, 1}};
inline constexpr SwitchKey kTaughtWall{{"TaughtWall", 0, 0, 1}};
inline constexpr SwitchKey kTaughtCrate{{"TaughtCrate", 0, 0, 1}};
inline constexpr SwitchKey kTaughtPipe{{"TaughtPipe", 0, 0, 1}};
inline constexpr SwitchKey kTaughtThrower{{"TaughtThrower", 0, 0, 1}};
inline constexpr SwitchKey kTaughtCards{{"TaughtCards", 0, 0, 1}};
inline constexpr SwitchKey kTaughtBoss{{"TaughtBoss", 0, 0, 1}};
inline constexpr SwitchKey kTaughtLeaker{{"TaughtLeaker", 0, 0, 1}};

// Every key above, once.
std::span<const NumberKey> AllNumberKeys();
std::span<const TextKey> AllTextKeys();

// The key of that name, for a scene's field that names one; none for a name the game does not
// keep.
const NumberKey* NumberKeyNamed(std::string_view name);
const TextKey* TextKeyNamed(std::string_view name);

// Sets the bounds of every number key on `prefs` and the kind of every text key, before a scene
// of the game reads it; each stored value outside its bounds, or of the wrong kind, is said once.
void BoundAll(engine::PreferenceStore& prefs);

}  // namespace progress
