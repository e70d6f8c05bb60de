// The look of one island of the level map: validated or not, its label, a random turn of its body
// and a random thinning of its trees. The island's name is its level number; the group's builder
// calls Initialize once the island stands in its place.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

class IslandInitiate : public engine::Component {
  ENGINE_COMPONENT(IslandInitiate)
 public:
  engine::Ref<engine::SceneObject> blue;  // marker of a validated island; inactive in the template
  engine::Ref<engine::SceneObject> red;   // marker of an island not yet validated; inactive too
  // The level label, cloned above the current and later islands: child 1 shows the number, child 2
  // is what the current level's label hides.
  engine::Ref<engine::SceneObject> Txt;
  engine::Ref<engine::MeshRenderer> GroundColor;
  engine::MaterialHandle redKO;
  engine::MaterialHandle greenOK;
  std::vector<engine::Ref<engine::SceneObject>> trees;
  ENGINE_FIELDS(blue, red, Txt, GroundColor, redKO, greenOK, trees)

  void Initialize();
  void ChangeTextLevel();

  // The level an island (or a group's first island) stands for: its name read as a decimal
  // integer, 0 when the name holds none.
  static int LevelOf(const engine::SceneObject& island);
};
