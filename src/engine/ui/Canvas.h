// The root of a UI tree: a screen-space canvas with a reference size of 1080 x 1920 units, scaled
// to the window and drawn above the scene. Canvases with a higher sort order are drawn later and
// take pointer presses first.
#pragma once

#include "engine/Component.h"
#include "engine/LiveList.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

  int sortOrder = 0;
  ENGINE_FIELDS(sortOrder)

  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  LiveEntry<Canvas> listed_;
};

}  // namespace engine
