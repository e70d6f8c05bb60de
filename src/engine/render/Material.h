// A flat colour, optionally multiplied by a texture, lit by the scene's one directional light
// unless unlit. Shared between renderers.
#pragma once

#include "engine/Sprite.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

struct Material {
  std::string name;
  glm::vec4 color{1.0f};
  SpriteHandle texture;  // none: the flat colour alone
  bool unlit = false;
};

using MaterialHandle = std::shared_ptr<const Material>;

}  // namespace engine
