// Turns the primary pointer into presses, drags and releases on UI elements and scene objects:
// UI elements under the pointer first, from the top down; then the scene object that the ray
// under the pointer hits, which the engine casts from its view (the UI knows no camera). Drags and
// the release go to whatever took the press. A button, or a trigger, clicks when it is released
// over itself.
//
// Drags follow the distance the pointer moved, not the frames: one drag is sent each time the
// pointer has travelled `kDragStep` of the view's height since the last one (or since the press),
// and when it travelled several steps in one frame, the drags carry the positions in between,
// evenly spaced along the straight move of that frame. A slow and a fast swipe of the same path
// therefore hand the same points to a trigger, whatever the frame rate. What is left over of a
// step carries on to the next frame; the release carries the pointer's own position.
#pragma once

#include "engine/PointerState.h"
#include "engine/Ray.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/UILayout.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {

struct RaycastHit;
class World;

class PointerEvents {
 public:
  // Share of the view's height the pointer travels between two drags: at a phone's size a swipe
  // across the view sends a few dozen.
  static constexpr float kDragStep = 1.0f / 120.0f;

  // The ray into the scene through a point of a view of that size; none without a view to cast
  // from.
  using ScreenRay = std::optional<Ray> (*)(glm::vec2 position, glm::vec2 viewportSize);

  explicit PointerEvents(ScreenRay screenRay) : screenRay_(screenRay) {}

  // The pointer-event phase of a frame.
  void Dispatch(const PointerState& pointer, const Viewport& viewport, World& world,
                UILayout& layout);
  // A button took the press that the pointer still holds.
  bool ButtonHeld() const { return pressedButton_.Get() != nullptr; }

 private:
  void Press(const PointerState& pointer, const Viewport& viewport, World& world, UILayout& layout);
  bool PressUI(const PointerState& pointer, const Viewport& viewport, UILayout& layout);
  void PressScene(const PointerState& pointer, const Viewport& viewport);
  // The topmost UI element there that takes the pointer, if any.
  const UIElement* TopElementAt(glm::vec2 position, const Viewport& viewport,
                                const UILayout& layout) const;
  // The trigger of the scene object the ray through that point hits, or of its nearest parent
  // with one; `hit` says where the ray hit.
  PointerEventTrigger* SceneTriggerAt(glm::vec2 position, const Viewport& viewport,
                                      RaycastHit& hit) const;
  bool ReleasedOnPressedTrigger(const PointerState& pointer, const Viewport& viewport, World& world,
                                UILayout& layout) const;
  void Release(const PointerState& pointer, const Viewport& viewport, World& world,
               UILayout& layout);
  void Drag(const PointerState& pointer, const Viewport& viewport);
  PointerEvent EventAt(glm::vec2 position, const Viewport& viewport) const;

  ScreenRay screenRay_;
  Ref<PointerEventTrigger> pressedTrigger_;
  Ref<Button> pressedButton_;
  bool pressedInScene_ = false;
  glm::vec2 lastDragPosition_{0.0f};  // where the last drag was sent, or the press
};

}  // namespace engine
