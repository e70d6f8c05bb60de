// The pool of one side's soldiers. Soldiers are never destroyed in battle: a dead soldier is
// only switched off, and the next request reuses the oldest free one. The enemy side's pool also
// makes the bosses, which are single clones outside the pool.
#pragma once

#include "battle/FreeObjects.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <glm/vec3.hpp>

#include <vector>

class NinjaPoolManager : public engine::Component {
  ENGINE_COMPONENT(NinjaPoolManager)
 public:
  static constexpr int kUnlimitedPoolSize = 100;
  static constexpr int kLargestCapForUnlimited = 50;

  engine::Ref<engine::SceneObject> objectTemplate;  // the soldier template; the battle set-up
                                                    // gives the enemy pool its level's template
  int poolSize = 100;                               // soldiers built on the first frame
  bool isEnemy = false;
  bool isPlayer = false;
  engine::Ref<engine::SceneObject> TextLife;  // boss life label template (enemy pool only)
  std::vector<engine::Ref<engine::SceneObject>> objectPool;  // in creation order
  ENGINE_FIELDS(objectTemplate, poolSize, isEnemy, isPlayer, TextLife, objectPool)

  ~NinjaPoolManager() override;

  void OnFirstFrame() override;

  // A free soldier (the pool grows by one when none is), placed at `position` and switched on.
  engine::SceneObject& SpawnSoldier(const glm::vec3& position);
  // Every live soldier of the pool dies, with its death effect (and, for enemies, its coin).
  void Clear();
  // A boss: a clone of the soldier template at the pool's place, with a life label.
  engine::SceneObject& SpawnBoss(bool isFinalBoss, float size);
  // The last boss made, while it is in the scene; none before the first.
  engine::SceneObject* Boss() const { return boss_.Get(); }

 private:
  FreeObjects free_;  // which of objectPool are free

  void LinkDeathEffects();
  void InitializePool();
  engine::SceneObject& GetAvailableSoldier();

  engine::Ref<engine::SceneObject> boss_;
};
