// Builds one island group of the level map when the map camera shows it: clones the group's first
// island into a row, names every island with its level, sets each island's look, hands the
// islands' water to the group's water surface, and then has the camera centre on the stored level.
// Only the group shown is ever built.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "meta/CameraScroll.h"
#include "meta/IslandWater.h"

class Instantiator : public engine::Component {
  ENGINE_COMPONENT(Instantiator)
 public:
  // The first island, named with its level ("1", "11", "21"); the template of the others.
  engine::Ref<engine::SceneObject> First;
  int maxLevels = 10;  // islands in the group, the first included
  engine::Ref<CameraScroll> Cam;
  // Inactive until the islands are built. Entry k + 1 of its list takes the water of the k-th
  // clone; the other entries are set in the scene.
  engine::Ref<IslandWater> water;
  ENGINE_FIELDS(First, maxLevels, Cam, water)

  void OnFirstFrame() override;
};
