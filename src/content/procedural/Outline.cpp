#include "content/procedural/Outline.h"

#include <glm/geometric.hpp>

#include <memory>
#include <utility>

namespace content::procedural {

engine::MeshHandle InvertedHull(const engine::Mesh& mesh, float width, std::string name) {
  auto hull = std::make_shared<engine::Mesh>();
  hull->name = std::move(name);
  hull->vertices.reserve(mesh.vertices.size());
  for (engine::Vertex vertex : mesh.vertices) {
    vertex.position += vertex.normal * width;
    vertex.normal = -vertex.normal;
    hull->vertices.push_back(vertex);
  }
  hull->indices.reserve(mesh.indices.size());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    hull->indices.insert(hull->indices.end(),
                         {mesh.indices[i], mesh.indices[i + 2], mesh.indices[i + 1]});
  }
  return hull;
}

}  // namespace content::procedural
