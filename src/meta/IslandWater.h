// The water of the level map: the sea and the shallows round every island share it. The islands
// built in play join it as they are made; content gives it its look.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/MeshRenderer.h"

#include <cstddef>

class IslandWater : public engine::Component {
 public:
  // The surface at `entry` (0 is the sea, k + 1 the shallows of the k-th island) joins the water.
  virtual void Join(std::size_t entry, engine::Ref<engine::MeshRenderer> surface) = 0;
};
