// The pool of one kind of death effect ("WoodPoolManager" for player soldiers, "DieSFXPoolManager"
// for enemies). Effects are made up front, so deaths never clone during play: each death shows a
// free effect for three scaled seconds and then hides it again.
#pragma once

#include "battle/FreeObjects.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <glm/vec3.hpp>

#include <vector>

class PoolManager : public engine::Component {
  ENGINE_COMPONENT(PoolManager)
 public:
  static constexpr float kShowSeconds = 3.0f;

  engine::Ref<engine::SceneObject> objectTemplate;           // the effect
  int poolSize = 100;                                        // made on the first frame
  std::vector<engine::Ref<engine::SceneObject>> objectPool;  // in creation order
  ENGINE_FIELDS(objectTemplate, poolSize, objectPool)

  // The pool on the active object of that name, or none.
  static PoolManager* Named(const char* objectName);

  ~PoolManager() override;

  void OnFirstFrame() override;
  // Shows a free effect at `position` for three scaled seconds.
  void SpawnParticle(const glm::vec3& position);

 private:
  FreeObjects free_;  // which of objectPool are free

  void InitializePool();
  engine::SceneObject& GetAvailableParticle();
  engine::Routine DisableParticleAfterDelay(engine::Ref<engine::SceneObject> particle);
};
