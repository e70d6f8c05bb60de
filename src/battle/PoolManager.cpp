#include "battle/PoolManager.h"

#include "battle/GameManager.h"
#include "engine/World.h"

PoolManager* PoolManager::Named(const char* objectName) {
  engine::SceneObject* pool = engine::Find(objectName);
  return pool ? pool->GetComponent<PoolManager>() : nullptr;
}

void PoolManager::OnFirstFrame() {
  poolSize = 2 * GameManager::NumberMax();
  InitializePool();
}

void PoolManager::InitializePool() {
  objectPool.clear();
  if (!objectTemplate) return;
  objectPool.reserve(static_cast<std::size_t>(poolSize));
  for (int i = 0; i < poolSize; ++i) {
    engine::SceneObject& effect = engine::Instantiate(*objectTemplate, &Owner());
    effect.SetActive(false);
    objectPool.push_back(effect);
  }
}

engine::SceneObject& PoolManager::GetAvailableParticle() {
  for (const auto& effect : objectPool) {
    if (effect && !effect->ActiveInScene()) return *effect;
  }
  // Every effect is showing: one more, at the scene root, which the pool keeps from now on.
  engine::SceneObject& effect = engine::Instantiate(*objectTemplate);
  effect.SetActive(false);
  objectPool.push_back(effect);
  return effect;
}

void PoolManager::SpawnParticle(const glm::vec3& position) {
  if (!objectTemplate) return;
  engine::SceneObject& effect = GetAvailableParticle();
  effect.SetPosition(position);
  effect.SetActive(true);
  StartRoutine(DisableParticleAfterDelay(effect));
}

// Hides the effect at the end of its own three seconds, even if it was hidden and handed out
// again meanwhile: each showing has its own clock.
engine::Routine PoolManager::DisableParticleAfterDelay(engine::Ref<engine::SceneObject> particle) {
  co_await engine::WaitSeconds{kShowSeconds};
  if (particle) particle->SetActive(false);
}
