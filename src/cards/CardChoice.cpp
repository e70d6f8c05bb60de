// The card pause's choice: the click on a card, what the picked ability does to the battle, and
// the real-time waits before the battle resumes.
#include "cards/CardPause.h"

#include "battle/GameManager.h"
#include "cards/ReplaceTemplates.h"
#include "engine/World.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Real seconds from the pick (or from a surprise card's reveal) to the battle resuming.
constexpr float kPauseAfterPickSec = 2.0f;

// Card amounts are whole for gates and coins; anything else is cut toward zero, and amounts
// beyond what an int holds are held at its ends.
int TruncatedToInt(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLargest = static_cast<float>(std::numeric_limits<int>::max());
  if (value >= kLargest) return std::numeric_limits<int>::max();
  if (value <= -kLargest) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The card's place, read from its name; -1 when the name is not a place.
int CardPlace(const std::string& name) {
  int place = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), place);
  return error == std::errc() && end == name.data() + name.size() ? place : -1;
}

}  // namespace

void CardPause::NoWaitNeeded(const engine::PointerEvent& eventData) {
  ReplaceTemplates* presenter = Presenter();
  if (presenter != nullptr) presenter->activateTrigger(true);
  int nb = 0;
  if (engine::SceneObject* card = eventData.pressed.Get()) {
    nb = CardPlace(card->name);
    if (auto* sound = card->GetComponent<engine::SoundSource>()) sound->Play();
  }
  checkClickedCard(nb);
}

void CardPause::ReduceCardsNotUsed(int nb) {
  ReplaceTemplates* presenter = Presenter();
  if (presenter == nullptr) return;
  for (std::size_t i = 0; i < presenter->cards.size(); ++i) {
    if (static_cast<int>(i) == nb || !presenter->cards[i]) continue;
    if (auto* animation = presenter->cards[i]->GetComponent<engine::AnimationPlayer>()) {
      animation->SetEnabled(true);
    }
  }
}

void CardPause::checkClickedCard(int nb) {
  ReduceCardsNotUsed(nb);
  ReplaceTemplates* presenter = Presenter();
  GameManager* battle = GameManager::instance.Get();
  const auto at = static_cast<std::size_t>(nb);
  // A press that names no dealt card, or a card left without an option, has nothing to apply;
  // the pause still has to end.
  if (presenter == nullptr || battle == nullptr || nb < 0 ||
      at >= presenter->selectedAbilities.size() || at >= presenter->selectedOptions.size() ||
      !presenter->selectedAbilities[at] || !presenter->selectedOptions[at]) {
    director_.routines.StartRoutine(WaitBeforeGame());
    return;
  }
  const std::string& type = presenter->selectedAbilities[at]->type;
  const float v = presenter->selectedOptions[at]->value;
  Bonus& b = battle->bonus;
  namespace types = ability_types;
  if (type == types::kSlowerWaves) {
    // The running product: a second such card shortens the pause by its value squared.
    b.waveSpeed *= v;
    director_.wavePause *= b.waveSpeed;
  } else if (type == types::kGate || type == types::kBadGate) {
    battle->gateBonus(TruncatedToInt(v));
  } else if (type == types::kArrow) {
    b.NbWithoneArrowmore += v;
  } else if (type == types::kBoot) {
    b.bootSpeed += v;
  } else if (type == types::kCoin) {
    b.coinMultiplicator += TruncatedToInt(v);
  } else if (type == types::kLife) {
    b.NbWithonelifemore += v;
  } else {
    GetARandomCard(nb);
    director_.routines.StartRoutine(WaitAndCheckAgain(nb));
    return;
  }
  director_.routines.StartRoutine(WaitBeforeGame());
}

engine::Routine CardPause::WaitAndCheckAgain(int nb) {
  co_await engine::WaitRealSeconds{kPauseAfterPickSec};
  checkClickedCard(nb);
}

engine::Routine CardPause::WaitBeforeGame() {
  co_await engine::WaitRealSeconds{kPauseAfterPickSec};
  backToGame();
}

void CardPause::backToGame() {
  if (ReplaceTemplates* presenter = Presenter()) {
    for (const auto& card : presenter->cards) {
      if (!card) continue;
      if (auto* animation = card->GetComponent<engine::AnimationPlayer>()) {
        animation->Rebind();
        animation->Evaluate(0.0f);
        animation->SetEnabled(false);
      }
    }
    for (const auto& icon : presenter->icons) {
      if (icon) engine::Destroy(*icon);
    }
  }
  ResumeBattle();
}
