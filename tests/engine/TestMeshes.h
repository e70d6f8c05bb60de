// The smallest mesh and material a renderer test draws with, and how it checks where they went.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace engine_test {

// One triangle facing the camera, with normals and texture coordinates.
inline engine::MeshHandle Triangle() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = {{{0, 0, 0}, {0, 0, -1}, {0, 0}},
                    {{1, 0, 0}, {0, 0, -1}, {1, 0}},
                    {{0, 1, 0}, {0, 0, -1}, {0, 1}}};
  mesh->indices = {0, 2, 1};
  return mesh;
}

// A material of one colour.
inline engine::MaterialHandle PlainMaterial(glm::vec4 color) {
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  return material;
}

inline void ExpectSameMatrix(const glm::mat4& drawn, const glm::mat4& expected) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_NEAR(drawn[column][row], expected[column][row], 1e-4f) << column << "," << row;
    }
  }
}

}  // namespace engine_test
