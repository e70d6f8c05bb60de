#include "battle/GroundPoint.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

bool GroundPointUnder(glm::vec2 screenPoint, glm::vec3& point) {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit)) return false;
  point = hit.point;
  return true;
}
