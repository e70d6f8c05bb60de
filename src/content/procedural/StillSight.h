// What a camera that stands still (but for a shake) can ever see of static scenery, so that the
// parts and faces it never shows are left out of the mesh instead of being drawn, and culled,
// every frame.
#pragma once

#include "content/procedural/Meshes.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace content::procedural {

struct StillSight {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  float shakeReach = 0.0f;  // world units the eye may stray in a shake
};

// Whether any of the placed part's bounding box, grown by the shake's reach, lies inside the view.
bool CanSee(const StillSight& sight, const MeshPart& part);

// `mesh` without the triangles whose backs are turned to the eye wherever a shake moves it, and
// without the vertices no triangle then uses.
engine::MeshHandle FacingOnly(const StillSight& sight, const engine::Mesh& mesh);

}  // namespace content::procedural
