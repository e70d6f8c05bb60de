/*
 * Casts a ray from the main camera through a screen point, adds the clamped hit to the polyline
 * and passes some of the hits to the battle as soldier positions.
 */
#include "battle/Draw.h"

#include "battle/GameManager.h"
#include "engine/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <glm/common.hpp>

void Draw::OnFirstFrame() { _line = Owner().GetComponent<engine::PolylineRenderer>(); }

void Draw::DrawLine(int drawingVariator) {
  DrawLineAt(drawingVariator, engine::Input::PointerPosition());
}

void Draw::DrawLineAt(int drawingVariator, glm::vec2 screenPoint) {
  const engine::Camera* camera = engine::Camera::Main();
  GameManager* battle = GameManager::instance.Get();
  // A step below 1 is refused here because the modulo and division below use it as the divisor.
  if (camera == nullptr || battle == nullptr || !_line || drawingVariator < 1) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit)) return;
  hit.point.x = glm::clamp(hit.point.x, groundMin.x, groundMax.x);
  hit.point.z = glm::clamp(hit.point.z, groundMin.y, groundMax.y);
  // The line lies on the ground; the soldier keeps the height of what the ray hit.
  _line->AddPoint({hit.point.x, 0.0f, hit.point.z});
  const int points = _line->PointCount();
  // With a step of 3 and a cap of 10, points 3, 6 and so on up to 27 place soldiers; point 30 does
  // not, since 30 / 3 is no longer below 10.
  if (points % drawingVariator == 0 && points / drawingVariator < GameManager::NumberMax()) {
    battle->SetPlayerPos(hit.point);
  }
}
