// The ability catalogue's records, as the catalogue file "abilities.json" holds them, and the
// reading of that file's text. The records never change once read; cards share them.
#pragma once

#include "engine/Fields.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The ability types the card flow knows.
namespace ability_types {
inline constexpr std::string_view kGate = "gate";
inline constexpr std::string_view kArrow = "arrow";
inline constexpr std::string_view kBoot = "boot";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kLife = "life";
inline constexpr std::string_view kSurprise = "surprise";
inline constexpr std::string_view kSlowerWaves = "-wave";  // a bad card: shorter wave pauses
inline constexpr std::string_view kBadGate = "-gate";
inline constexpr std::string_view kWithEffect[] = {kGate, kArrow,       kBoot,   kCoin,
                                                   kLife, kSlowerWaves, kBadGate};

// Types with a leading "-" are never dealt; only a surprise card turns into one.
inline bool IsNegative(std::string_view type) { return !type.empty() && type.front() == '-'; }
}  // namespace ability_types

// One variant of an ability, as a card shows it.
struct AbilityOption {
  std::string description;  // the card's text, shown as it stands
  float value = 0.0f;       // the amount the card applies; its meaning depends on the type
  int star = 0;             // rank 0 to 5: the card's star marks, and how it is dealt
  ENGINE_RECORD_FIELDS(description, value, star)
};

// One kind of card.
struct Ability {
  std::string type;          // what the card does; a leading "-" marks an ability never dealt
  std::string gameObjectId;  // resource path of the icon template
  std::string backgroundId;  // resource path of the background sprite
  std::vector<AbilityOption> options;
  ENGINE_RECORD_FIELDS(type, gameObjectId, backgroundId, options)
};

using AbilityHandle = std::shared_ptr<const Ability>;
// An option shares its ability's lifetime, so a dealt card keeps both alive.
using AbilityOptionHandle = std::shared_ptr<const AbilityOption>;

// The file's root: {"abilities": [...]}.
struct AbilitiesList {
  // Far above what a catalogue needs; past them a list is a broken file whose rest would only
  // slow every deal.
  static constexpr std::size_t kMostAbilities = 2000;
  static constexpr std::size_t kMostOptions = 2000;  // of one ability

  std::vector<AbilityHandle> abilities;

  // Reads the file's text; unknown keys are ignored. When the text is no catalogue at all, the
  // list is empty and `error` says why. An option or an ability that no card could act on (the
  // catalogue rules) is left out alone, and so are entries past the longest lists read; `leftOut`
  // gets one line for each, naming it by its place in the file
  // ("abilities[2] \"coin\", options[0]: star 6 is outside 0 to 5; the option is left out").
  static AbilitiesList Parse(const std::string& text, std::string& error,
                             std::vector<std::string>& leftOut);
};

// The option at `index` of `ability`, sharing the ability's lifetime.
AbilityOptionHandle OptionOf(const AbilityHandle& ability, std::size_t index);
