#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (!interactable) return;
  // Listeners may change the list they are in (a press may remove other buttons' listeners), so
  // each list is walked by a copy.
  const std::vector<BoundCall<>> bound = onClick;
  for (const BoundCall<>& call : bound) call();
  const std::vector<std::function<void()>> added = addedListeners_;
  for (const auto& listener : added) listener();
}

glm::vec4 Button::CurrentColor() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
