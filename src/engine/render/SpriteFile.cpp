#include "engine/render/SpriteFile.h"

#include <stb_image.h>

#include <algorithm>
#include <memory>

namespace engine {

SpriteHandle LoadSprite(const std::filesystem::path& path, std::string& error) {
  if (!std::filesystem::is_regular_file(path)) {
    error = "cannot read the picture " + path.string() + ": there is no such file";
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    const char* reason = stbi_failure_reason();
    error = "cannot read the picture " + path.string() + ": " +
            (reason != nullptr ? reason : "unknown reason");
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path.generic_string();
  sprite->width = width;
  sprite->height = height;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  sprite->rgba.assign(pixels, pixels + bytes);
  stbi_image_free(pixels);
  return sprite;
}

}  // namespace engine
