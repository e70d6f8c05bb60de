#include "battle/Draw.h"

#include "battle/GameManager.h"
#include "engine/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

void Draw::OnFirstFrame() { _line = Owner().GetComponent<engine::PolylineRenderer>(); }

void Draw::DrawLine(int drawingVariator) {
  const engine::Camera* camera = engine::Camera::Main();
  GameManager* battle = GameManager::instance.Get();
  if (camera == nullptr || battle == nullptr || !_line || drawingVariator < 1) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::PointerPosition()), hit)) {
    return;
  }
  // The line lies on the ground; the soldier keeps the height of what the ray hit.
  _line->AddPoint({hit.point.x, 0.0f, hit.point.z});
  const int points = _line->PointCount();
  if (points % drawingVariator == 0 && points / drawingVariator < GameManager::NumberMax()) {
    battle->SetPlayerPos(hit.point);
  }
}
