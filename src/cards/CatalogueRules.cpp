#include "cards/CatalogueRules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFewestStars = 0;  // the star marks a card shows
constexpr int kMostStars = 5;
constexpr int kCardsPerDeal = 3;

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

// A gate card adds one gate and a coin card adds to a whole multiplier: their values count.
bool NeedsWholeValues(std::string_view type) {
  return type == ability_types::kGate || type == ability_types::kBadGate ||
         type == ability_types::kCoin;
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

}  // namespace

std::string OptionProblem(std::string_view type, const AbilityOption& option) {
  if (option.star < kFewestStars || option.star > kMostStars) {
    return "star " + std::to_string(option.star) + " is outside " + std::to_string(kFewestStars) +
           " to " + std::to_string(kMostStars);
  }
  if (!std::isfinite(option.value)) return "value is not a finite number";
  if (NeedsWholeValues(type) && option.value != std::trunc(option.value)) {
    return "value " + Shown(option.value) + " is not a whole number, as a \"" + std::string(type) +
           "\" card needs";
  }
  return "";
}

std::string AbilityProblem(const Ability& ability) {
  using ability_types::IsNegative;
  const bool surprise = ability.type == ability_types::kSurprise;
  if (!surprise && !IsKnownEffect(ability.type)) {
    return "the type \"" + ability.type +
           "\" is unknown (gate, arrow, boot, coin, life, surprise, -wave, -gate)";
  }
  if (ability.options.empty()) return "it has no option";
  if (!IsNegative(ability.type) && !HasOptionWithStars(ability, 0, 3)) {
    return "it has no option of 0 to 3 stars, which the first two cards of a deal take";
  }
  if (!IsNegative(ability.type) && !surprise && !HasOptionWithStars(ability, 4, 5)) {
    return "it has no option of 4 or 5 stars, which the third card of a deal takes";
  }
  return "";
}

std::string TooFewToDeal(const std::vector<AbilityHandle>& abilities) {
  const auto dealable =
      std::count_if(abilities.begin(), abilities.end(),
                    [](const AbilityHandle& a) { return !ability_types::IsNegative(a->type); });
  if (dealable >= kCardsPerDeal) return "";
  return "it needs at least three abilities whose type does not begin with \"-\", and has " +
         std::to_string(dealable);
}
