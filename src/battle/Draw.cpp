#include "battle/Draw.h"

#include "battle/GameManager.h"
#include "battle/GroundPoint.h"
#include "engine/Input.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

glm::vec2 Flat(glm::vec3 point) { return {point.x, point.z}; }

}  // namespace

void Draw::OnFirstFrame() { _line = Owner().GetComponent<engine::PolylineRenderer>(); }

void Draw::DrawLine(int drawingVariator) {
  DrawLineAt(drawingVariator, engine::Input::PointerPosition());
}

bool Draw::PilesUp(glm::vec3 onGround, glm::vec3 hit) const {
  if (_line->PointCount() == 0) return false;
  const float step = glm::distance(Flat(hit), Flat(lastHit));
  return glm::distance(Flat(onGround), Flat(_line->points.back())) < step * kKeptShareOfStep;
}

void Draw::DrawLineAt(int drawingVariator, glm::vec2 screenPoint) {
  GameManager* battle = GameManager::instance.Get();
  if (battle == nullptr || !_line || drawingVariator < 1) return;
  glm::vec3 hit;
  if (!GroundPointUnder(screenPoint, hit)) return;
  glm::vec3 onGround = hit;
  onGround.x = glm::clamp(hit.x, groundMin.x, groundMax.x);
  onGround.z = glm::clamp(hit.z, groundMin.y, groundMax.y);
  const bool pilesUp = PilesUp(onGround, hit);
  lastHit = hit;
  if (pilesUp) return;
  // The line lies on the ground; the soldier keeps the height of what the ray hit.
  _line->AddPoint({onGround.x, 0.0f, onGround.z});
  const int points = _line->PointCount();
  if (points % drawingVariator == 0 && points / drawingVariator < GameManager::NumberMax()) {
    battle->SetPlayerPos(onGround);
  }
}
