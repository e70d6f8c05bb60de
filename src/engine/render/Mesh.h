// A triangle mesh made by content code (low-poly shapes, no binary art). Meshes are shared between
// renderers; the renderer uploads each one once and draws every renderer of it in one instanced
// call per material texture.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
  glm::vec3 position;
  // A mesh in which every triangle's last corner carries that triangle's face normal is lit flat,
  // each face from its last corner, whatever its other corners hold; any other mesh is lit smooth.
  // A zero normal is drawn unlit, its colour as it is and no rim, even in a lit mesh, so that a
  // dark outline shell can share one mesh with the lit figure it surrounds (a triangle whose last
  // corner has none counts as faceted).
  glm::vec3 normal;
  glm::vec2 uv;
  // A limb's stride: how far and which way the vertex swings about the mesh's x axis as its
  // object moves over the ground (0: it stays put), and the height of the pivot it swings on.
  // The swing follows the distance moved, so a figure that stands still stands still; it costs
  // nothing but the vertex shader.
  glm::vec2 stride{0.0f};
  // Multiplies the instance's colour, so that one mesh can wear several paints. Like the faceted
  // normal, a triangle takes it from its last corner alone: it is flat, never blended. Meshes whose
  // vertices are all white and lit skip it, in a plainer shader.
  glm::vec4 color{1.0f};
};

struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

using MeshHandle = std::shared_ptr<const Mesh>;

}  // namespace engine
