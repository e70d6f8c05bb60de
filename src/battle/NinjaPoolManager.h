// The pool of one side's soldiers. Soldiers are never destroyed in battle: a dead soldier is
// only switched off, and the next request reuses the oldest free one. The enemy side's pool also
// makes the bosses.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <vector>

class NinjaPoolManager : public engine::Component {
  ENGINE_COMPONENT(NinjaPoolManager)
 public:
  engine::Ref<engine::SceneObject> objectTemplate;  // the soldier template; the battle set-up
                                                    // gives the enemy pool its level's template
  int poolSize = 100;                               // soldiers built on the first frame
  bool isEnemy = false;
  bool isPlayer = false;
  engine::Ref<engine::SceneObject> TextLife;  // boss life label template (enemy pool only)
  std::vector<engine::Ref<engine::SceneObject>> objectPool;  // in creation order
  ENGINE_FIELDS(objectTemplate, poolSize, isEnemy, isPlayer, TextLife, objectPool)
};
