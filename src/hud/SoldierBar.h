// The soldier bar under the track reads as busy while a batch of soldiers is being placed, when a
// new stroke is refused: the line's fill dims, the soldiers placed so far fill over it in their own
// colour, and a busy sign shows. The drawing surface keeps setting the line's share of the cap.
// The bar follows the batch as it stands at the frame ticks, so a soldier placed by the spawning
// after them shows in the next frame.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <glm/vec4.hpp>

class SoldierBar : public engine::Component {
  ENGINE_COMPONENT(SoldierBar)
 public:
  engine::Ref<engine::Slider> line;    // the line's share of the soldier cap
  engine::Ref<engine::Slider> placed;  // the batch's soldiers placed so far, over it
  // Drawn while a batch is being placed. It is switched on and off rather than its object, so
  // that the UI's layout keeps the same elements.
  engine::Ref<engine::Image> busySign;
  glm::vec4 lineColor{1.0f, 0.83f, 0.2f, 1.0f};  // the line's fill while a new line may be drawn
  glm::vec4 busyLineColor{0.5f, 0.45f, 0.3f, 1.0f};  // and while a batch is being placed
  bool busy = false;                                 // a batch is being placed
  ENGINE_FIELDS(line, placed, busySign, lineColor, busyLineColor, busy)

  void OnFrame() override;
};
