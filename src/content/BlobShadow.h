// A soft dark patch on the ground under a figure or prop, so that it stands on the ground under
// the sun instead of floating over it. Every shadow shares one mesh and one material, so all of
// them, however many, are drawn together in one instanced batch.
#pragma once

#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSet.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace content {

// The shadow's colour and, in alpha, how dark it lies at its middle.
inline constexpr glm::vec4 kBlobShadowColor{0.0f, 0.04f, 0.0f, 0.5f};

// A child "Shadow" of `parent`, `size` across (x by z, in the parent's units), on the ground at
// `ground`: the point of the ground it centres on, in the parent's space (a crate stands with its
// origin at its middle, a pipe casts one shadow at each end).
engine::MeshRenderer& BlobShadow(engine::SceneObject& parent, glm::vec2 size,
                                 glm::vec3 ground = glm::vec3(0.0f));
// The same shadow as a part of a mesh set, `ground` in the space of the set's object, with its
// own mesh placed by `placement`: that of the figure it lies under, whose instances it then draws
// (a crowd's drawing writes one placement a figure instead of two).
engine::MeshSetPart BlobShadowPart(glm::vec2 size, const glm::mat4& placement,
                                   glm::vec3 ground = glm::vec3(0.0f));

}  // namespace content
