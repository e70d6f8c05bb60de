#include "content/Props.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Light.h"

namespace content::props {
namespace {

// High behind the player's end, so that on a 9:16 view the whole track shows: its end just above
// the drawing controls, the enemy routes and a boss's life label below the top row of the HUD.
constexpr glm::vec3 kCameraPosition{0.0f, 33.0f, -34.0f};
constexpr float kCameraFieldOfView = 40.0f;
constexpr glm::vec3 kSunAngles{55.0f, 25.0f, 0.0f};

}  // namespace

engine::MaterialHandle Flat(const std::string& name, glm::vec4 color) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  return material;
}

engine::SceneObject& BattleCamera(engine::Scene& scene) {
  engine::SceneObject& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.localPosition = kCameraPosition;
  camera.SetEulerAngles({kBattleCameraTilt, 0.0f, 0.0f});
  camera.AddComponent<engine::Camera>().fieldOfView = kCameraFieldOfView;
  // Only a watched run shakes, and a headless run's scene holds nothing it would not use.
  if (engine::Engine::Current().PlaysLookEffects()) camera.AddComponent<engine::CameraShake>();
  return camera;
}

engine::SceneObject& Sun(engine::Scene& scene) {
  engine::SceneObject& sun = scene.CreateObject("Sun");
  sun.SetEulerAngles(kSunAngles);
  sun.AddComponent<engine::Light>();
  return sun;
}

engine::MeshRenderer& Prop(engine::SceneObject& parent, const std::string& name,
                           engine::MeshHandle mesh, engine::MaterialHandle material,
                           glm::vec3 position) {
  engine::SceneObject& object = parent.AddChild(name);
  object.localPosition = position;
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material = std::move(material);
  return renderer;
}

engine::SceneObject& Part(engine::SceneObject& piece, engine::MeshHandle mesh,
                          const engine::MaterialHandle& paint, glm::vec3 position,
                          glm::vec3 degrees) {
  engine::SceneObject& part = Prop(piece, "Part", std::move(mesh), paint, position).Owner();
  part.localRotation = engine::RotationFromEulerDegrees(degrees);
  return part;
}

}  // namespace content::props
