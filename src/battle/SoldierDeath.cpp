#include "battle/SoldierDeath.h"

namespace {
// The burst starts at a soldier's chest, not its feet.
constexpr glm::vec3 kBurstAbove{0.0f, 1.0f, 0.0f};
}  // namespace

PoolManager* DeathEffects(engine::Ref<PoolManager>& kept, const char* name) {
  if (!kept) kept = PoolManager::Named(name);
  return kept.Get();
}

void ShowDeath(const engine::SceneObject& soldier, PoolManager* effects,
               engine::SceneObject* splash) {
  if (effects != nullptr) effects->SpawnParticle(soldier.Position() + kBurstAbove);
  if (splash != nullptr) splash->SetActive(false);
}
