// Turns the pointer into the player's line: each call adds one line point on the ground under the
// pointer and, every few points, records the position of one soldier, up to the soldier cap.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/PolylineRenderer.h"

class Draw : public engine::Component {
  ENGINE_COMPONENT(Draw)
 public:
  engine::Ref<engine::PolylineRenderer> _line;  // taken from this object on the first frame
  ENGINE_FIELDS(_line)

  void OnFirstFrame() override;
  // One point under the pointer; a soldier position on every `drawingVariator`-th point.
  void DrawLine(int drawingVariator);
};
