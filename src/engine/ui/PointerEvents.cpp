#include "engine/ui/PointerEvents.h"

#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

// Treats a component that is not live like a missing one, so a button in that state lets the press
// pass on to a parent.
template <class T>
T* LiveComponent(const SceneObject& object) {
  T* component = object.GetComponent<T>();
  return component && component->IsLive() ? component : nullptr;
}

bool TakesPointer(const SceneObject& object) {
  if (LiveComponent<Button>(object) || LiveComponent<PointerEventTrigger>(object)) return true;
  const UIRect* rect = object.GetComponent<UIRect>();
  return rect && rect->blocksPointer;
}

// The press goes to the nearest object, from the one under the pointer up, that handles it: a
// press on a panel's text is the panel's press.
SceneObject* Handler(SceneObject* object) {
  for (; object != nullptr; object = object->Parent()) {
    if (LiveComponent<Button>(*object) || LiveComponent<PointerEventTrigger>(*object)) {
      return object;
    }
    // Checked after the handlers, so a trigger on the canvas object itself still counts, while
    // nothing above the canvas can take a UI press.
    if (object->GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

void Call(const std::vector<BoundCall<const PointerEvent&>>& calls, const PointerEvent& event) {
  // A handler may rebind the trigger it is called from, so each call runs from a copy of its
  // target and operation (not of its description, which would reach the heap every drag frame).
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Ref<Component> target = calls[i].target;
    const auto operation = calls[i].call;
    Component* component = target.Get();
    // A call whose target is gone or whose operation is unset is skipped; the rest still run.
    if (component != nullptr && operation) (*operation)(*component, event);
  }
}

}  // namespace

PointerEvent PointerEvents::EventAt(glm::vec2 position, const Viewport& viewport) const {
  PointerEvent event;
  event.position = position;
  if (pressedTrigger_) event.pressed = pressedTrigger_->Owner();
  if (pressedInScene_) {
    RaycastHit hit;
    const std::optional<Ray> ray = screenRay_(position, viewport.size);
    if (ray && Physics::Raycast(*ray, hit)) event.worldPoint = hit.point;
  }
  return event;
}

void PointerEvents::Dispatch(const PointerState& pointer, const Viewport& viewport, World& world,
                             UILayout& layout) {
  // When down and up are both set in one frame, Press and Release both run here, so a quick tap
  // still clicks.
  if (pointer.down) {
    Press(pointer, viewport, world, layout);
    lastDragPosition_ = pointer.position;
  } else if (pointer.held) {
    Drag(pointer, viewport);
  }
  if (pointer.up) Release(pointer, viewport, world, layout);
}

void PointerEvents::Drag(const PointerState& pointer, const Viewport& viewport) {
  // However far the pointer jumped, a frame sends no more drags than four view heights' worth.
  constexpr int kMostDragsPerFrame = static_cast<int>(4.0f / kDragStep);
  const float step = kDragStep * viewport.size.y;
  const glm::vec2 move = pointer.position - lastDragPosition_;
  const float distance = glm::length(move);
  if (step <= 0.0f || !std::isfinite(distance) || distance < step) return;
  const glm::vec2 direction = move / distance;
  // Capped while still a float: a far jump's count of steps may not fit an int.
  const float stepsMoved = distance / step;
  int steps = kMostDragsPerFrame;
  if (stepsMoved < static_cast<float>(kMostDragsPerFrame + 1)) {
    steps = static_cast<int>(stepsMoved);
  } else {
    lastDragPosition_ = pointer.position - direction * (step * static_cast<float>(steps));
  }
  for (int i = 0; i < steps && pressedTrigger_ && pressedTrigger_->IsLive(); ++i) {
    lastDragPosition_ += direction * step;
    Call(pressedTrigger_->onDrag, EventAt(lastDragPosition_, viewport));
  }
}

void PointerEvents::Press(const PointerState& pointer, const Viewport& viewport, World& world,
                          UILayout& layout) {
  pressedTrigger_ = nullptr;
  pressedButton_ = nullptr;
  pressedInScene_ = false;
  layout.Build(world);
  if (!PressUI(pointer, viewport, layout)) PressScene(pointer, viewport);
}

bool PointerEvents::PressUI(const PointerState& pointer, const Viewport& viewport,
                            UILayout& layout) {
  const UIElement* element = TopElementAt(pointer.position, viewport, layout);
  if (element == nullptr) return false;
  SceneObject* handler = Handler(element->object);
  if (handler == nullptr) return true;  // a blocking panel swallows the press
  if (Button* button = LiveComponent<Button>(*handler); button && button->interactable) {
    pressedButton_ = button;
    button->SetPressed(true);
  }
  if (PointerEventTrigger* trigger = LiveComponent<PointerEventTrigger>(*handler)) {
    pressedTrigger_ = trigger;
    Call(trigger->onDown, EventAt(pointer.position, viewport));
  }
  return true;
}

const UIElement* PointerEvents::TopElementAt(glm::vec2 position, const Viewport& viewport,
                                             const UILayout& layout) const {
  const glm::vec2 canvasPoint = viewport.ToCanvas(position);
  const auto& elements = layout.Elements();
  for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
    if (TakesPointer(*element->object) && element->Contains(canvasPoint)) return &*element;
  }
  return nullptr;
}

