// A fixed list of mesh parts placed about one object: what a MeshSetRenderer draws. Content builds
// one in code and every copy of a look shares it, so that a crowd of figures is one list of parts
// drawn many times over instead of a tree of objects in every figure.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MeshSetPart {
  MeshHandle mesh;
  MaterialHandle material;
  glm::mat4 placement{1.0f};  // in the renderer's object's space, as PlacementMatrix makes it
  glm::vec4 tint{1.0f};       // times the material's colour
};

class MeshSet {
 public:
  std::string name;
  std::vector<MeshSetPart> parts;
};

using MeshSetHandle = std::shared_ptr<const MeshSet>;

}  // namespace engine
