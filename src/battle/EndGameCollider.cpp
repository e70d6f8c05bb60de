/*
 * Ends the battle as a loss when something tagged as an enemy enters the trigger.
 */
#include "battle/EndGameCollider.h"

#include "battle/GameManager.h"
#include "battle/SoldierTags.h"
#include "engine/Time.h"

void EndGameCollider::OnTriggerContact(engine::Collider& other) {
  // A substring match, so longer tags that contain the enemy tag count too.
  if (other.Owner().tag.find(tags::kEnemy) == std::string::npos) return;
  engine::Time::SetScale(0.0f);
  GameManager* battle = GameManager::instance.Get();
  if (battle != nullptr) {
    // Set before Reward, which raises the level while this is false.
    battle->isOver = true;
    battle->Reward(false);
  }
  if (EndScreen) EndScreen->SetActive(true);
  if (UISlider) UISlider->SetActive(false);
}