PointerEventTrigger* PointerEvents::SceneTriggerAt(glm::vec2 position, const Viewport& viewport,
                                                   RaycastHit& hit) const {
  const std::optional<Ray> ray = screenRay_(position, viewport.size);
  if (!ray || !Physics::Raycast(*ray, hit)) return nullptr;
  for (SceneObject* object = &hit.collider->Owner(); object != nullptr; object = object->Parent()) {
    if (PointerEventTrigger* trigger = LiveComponent<PointerEventTrigger>(*object)) return trigger;
  }
  return nullptr;
}

void PointerEvents::PressScene(const PointerState& pointer, const Viewport& viewport) {
  RaycastHit hit;
  PointerEventTrigger* trigger = SceneTriggerAt(pointer.position, viewport, hit);
  if (trigger == nullptr) return;
  pressedTrigger_ = trigger;
  pressedInScene_ = true;
  PointerEvent event = EventAt(pointer.position, viewport);
  event.worldPoint = hit.point;
  Call(trigger->onDown, event);
}

// Asked again at the release, as at a press: what has moved or opened over the trigger since
// takes the click away from it.
bool PointerEvents::ReleasedOnPressedTrigger(const PointerState& pointer, const Viewport& viewport,
                                             World& world, UILayout& layout) const {
  const PointerEventTrigger* pressed = pressedTrigger_.Get();
  if (pressed == nullptr) return false;
  layout.Build(world);
  const UIElement* element = TopElementAt(pointer.position, viewport, layout);
  if (!pressedInScene_) return element != nullptr && Handler(element->object) == &pressed->Owner();
  // A UI element over a scene object covers it.
  RaycastHit hit;
  return element == nullptr && SceneTriggerAt(pointer.position, viewport, hit) == pressed;
}

void PointerEvents::Release(const PointerState& pointer, const Viewport& viewport, World& world,
                            UILayout& layout) {
  if (pressedTrigger_ && pressedTrigger_->IsLive()) {
    Call(pressedTrigger_->onUp, EventAt(pointer.position, viewport));
    // Only a trigger that listens for clicks pays for the second look.
    if (pressedTrigger_ && pressedTrigger_->IsLive() && !pressedTrigger_->onClick.empty() &&
        ReleasedOnPressedTrigger(pointer, viewport, world, layout)) {
      Call(pressedTrigger_->onClick, EventAt(pointer.position, viewport));
    }
  }
  if (Button* button = pressedButton_.Get()) {
    button->SetPressed(false);
    layout.Build(world);
    const glm::vec2 canvasPoint = viewport.ToCanvas(pointer.position);
    for (const UIElement& element : layout.Elements()) {
      if (element.object == &button->Owner() && element.Contains(canvasPoint)) {
        if (button->IsLive()) button->Click();
        break;
      }
    }
  }
  pressedTrigger_ = nullptr;
  pressedButton_ = nullptr;
  pressedInScene_ = false;
}

}  // namespace engine
