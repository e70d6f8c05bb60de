#include "bot/CardChoice.h"

#include "cards/AbilitiesList.h"
#include "cards/ReplaceTemplates.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerEventTrigger.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// The cards the bot likes best, first; any other card comes after these.
constexpr std::string_view kFavouriteCards[] = {ability_types::kGate, ability_types::kBoot,
                                                ability_types::kLife, ability_types::kArrow,
                                                ability_types::kCoin};

const AbilityHandle kNoAbility;

int CardRank(std::string_view type) {
  const auto* favourite = std::find(std::begin(kFavouriteCards), std::end(kFavouriteCards), type);
  return static_cast<int>(favourite - std::begin(kFavouriteCards));
}

}  // namespace

const engine::SceneObject* ChooseCard(const ReplaceTemplates& presenter, BotSkill skill,
                                      engine::Handle chosen, BotRandom& random) {
  const engine::SceneObject* best = nullptr;
  int bestRank = 0;
  int live = 0;
  for (std::size_t i = 0; i < presenter.cards.size(); ++i) {
    const engine::SceneObject* card = presenter.cards[i].Get();
    if (card == nullptr || !card->ActiveInScene()) continue;
    const auto* trigger = card->GetComponent<engine::PointerEventTrigger>();
    if (trigger == nullptr || !trigger->IsLive()) continue;
    ++live;
    if (skill == BotSkill::novice) {
      // A card once chosen stays chosen; until then each live card is as likely.
      const bool kept = best != nullptr && best->GetHandle() == chosen;
      if (!kept && (card->GetHandle() == chosen ||
                    random.Uniform(0.0f, 1.0f) * static_cast<float>(live) < 1.0f)) {
        best = card;
      }
      continue;
    }
    const AbilityHandle& ability =
        i < presenter.selectedAbilities.size() ? presenter.selectedAbilities[i] : kNoAbility;
    const int rank = CardRank(ability ? std::string_view(ability->type) : std::string_view());
    if (best == nullptr || rank < bestRank) {
      best = card;
      bestRank = rank;
    }
  }
  return best;
}
