#include "battle/RefusedTrace.h"

#include "battle/GroundPoint.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <cstddef>

void RefusedTrace::OnCreate() {
  if (_line) _line->points.reserve(static_cast<std::size_t>(std::max(maxPoints, 0)));
}

void RefusedTrace::Begin(glm::vec2 screenPoint) {
  if (!_line) return;
  _line->SetPointCount(0);
  _line->color = color;
  _line->Owner().SetActive(true);
  following = true;
  fadeLeft = fadeSec;
  Follow(screenPoint);
  if (sound) sound->Play();
}

void RefusedTrace::Follow(glm::vec2 screenPoint) {
  if (!following || !_line || _line->PointCount() >= maxPoints) return;
  glm::vec3 at;
  // Flat on the ground, as the player's line.
  if (GroundPointUnder(screenPoint, at)) _line->AddPoint({at.x, 0.0f, at.z});
}

void RefusedTrace::Release() { following = false; }

void RefusedTrace::OnFrame() {
  if (!_line || following || !_line->Owner().ActiveSelf()) return;
  fadeLeft -= engine::Time::RealDeltaTime();
  if (fadeLeft <= 0.0f || fadeSec <= 0.0f) {
    fadeLeft = 0.0f;
    _line->Owner().SetActive(false);
    return;
  }
  _line->color.w = color.w * fadeLeft / fadeSec;
}
