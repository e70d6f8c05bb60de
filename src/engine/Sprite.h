// A picture made in code or loaded by resource path: RGBA pixels, rows from the top. Shared
// between images and materials; the renderer uploads each one once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  // Smaller copies for drawing it shrunk, blended between. A picture that is only ever stretched,
  // or whose colours change too slowly to shimmer when shrunk, goes without: a software
  // rasteriser then samples it at a fraction of the cost.
  bool mipmapped = true;
};

using SpriteHandle = std::shared_ptr<const Sprite>;

}  // namespace engine
