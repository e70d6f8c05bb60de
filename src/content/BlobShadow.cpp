#include "content/BlobShadow.h"

#include "content/Props.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Sprites.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <memory>

namespace content {
namespace {

constexpr float kShadowHeight = 0.03f;  // over the ground and the lines drawn on it
constexpr int kShadowTextureSize = 64;

// Drawn in its own colour whatever the light: a shadow is what the light does not reach.
const engine::MaterialHandle& ShadowMaterial() {
  static const engine::MaterialHandle material = [] {
    auto made = std::make_shared<engine::Material>();
    made->name = "shadow";
    made->color = kBlobShadowColor;
    made->texture = procedural::SoftDisc(kShadowTextureSize, glm::vec4(1.0f));
    made->unlit = true;
    return made;
  }();
  return material;
}

const engine::MeshHandle& ShadowMesh() {
  static const engine::MeshHandle mesh = procedural::Plane(1.0f, 1.0f);
  return mesh;
}

}  // namespace

engine::MeshRenderer& BlobShadow(engine::SceneObject& parent, glm::vec2 size, glm::vec3 ground) {
  engine::MeshRenderer& shadow = props::Prop(parent, "Shadow", ShadowMesh(), ShadowMaterial(),
                                             ground + glm::vec3(0.0f, kShadowHeight, 0.0f));
  shadow.Owner().localScale = glm::vec3(size.x, 1.0f, size.y);
  return shadow;
}

engine::MeshSetPart BlobShadowPart(glm::vec2 size, const glm::mat4& placement, glm::vec3 ground) {
  const glm::mat4 onGround =
      glm::scale(glm::translate(glm::mat4(1.0f), ground + glm::vec3(0.0f, kShadowHeight, 0.0f)),
                 glm::vec3(size.x, 1.0f, size.y));
  // The plane laid out in the space of the part placed by `placement`, so that the shadow can
  // share that placement.
  const engine::MeshHandle mesh = procedural::Merge(
      "shadow", {{.mesh = ShadowMesh(), .transform = glm::inverse(placement) * onGround}});
  return {.mesh = mesh, .material = ShadowMaterial(), .placement = placement};
}

}  // namespace content
