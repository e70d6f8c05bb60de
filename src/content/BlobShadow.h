// A soft dark patch on the ground under a figure or prop, so that it stands on the ground under
// the sun instead of floating over it. Every shadow shares one mesh and one material, so all of
// them, however many, are drawn together in one instanced batch.
#pragma once

#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace content {

// A child "Shadow" of `parent`, `size` across (x by z, in the parent's units), on the ground at
// `ground`: the point of the ground it centres on, in the parent's space (a crate stands with its
// origin at its middle, a pipe casts one shadow at each end).
engine::MeshRenderer& BlobShadow(engine::SceneObject& parent, glm::vec2 size,
                                 glm::vec3 ground = glm::vec3(0.0f));

}  // namespace content
