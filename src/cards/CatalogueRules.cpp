#include "cards/CatalogueRules.h"

#include <algorithm>
#include <cmath>

namespace {

bool HasOptionWithStars(const Ability& ability, int minStars, int maxStars) {
  return std::any_of(ability.options.begin(), ability.options.end(), [&](const AbilityOption& o) {
    return o.star >= minStars && o.star <= maxStars;
  });
}

bool IsKnownEffect(std::string_view type) {
  const auto& known = ability_types::kWithEffect;
  return std::find(std::begin(known), std::end(known), type) != std::end(known);
}

bool NeedsWholeValues(std::string_view type) {
  return type == ability_types::kGate || type == ability_types::kBadGate ||
         type == ability_types::kCoin;
}

std::string Named(const Ability& ability) { return "\"" + ability.type + "\""; }

}  // namespace

std::string FirstBrokenRule(const std::vector<AbilityHandle>& abilities) {
  using ability_types::IsNegative;
  using ability_types::kSurprise;
  const auto dealable = std::count_if(abilities.begin(), abilities.end(),
                                      [](const AbilityHandle& a) { return !IsNegative(a->type); });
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
    if (surprise && ability.options.empty()) return "ability \"surprise\" has no option";
    if (!IsNegative(ability.type) && !HasOptionWithStars(ability, 0, 3)) {
      return "ability " + Named(ability) + " has no option of 0 to 3 stars";
    }
    if (!IsNegative(ability.type) && !surprise && !HasOptionWithStars(ability, 4, 5)) {
      return "ability " + Named(ability) + " has no option of 4 or 5 stars";
    }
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
  }
  return "";
}
