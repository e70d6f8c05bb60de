// Builders for the 3D pieces of the scenes: the camera and light, the ground and track, soldier
// figures. Meshes and materials are made once per scene build and shared by every object.
#pragma once

#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace content::props {

engine::MaterialHandle Flat(const std::string& name, glm::vec4 color);

// How far the battle camera looks down from level, in degrees; figures that face it lean back by
// the rest of a right angle.
constexpr float kBattleCameraTilt = 38.0f;

// A camera behind and above the player's end of the track, looking down it.
engine::SceneObject& BattleCamera(engine::Scene& scene);
// Sunlight from above, behind the camera, a little from the side.
engine::SceneObject& Sun(engine::Scene& scene);

// A shape at a place: `mesh` drawn with `material`.
engine::MeshRenderer& Prop(engine::SceneObject& parent, const std::string& name,
                           engine::MeshHandle mesh, engine::MaterialHandle material,
                           glm::vec3 position);
// A part of something worn, a `Prop` named "Part" turned by `degrees` (about z, then x, then y).
engine::SceneObject& Part(engine::SceneObject& piece, engine::MeshHandle mesh,
                          const engine::MaterialHandle& paint, glm::vec3 position,
                          glm::vec3 degrees = glm::vec3(0.0f));

}  // namespace content::props
