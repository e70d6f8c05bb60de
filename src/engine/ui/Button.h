// A UI button: a press and release inside its rectangle clicks it, while it is interactable.
// Listeners bound in the scene and listeners added at run time are kept apart, so removing the
// added ones leaves the bound ones. Its Image (if any) shows the normal, pressed or disabled look,
// and while it is held its face and everything on it sink by kPressDepth, as a key does. The face
// casts a shadow kShadowDrop below it, a dark copy of its own shape that stays put while the face
// sinks towards it.
#pragma once

#include "engine/BoundCall.h"
#include "engine/Component.h"

#include <glm/vec4.hpp>

#include <functional>
#include <vector>

namespace engine {

class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  static constexpr float kPressDepth = 4.0f;                         // canvas units
  static constexpr float kShadowDrop = 12.0f;                        // canvas units
  static constexpr glm::vec4 kShadowColor{0.0f, 0.0f, 0.06f, 0.4f};  // times the face's alpha

  bool interactable = true;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
  glm::vec4 disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
  std::vector<BoundCall<>> onClick;  // bound in the scene
  ENGINE_FIELDS(interactable, normalColor, pressedColor, disabledColor, onClick)

  void AddListener(std::function<void()> listener) {
    addedListeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { addedListeners_.clear(); }
  // Calls the bound listeners, then the added ones.
  void Click();

  void SetPressed(bool pressed) { pressed_ = pressed; }
  // Held down by the pointer while it can be clicked.
  bool HeldDown() const { return pressed_ && interactable; }
  // The colour its image shows now.
  glm::vec4 CurrentColor() const;

 private:
  std::vector<std::function<void()>> addedListeners_;
  bool pressed_ = false;
};

}  // namespace engine
