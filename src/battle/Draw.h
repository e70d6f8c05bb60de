// Turns the pointer into the player's line: each call adds one line point on the ground under the
// pointer and, every few points, records the position of one soldier, up to the soldier cap.
// A point that the ray finds beside the playing ground (`groundMin` to `groundMax`) counts as the
// nearest point on it, so that a finger a little off the track still draws. A point is left out
// while it lies closer to the line's last point than the finger's step since the last call: that
// happens only when one of them was moved onto the ground, and keeps a finger on the grass from
// piling soldiers onto one spot of the track's edge.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/PolylineRenderer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Draw : public engine::Component {
  ENGINE_COMPONENT(Draw)
 public:
  engine::Ref<engine::PolylineRenderer> _line;  // taken from this object on the first frame
  glm::vec2 groundMin{-kUnbounded};             // world x and z of the ground's near left corner
  glm::vec2 groundMax{kUnbounded};              // and of its far right corner
  glm::vec3 lastHit{0.0f};  // where the ray met the ground at the last call, before any clamping
  ENGINE_FIELDS(_line, groundMin, groundMax, lastHit)

  void OnFirstFrame() override;
  // One point under the pointer; a soldier position on every `drawingVariator`-th point.
  void DrawLine(int drawingVariator);
  // The same under a point of the game view (pixels, origin bottom left).
  void DrawLineAt(int drawingVariator, glm::vec2 screenPoint);

 private:
  static constexpr float kUnbounded = 1.0e9f;
  // Of the finger's step: a straight stroke beside the track runs a little across it under the
  // camera's perspective, and its points must still be kept.
  static constexpr float kKeptShareOfStep = 0.9f;

  // Whether `onGround`, found for the ray's `hit`, is too close to the line's last point.
  bool PilesUp(glm::vec3 onGround, glm::vec3 hit) const;
};
