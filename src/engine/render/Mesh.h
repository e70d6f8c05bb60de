// A triangle mesh made by content code (low-poly shapes, no binary art). Meshes are shared between
// renderers; the renderer uploads each one once and draws every renderer of it in one instanced
// call per material texture.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

using MeshHandle = std::shared_ptr<const Mesh>;

}  // namespace engine
