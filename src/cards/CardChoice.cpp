// The card pause's choice: the click on a card, what the picked ability does to the battle, and
// the real-time waits before the battle resumes.
#include "cards/CardPause.h"

#include "battle/GameManager.h"
#include "cards/ReplaceTemplates.h"
#include "engine/World.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Real seconds from the pick (or from a surprise card's reveal) to the battle resuming.
constexpr float kPauseAfterPickSec = 2.0f;

// Where a card's effect stops growing. The catalogue takes any finite value; past these a coin
// multiplier overflows the battle's coins, a soldier crosses a gate within one physics step, and
// a pause between waves looks like a battle that has stopped. A share of the soldiers needs no
// bound of its own: a spawn batch has no more soldiers to give it to.
constexpr int kLargestCoinMultiplicator = 100;
constexpr float kSlowestBoot = -1.0f;  // soldiers stand still; they never run backwards
constexpr float kFastestBoot = 9.0f;   // 20 units a second: under a soldier's width a physics step
constexpr float kLongestWavePauseSec = 60.0f;
constexpr float kLargestWaveSpeed = kLongestWavePauseSec;  // keeps the running product finite

// Card amounts are whole for gates and coins; anything else is cut toward zero, and amounts
// beyond what an int holds are held at its ends.
int TruncatedToInt(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLargest = static_cast<float>(std::numeric_limits<int>::max());
  if (value >= kLargest) return std::numeric_limits<int>::max();
  if (value <= -kLargest) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Two absurd shares in a row must not overflow to an infinity that a third would turn into no
// number at all.
float FiniteSum(float total, float v) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  return std::clamp(total + v, -kLargest, kLargest);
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
    // The running product: a second such card shortens the pause by its value squared. Below
    // nothing a pause is no pause; a card lengthens it to a minute at most.
    b.waveSpeed = std::clamp(b.waveSpeed * v, 0.0f, kLargestWaveSpeed);
    const float longest = std::max(director_.wavePause, kLongestWavePauseSec);
    director_.wavePause = std::min(director_.wavePause * b.waveSpeed, longest);
  } else if (type == types::kGate || type == types::kBadGate) {
    battle->gateBonus(TruncatedToInt(v));  // the gate holds the value within its own bounds
  } else if (type == types::kArrow) {
    b.NbWithoneArrowmore = FiniteSum(b.NbWithoneArrowmore, v);
  } else if (type == types::kBoot) {
    b.bootSpeed = std::clamp(b.bootSpeed + v, kSlowestBoot, kFastestBoot);
  } else if (type == types::kCoin) {
    const long long sum = static_cast<long long>(b.coinMultiplicator) + TruncatedToInt(v);
    b.coinMultiplicator = static_cast<int>(
        std::clamp<long long>(sum, -kLargestCoinMultiplicator, kLargestCoinMultiplicator));
  } else if (type == types::kLife) {
    b.NbWithonelifemore = FiniteSum(b.NbWithonelifemore, v);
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
