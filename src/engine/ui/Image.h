// Fills its UI rectangle with a sprite (or a plain colour when it has none), tinted by `color`.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

#include <glm/vec4.hpp>

namespace engine {

class Image : public Component {
  ENGINE_COMPONENT(Image)
 public:
  SpriteHandle sprite;
  glm::vec4 color{1.0f};
  ENGINE_FIELDS(sprite, color)
};

}  // namespace engine
