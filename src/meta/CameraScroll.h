// The level map's camera, on the main camera of the menu. On its first frame it shows the island
// group of the stored level (whose builder then centres the camera through Init); while enabled,
// a vertical drag of the primary pointer moves it along the row of islands, within [minZ, maxZ].
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <glm/vec3.hpp>

#include <vector>

class CameraScroll : public engine::Component {
  ENGINE_COMPONENT(CameraScroll)
 public:
  static constexpr int LevelsPerGroup = 10;

  float scrollSpeed = 0.1f;  // world units of camera travel per pixel of vertical pointer travel
  float minZ = -15.0f;
  float maxZ = 28.0f;
  glm::vec3 lastMousePosition{0.0f};  // pixels, last seen while dragging
  glm::vec3 offset{0.0f};             // from the centred island; only z counts
  // The island groups: 0 for levels 1 to 10 and every level above 30, 1 for 11 to 20, 2 for 21
  // to 30. Each is the object that carries the group's builder.
  std::vector<engine::Ref<engine::SceneObject>> Islands;
  engine::Ref<engine::SceneObject> target;  // the island last centred on
  int curs = 0;                             // position in Islands of the group shown
  int nb = 0;                               // the stored level as last read
  ENGINE_FIELDS(scrollSpeed, minZ, maxZ, lastMousePosition, offset, Islands, target, curs, nb)

  // Centres the camera on the island of the stored level.
  void Init();

  // The position in Islands of the group that shows `level`; levels outside 1 to 30 go to the
  // first group.
  static int GroupOf(int level);

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The island of level `level` in the group shown, or the first group's object.
  engine::SceneObject* checkIslands(int level) const;
  void MoveToZ(float z);
};
