// The drawing surface over the player's half of the track and the ground beside it. A press starts
// a line (unless the last batch of soldiers is still being placed), drags extend it, and a release
// or reaching the soldier cap hands it to the spawning. The slider shows how much of the cap the
// line uses. A stroke it refuses leaves a fading trace (when one is given), so that the player
// sees the stroke was not taken.
#pragma once

#include "battle/Draw.h"
#include "battle/RefusedTrace.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/Slider.h"

class DrawableObject : public engine::Component {
  ENGINE_COMPONENT(DrawableObject)
 public:
  engine::Ref<Draw> _draw;
  bool canDraw = true;  // drags extend the line
  bool canUp = false;   // a release hands the line over
  engine::Ref<engine::Slider> timeSlider;
  int drawingVariator = 1;                 // one soldier every this many line points
  engine::Ref<RefusedTrace> refusedTrace;  // follows a stroke pressed while a batch is placed
  ENGINE_FIELDS(_draw, canDraw, canUp, timeSlider, drawingVariator, refusedTrace)

  // A press, a drag and a release of the pointer where it is now.
  void OnDown();
  void OnDrag();
  void OnUp();
  // A press and a drag at a point of the game view, which a drag event may have passed already.
  void OnDownAt(glm::vec2 screenPoint);
  void OnDragAt(glm::vec2 screenPoint);
  // Binds the press, drags and release of the surface's pointer event trigger to the three above.
  void ListenTo(engine::PointerEventTrigger& trigger);
  // Room for the longest line the cap allows is made with the battle, not while a finger draws.
  void OnFirstFrame() override;
  void OnFrame() override;
};
