// Draws a mesh with a material at its object's world transform. `tint` multiplies the material's
// colour per object, so objects can differ in colour and still share one instanced draw call.
#pragma once

#include "engine/DrawnComponent.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/vec4.hpp>

namespace engine {

class MeshRenderer : public DrawnComponent {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() : DrawnComponent(DrawnKind::Mesh) {}

  MeshHandle mesh;
  MaterialHandle material;
  glm::vec4 tint{1.0f};
  ENGINE_FIELDS(mesh, material, tint)
};

}  // namespace engine
