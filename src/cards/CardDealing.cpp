// The card pause's dealing: three cards from the catalogue while the battle stands still, and
// the draw that turns a surprise card into another ability.
#include "cards/CardPause.h"

#include "battle/GameManager.h"
#include "cards/AbilityReader.h"
#include "cards/ReplaceTemplates.h"
#include "engine/ListExtensions.h"
#include "engine/Time.h"

namespace {

// Where each card of a deal takes its option from.
constexpr int kLowCardStars[] = {0, 3};   // the first two cards
constexpr int kHighCardStars[] = {4, 5};  // the third card, unless it is a surprise
constexpr int kAnyStars[] = {0, 5};       // what a surprise card turns into
constexpr int kCardsPerDeal = 3;
// The longest catalogue the reader keeps, and one ability's longest options, fit in the room
// made with the battle, so that no deal reaches the heap.
constexpr std::size_t kRoomForAbilities = AbilitiesList::kMostAbilities;
constexpr std::size_t kRoomForOptions = AbilitiesList::kMostOptions;

AbilityReader* ReaderOf(const engine::Ref<GameManager>& battle) {
  return battle ? battle->abilityReader.Get() : nullptr;
}

}  // namespace

ReplaceTemplates* CardPause::Presenter() const {
  return director_.screen ? director_.screen->GetComponent<ReplaceTemplates>() : nullptr;
}

void CardPause::MakeRoom() {
  candidates_.reserve(kRoomForAbilities);
  inRange_.reserve(kRoomForOptions);
  if (ReplaceTemplates* presenter = Presenter()) presenter->MakeRoom();
}

AbilityOptionHandle CardPause::SelectOptionWithStarsBetween(const AbilityHandle& ability,
                                                            int minStars, int maxStars) {
  inRange_.clear();
  for (std::size_t i = 0; i < ability->options.size(); ++i) {
    const int star = ability->options[i].star;
    if (star >= minStars && star <= maxStars) inRange_.push_back(OptionOf(ability, i));
  }
  engine::ListExtensions::Shuffle(inRange_);
  AbilityOptionHandle chosen = inRange_.empty() ? nullptr : inRange_.front();
  inRange_.clear();  // the deal keeps what it needs; the catalogue is not held here
  return chosen;
}

engine::Routine CardPause::RogueCards() {
  director_.waiting = true;
  if (director_.screen) director_.screen->SetActive(true);
  if (director_.controls) director_.controls->SetActive(false);
  if (ReplaceTemplates* presenter = Presenter()) {
    presenter->selectedAbilities.clear();
    presenter->selectedOptions.clear();
  }

  // The battle goes on behind the open screen while the catalogue is still being fetched.
  for (;;) {
    AbilityReader* reader = ReaderOf(GameManager::instance);
    if (reader != nullptr && !reader->abilities.empty()) break;
    if (reader == nullptr || reader->HasFailed() || Presenter() == nullptr) {
      ResumeBattle();
      co_return;
    }
    co_await engine::NextFrame{};
  }

  ReplaceTemplates& presenter = *Presenter();
  candidates_.clear();
  for (const AbilityHandle& ability : ReaderOf(GameManager::instance)->abilities) {
    if (!ability_types::IsNegative(ability->type)) candidates_.push_back(ability);
  }
  engine::ListExtensions::Shuffle(candidates_);
  for (std::size_t p = 0; p < 2 && p < candidates_.size(); ++p) {
    presenter.selectedAbilities.push_back(candidates_[p]);
    presenter.selectedOptions.push_back(
        SelectOptionWithStarsBetween(candidates_[p], kLowCardStars[0], kLowCardStars[1]));
  }
  if (candidates_.size() >= kCardsPerDeal) {
    const AbilityHandle& third = candidates_[2];
    presenter.selectedAbilities.push_back(third);
    presenter.selectedOptions.push_back(
        third->type == ability_types::kSurprise
            ? OptionOf(third, 0)
            : SelectOptionWithStarsBetween(third, kHighCardStars[0], kHighCardStars[1]));
  }
  candidates_.clear();
  presenter.UpdateCards(false, 0);
  engine::Time::SetScale(0.0f);

  // Each wait reads the flag as it begins and stands still while the battle is frozen, so the
  // pause ends two game seconds after the battle resumes.
  while (director_.waiting) co_await engine::WaitSeconds{1.0f};
  co_await engine::WaitSeconds{1.0f};
}

void CardPause::ResumeBattle() {
  if (director_.screen) director_.screen->SetActive(false);
  if (director_.controls) director_.controls->SetActive(true);
  engine::Time::SetScale(1.0f);
  director_.waiting = false;
}

void CardPause::GetARandomCard(int nb) {
  ReplaceTemplates* presenter = Presenter();
  AbilityReader* reader = ReaderOf(GameManager::instance);
  const auto at = static_cast<std::size_t>(nb);
  if (presenter == nullptr || reader == nullptr || nb < 0 ||
      at >= presenter->selectedAbilities.size() || at >= presenter->selectedOptions.size()) {
    return;
  }
  candidates_.clear();
  for (const AbilityHandle& ability : reader->abilities) {
    if (ability->type != ability_types::kSurprise) candidates_.push_back(ability);
  }
  engine::ListExtensions::Shuffle(candidates_);
  if (candidates_.empty()) {
    // Nothing to turn into: the card is left without an option, which ends the pause.
    presenter->selectedOptions[at] = nullptr;
    return;
  }
  presenter->selectedAbilities[at] = candidates_.front();
  presenter->selectedOptions[at] =
      SelectOptionWithStarsBetween(candidates_.front(), kAnyStars[0], kAnyStars[1]);
  candidates_.clear();
  presenter->UpdateSurpriseCard(nb);
}
