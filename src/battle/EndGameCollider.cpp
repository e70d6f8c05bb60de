#include "battle/EndGameCollider.h"

#include "battle/GameManager.h"
#include "battle/SoldierTags.h"
#include "engine/Haptics.h"
#include "engine/Time.h"

namespace {
constexpr int kLossPulseMilliseconds = 300;
}  // namespace

void EndGameCollider::OnTriggerContact(engine::Collider& other) {
  if (other.Owner().tag.find(tags::kEnemy) == std::string::npos) return;
  engine::Time::SetScale(0.0f);
  GameManager* battle = GameManager::instance.Get();
  // Later enemies reaching the end add nothing to the loss already felt.
  if (battle == nullptr || !battle->isOver) engine::Haptics::Pulse(kLossPulseMilliseconds);
  if (battle != nullptr) {
    battle->isOver = true;
    battle->Reward(false);
  }
  if (EndScreen) EndScreen->SetActive(true);
  if (UISlider) UISlider->SetActive(false);
}
