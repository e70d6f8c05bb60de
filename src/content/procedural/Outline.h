// A dark shell drawn round a figure so that its outline holds on any ground: the mesh pushed out
// along its normals and turned inside out, so that culling leaves only the part behind the figure.
#pragma once

#include "engine/render/Mesh.h"

#include <string>

namespace content::procedural {

// `width` is in the mesh's units. Faces that share vertices stay joined; flat-shaded faces part
// at their edges, so pass the smooth form of a mesh.
engine::MeshHandle InvertedHull(const engine::Mesh& mesh, float width, std::string name);

}  // namespace content::procedural
