// Hands the pointer's press, drags and release on its object to calls bound in the scene. It
// works on UI rectangles and on scene objects with a collider. The drags and the release go to
// the trigger that took the press, wherever the pointer is by then. A click is a press and a
// release both on this trigger's object: a finger that was already down when the object came
// into sight, or that slides off it before lifting, clicks nothing.
#pragma once

#include "engine/BoundCall.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

struct PointerEvent {
  Ref<SceneObject> pressed;    // the object whose trigger took the press
  glm::vec2 position{0.0f};    // pixels, origin bottom left
  glm::vec3 worldPoint{0.0f};  // where the camera ray hit, for scene objects
};

class PointerEventTrigger : public Component {
  ENGINE_COMPONENT(PointerEventTrigger)
 public:
  std::vector<BoundCall<const PointerEvent&>> onDown;
  std::vector<BoundCall<const PointerEvent&>> onDrag;
  std::vector<BoundCall<const PointerEvent&>> onUp;
  std::vector<BoundCall<const PointerEvent&>> onClick;  // after onUp
  ENGINE_FIELDS(onDown, onDrag, onUp, onClick)
};

}  // namespace engine
