// What a soldier shows, as its body draws it: the body's mesh set, whose first part is the figure
// (limbs, own body, eyes, outline and worn pieces in one mesh) and whose other parts lie under it.
#pragma once

#include "engine/SceneObject.h"
#include "engine/render/MeshSetRenderer.h"

#include <glm/mat4x4.hpp>

namespace test_support {

inline const engine::MeshSetRenderer* SoldierLook(const engine::SceneObject& soldier) {
  const engine::SceneObject* body = soldier.Child(0);
  return body == nullptr ? nullptr : body->GetComponent<engine::MeshSetRenderer>();
}

// The figure's part, or none for an object that is not a soldier.
inline const engine::MeshSetPart* SoldierFigure(const engine::SceneObject& soldier) {
  const engine::MeshSetRenderer* look = SoldierLook(soldier);
  if (look == nullptr || !look->set || look->set->parts.empty()) return nullptr;
  return &look->set->parts.front();
}

// Where the figure's mesh stands in the world.
inline glm::mat4 SoldierFigureToWorld(const engine::SceneObject& soldier) {
  return soldier.Child(0)->LocalToWorld() * SoldierFigure(soldier)->placement;
}

}  // namespace test_support
