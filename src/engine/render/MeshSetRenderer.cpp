#include "engine/render/MeshSetRenderer.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/PlacementMatrix.h"

namespace engine {

void MeshSetRenderer::MakeRoom(const MeshSetHandle& set, std::size_t copies) {
  World::Current().Drawn().MakeRoom(set, copies);
}

void MeshSetRenderer::OnEnabled() {
  const SceneObject* anchor = &Owner();
  glm::mat4 kept(1.0f);
  for (int level = 0; level < keptLevels && anchor != nullptr; ++level) {
    const glm::mat4 local =
        PlacementMatrix(anchor->localPosition, anchor->localRotation, anchor->localScale);
    kept = PlacementProduct(local, kept);
    anchor = anchor->Parent();
  }
  World::Current().Drawn().Join(*this, set, anchor, kept);
}

}  // namespace engine
