#include "battle/PoolManager.h"

#include "battle/GameManager.h"
#include "battle/ObjectPool.h"
#include "engine/World.h"

PoolManager* PoolManager::Named(const char* objectName) {
  engine::SceneObject* pool = engine::Find(objectName);
  return pool ? pool->GetComponent<PoolManager>() : nullptr;
}

PoolManager::~PoolManager() { free_.Release(objectPool); }

void PoolManager::OnFirstFrame() {
  poolSize = object_pool::BuiltAtLoad(2 * GameManager::NumberMax());
  InitializePool();
}

void PoolManager::InitializePool() {
  free_.Release(objectPool);
  objectPool.clear();
  if (objectTemplate) object_pool::Fill(objectPool, free_, *objectTemplate, &Owner(), poolSize);
}

engine::SceneObject& PoolManager::GetAvailableParticle() {
  if (engine::SceneObject* free = object_pool::FirstFree(objectPool, free_)) return *free;
  // Every effect is showing: one more, at the scene root, which the pool keeps from now on.
  return object_pool::Add(objectPool, free_, *objectTemplate, nullptr);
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
