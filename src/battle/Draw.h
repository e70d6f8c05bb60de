// Turns the pointer into the player's line: each call adds one line point on the ground under the
// pointer and, every few points, records the position of one soldier, up to the soldier cap.
// A point that the ray finds beside the playing ground (`groundMin` to `groundMax`) counts as the
// nearest point on it, so that a finger a little off the track still draws.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/PolylineRenderer.h"

#include <glm/vec2.hpp>

class Draw : public engine::Component {
  ENGINE_COMPONENT(Draw)
 public:
  engine::Ref<engine::PolylineRenderer> _line;  // taken from this object on the first frame
  glm::vec2 groundMin{-kUnbounded};             // world x and z of the ground's near left corner
  glm::vec2 groundMax{kUnbounded};              // and of its far right corner
  ENGINE_FIELDS(_line, groundMin, groundMax)

  void OnFirstFrame() override;
  // One point under the pointer; a soldier position on every `drawingVariator`-th point.
  void DrawLine(int drawingVariator);
  // The same under a point of the game view (pixels, origin bottom left).
  void DrawLineAt(int drawingVariator, glm::vec2 screenPoint);

 private:
  static constexpr float kUnbounded = 1.0e9f;
};
