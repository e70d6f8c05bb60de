#include "engine/SpriteFile.h"

#include "engine/FileRead.h"

#include <stb_image.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace engine {

SpriteHandle LoadSprite(const std::filesystem::path& path, std::string& error) {
  std::string file;
  if (std::string why; !ReadFile(path.string(), file, why)) {
    error = "cannot read the picture " + path.string() + ": " + why;
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels =
      file.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
          ? nullptr
          : stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()),
                                  static_cast<int>(file.size()), &width, &height, &channels, 4);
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
