/*
 * Checks a parsed catalogue against what dealing and applying cards rely on. FirstBrokenRule first
 * counts the dealable abilities, then takes each ability through its type, star ranges, whole
 * values and value bounds, and returns the message of the first failure. The helpers each answer
 * one question about one ability and keep no state.
 */
#include "cards/CatalogueRules.h"

#include <algorithm>
#include <cmath>

namespace {

// Both ends are included. An ability without options has none in any range, so it fails here too.
bool HasOptionWithStars(const Ability& ability, int minStars, int maxStars) {
  return std::any_of(ability.options.begin(), ability.options.end(), [&](const AbilityOption& o) {
    return o.star >= minStars && o.star <= maxStars;
  });
}

// "surprise" is not in this list, because it has no effect of its own; the caller tests for it
// separately.
bool IsKnownEffect(std::string_view type) {
  const auto& known = ability_types::kWithEffect;
  return std::find(std::begin(known), std::end(known), type) != std::end(known);
}

// These amounts are cut to an int when the card is applied, so a 2.5 would act as 2.
bool NeedsWholeValues(std::string_view type) {
  return type == ability_types::kGate || type == ability_types::kBadGate ||
         type == ability_types::kCoin;
}

std::string Named(const Ability& ability) { return "\"" + ability.type + "\""; }

// What a card's value may be, by type. The values feed counts (gates, coins per kill), shares
// of the soldiers and multipliers of speed and of the pause between waves; outside these bounds
// a count overflows or a pause outlasts any battle.
struct ValueRange {
  std::string_view type;
  float min;
  float max;
};
// Both bounds are allowed values. A type without a row, such as "surprise", has its values left
// unchecked.
constexpr ValueRange kValueRanges[] = {
    {ability_types::kGate, -100.0f, 100.0f},  // a multiplier; -100 or less kills
    {ability_types::kBadGate, -100.0f, 100.0f},
    {ability_types::kCoin, 0.0f, 100.0f},  // added to the payment per kill
    {ability_types::kArrow, 0.0f, 1.0f},   // shares of the soldiers
    {ability_types::kLife, 0.0f, 1.0f},
    {ability_types::kBoot, 0.0f, 2.0f},         // added to the running speed factor
    {ability_types::kSlowerWaves, 0.1f, 1.0f},  // multiplies the pause: it only shortens it
};

const ValueRange* RangeOf(std::string_view type) {
  for (const ValueRange& range : kValueRanges) {
    if (range.type == type) return &range;
  }
  return nullptr;
}

// std::to_string writes six decimals: 0.1 comes as "0.100000" and is trimmed to "0.1". 100 comes
// as "100.000000", where the point stops the trimming before the number's own zeros, and the point
// itself then goes.
std::string Shown(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string ValueOutOfRange(const Ability& ability) {
  const ValueRange* range = RangeOf(ability.type);
  if (range == nullptr) return "";
  for (const AbilityOption& option : ability.options) {
    // Asks whether the value is inside, so a NaN would be reported and not slip through.
    if (option.value >= range->min && option.value <= range->max) continue;
    return "ability " + Named(ability) + " has an option whose value is outside " +
           Shown(range->min) + " to " + Shown(range->max);
  }
  return "";
}

}  // namespace

std::string FirstBrokenRule(const std::vector<AbilityHandle>& abilities) {
  using ability_types::IsNegative;
  using ability_types::kSurprise;
  const auto dealable = std::count_if(abilities.begin(), abilities.end(),
                                      [](const AbilityHandle& a) { return !IsNegative(a->type); });
  // A deal puts three different entries on the cards, and those with a leading "-" are left out of
  // the draw.
  if (dealable < 3) {
    return "it needs at least three abilities whose type does not begin with \"-\", and has " +
           std::to_string(dealable);
  }
  for (const AbilityHandle& handle : abilities) {
    const Ability& ability = *handle;
    const bool surprise = ability.type == kSurprise;
    if (!surprise && !IsKnownEffect(ability.type)) {
      return "ability " + Named(ability) +
             " has an unknown type (gate, arrow, boot, coin, life, surprise, -wave, -gate)";
    }
    // The deal takes a surprise's option at index 0 without checking that it exists.
    if (surprise && ability.options.empty()) return "ability \"surprise\" has no option";
    // The shuffle can put any dealable ability, a surprise included, on one of the first two
    // cards, which draw from 0 to 3 stars.
    if (!IsNegative(ability.type) && !HasOptionWithStars(ability, 0, 3)) {
      return "ability " + Named(ability) + " has no option of 0 to 3 stars";
    }
    // The third card draws from 4 to 5 stars, except that a surprise there shows its first option
    // whatever its rank.
    if (!IsNegative(ability.type) && !surprise && !HasOptionWithStars(ability, 4, 5)) {
      return "ability " + Named(ability) + " has no option of 4 or 5 stars";
    }
    // Dealable types have already met this through the 0 to 3 rule; it matters for the "-" types,
    // which a surprise can turn into with 0 to 5 stars.
    if (!surprise && !HasOptionWithStars(ability, 0, 5)) {
      return "ability " + Named(ability) + " has no option of 0 to 5 stars";
    }
    if (NeedsWholeValues(ability.type)) {
      for (const AbilityOption& option : ability.options) {
        if (option.value != std::trunc(option.value)) {
          return "ability " + Named(ability) + " has an option whose value is not a whole number";
        }
      }
    }
    if (auto problem = ValueOutOfRange(ability); !problem.empty()) return problem;
  }
  return "";
}
