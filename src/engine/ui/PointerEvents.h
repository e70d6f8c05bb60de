// Turns the primary pointer into presses, drags and releases on UI elements and scene objects:
// UI elements under the pointer first, from the top down; then the scene object that the main
// camera's ray hits. Drags and the release go to whatever took the press. A button clicks when
// it is released over itself.
#pragma once

#include "engine/PointerState.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/UILayout.h"

namespace engine {

class World;

class PointerEvents {
 public:
  // The pointer-event phase of a frame.
  void Dispatch(const PointerState& pointer, const Viewport& viewport, World& world,
                UILayout& layout);

 private:
  void Press(const PointerState& pointer, const Viewport& viewport, World& world, UILayout& layout);
  bool PressUI(const PointerState& pointer, const Viewport& viewport, UILayout& layout);
  void PressScene(const PointerState& pointer, const Viewport& viewport);
  void Release(const PointerState& pointer, const Viewport& viewport, World& world,
               UILayout& layout);
  PointerEvent EventAt(const PointerState& pointer, const Viewport& viewport) const;

  Ref<PointerEventTrigger> pressedTrigger_;
  Ref<Button> pressedButton_;
  bool pressedInScene_ = false;
  glm::vec2 lastPosition_{0.0f};
};

}  // namespace engine
