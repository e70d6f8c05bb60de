/*
 * Marks the toucher clonable only when its object has both the player tag and a Player component.
 */
#include "battle/backToClonable.h"

#include "battle/Player.h"
#include "battle/SoldierTags.h"

void backToClonable::OnTriggerContact(engine::Collider& other) {
  if (other.Owner().tag != tags::kPlayer) return;
  if (auto* soldier = other.Owner().GetComponent<Player>()) soldier->isClonable = true;
}
